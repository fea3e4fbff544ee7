#pragma once
// Layer names. An object's layer is an index 0..31 (GameObject::layer); masks have one bit per
// layer. Built in: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5; the
// other layers are unnamed until the project names them with SetLayerName. The names are project
// settings, given before any world runs, so they are process-wide.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    LayerMask() = delete;

    /// Index of the layer with exactly this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of layer 0..31; "" for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);
    /// Mask with the bit of every named layer; a name that is no layer adds nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    /// Names a project layer. Built-in layers keep their names and an index outside 0..31 is
    /// refused (error log); an empty name makes the layer unnamed again.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
