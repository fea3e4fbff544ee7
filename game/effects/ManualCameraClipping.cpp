/*
 * Turns a list of named distances from the scene into the fixed per-layer array of the camera. The
 * reader at the end fills the list from JSON, and Start copies it across by index; the layer names
 * play no part in that copy.
 */
#include "game/effects/ManualCameraClipping.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

void ManualCameraClipping::Start() {
    // The braces zero the array, so three entries leave layers 3 to 31 at 0.
    std::array<float, kLayers> distances{};
    for (std::size_t i = 0; i < distances.size() && i < layerClipDistances.size(); ++i)
        distances[i] = layerClipDistances[i].clipDistance;
    if (engine::Camera* camera = gameObject()->GetComponent<engine::Camera>())
        camera->layerCullDistances = distances;
}

void ManualCameraClipping::ResetDefaults() {
    // Changes the list alone; the camera holds its own array, filled in Start.
    for (LayerClipDistance& entry : layerClipDistances) entry.clipDistance = defaultClipDistance;
}

void ManualCameraClipping::Reflect(engine::TypeBuilder<ManualCameraClipping>& t) {
    t.Field("defaultClipDistance", &ManualCameraClipping::defaultClipDistance)
        .Field("layerClipDistances", &ManualCameraClipping::layerClipDistances)
        .Op("ResetDefaults", &ManualCameraClipping::ResetDefaults);
}

}  // namespace game

namespace engine {

namespace {
using Entry = game::ManualCameraClipping::LayerClipDistance;
// The strings are the JSON keys, paired with the members they fill.
constexpr RecordReader kLayerClipDistance{"LayerClipDistance", RecordField{"layerName", &Entry::layerName},
                                          RecordField{"clipDistance", &Entry::clipDistance}};
}  // namespace

bool FieldCodec<Entry>::Read(const nlohmann::json& v, Entry& out, LinkResolver& links, std::string& err) {
    return kLayerClipDistance.Read(v, out, links, err);
}

}  // namespace engine
