#pragma once
// Per-layer cull distances for the camera on its object: before the first frame entry i's
// clipDistance becomes the cull distance of layer i (0: the far plane). ResetDefaults sets
// every entry to defaultClipDistance. Mended: a list shorter than 32 reads its missing entries
// as 0 (the far plane) and a longer one is read up to 32; no camera on the object does nothing.
//
// Scene fields: defaultClipDistance, layerClipDistances ([{"layerName", "clipDistance"}, ...]).
// Button operation: ResetDefaults.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ManualCameraClipping : public engine::Behaviour {
public:
    static constexpr int kLayers = 32;
    struct LayerClipDistance {
        std::string layerName;
        float clipDistance = 0.0f;  ///< m; 0 means the default distance
    };

    float defaultClipDistance = 0.0f;
    std::vector<LayerClipDistance> layerClipDistances = std::vector<LayerClipDistance>(kLayers);

    void Start() override;
    void ResetDefaults();
    static void Reflect(engine::TypeBuilder<ManualCameraClipping>& t);
};

}  // namespace game

template <>
struct engine::FieldCodec<game::ManualCameraClipping::LayerClipDistance> {
    static std::string Name() { return "LayerClipDistance {layerName, clipDistance}"; }
    static bool Read(const nlohmann::json& v, game::ManualCameraClipping::LayerClipDistance& out,
                     LinkResolver& links, std::string& err);
    static void Remap(game::ManualCameraClipping::LayerClipDistance&, const RemapFn&) {}
};
