#pragma once
// Render state that game code switches around a camera's render. It belongs to the running world:
// a new world starts with the defaults.
namespace engine {

class GL {
public:
    GL() = delete;
    /// Swaps which faces count as back faces while it is set (mirror cameras turn it on in
    /// OnPreRender and off in OnPostRender). Read by the render backend at every draw. Default
    /// false; with no world it reads false and setting it does nothing.
    static bool invertCulling();
    static void setInvertCulling(bool value);
};

}  // namespace engine
