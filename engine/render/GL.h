#pragma once
// Process-wide render state that game code switches around a camera's render.
namespace engine {

class GL {
public:
    GL() = delete;
    /// Swaps which faces count as back faces while it is set (mirror cameras turn it on in
    /// OnPreRender and off in OnPostRender). Read by the render backend at every draw.
    static inline bool invertCulling = false;
};

}  // namespace engine
