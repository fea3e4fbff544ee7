// Settings records (RecordReader through each record type's FieldCodec): the bytes are spliced
// as the value of every record field of a small car scene in turn, and each scene is built.
// The scene's objects give the records' links something to resolve to.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

namespace {

// A host component and field for a record: `prefix` + bytes + `suffix` is the field's value.
struct Host {
    const char* object;  // a path in kScene below
    const char* component;
    const char* field;
    const char* prefix;
    const char* suffix;
};

constexpr Host kHosts[] = {
    {"Car/FL", "WheelCollider", "suspensionSpring", "", ""},
    {"Car/FL", "WheelCollider", "forwardFriction", "", ""},
    {"Car/FL", "WheelCollider", "sidewaysFriction", "", ""},
    {"Car", "VehicleController", "wheels", "[", "]"},
    {"Ground", "GroundMaterialManager", "groundMaterials", "[", "]"},
    {"Camera", "VehicleCameraController", "attachTo", "", ""},
    {"Camera", "VehicleCameraController", "smoothFollow", "", ""},
    {"Camera", "VehicleCameraController", "mouseOrbit", "", ""},
    {"Camera", "VehicleCameraController", "lookAt", "", ""},
    {"Bike", "BikeControl", "bikeWheels", "", ""},
    {"Bike", "BikeControl", "bikeSounds", "", ""},
    {"Bike", "BikeControl", "bikeParticles", "", ""},
    {"Bike", "BikeControl", "bikeSetting", "", ""},
    {"Camera", "ManualCameraClipping", "layerClipDistances", "[", "]"},
};

// $CAR, $WHEEL, $GROUND, $CAMERA and $BIKE are replaced by the fuzzed component of that object, or by
// its plain one.
constexpr const char* kScene = R"({
  "name": "Fuzz",
  "physicMaterials": [ { "name": "Asphalt", "dynamicFriction": 0.8, "staticFriction": 0.9 } ],
  "objects": [
    { "name": "Ground", "components": [ $GROUND ] },
    { "name": "Car", "components": [ { "type": "Rigidbody", "fields": { "mass": 1200 } }, $CAR ],
      "children": [ { "name": "FL", "position": [-0.8, 0.3, 1.3], "components": [ $WHEEL ],
                      "children": [ { "name": "Mesh" } ] } ] },
    { "name": "Camera", "components": [ { "type": "Camera" }, $CAMERA ] },
    { "name": "Bike", "components": [ { "type": "Rigidbody" }, $BIKE ],
      "children": [ { "name": "Axle", "children": [ { "name": "Wheel" } ] },
                    { "name": "Engine", "components": [ { "type": "AudioSource" } ] } ] }
  ]
})";

std::string Plain(const char* component) { return std::string(R"({"type": ")") + component + R"("})"; }

void Replace(std::string& text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
}

std::string SceneFor(const Host& host, std::string_view record) {
    const std::string fuzzed = std::string(R"({"type": ")") + host.component + R"(", "fields": {")" +
                               host.field + R"(": )" + host.prefix + std::string(record) + host.suffix + "}}";
    const std::string object = host.object;
    std::string text = kScene;
    Replace(text, "$GROUND", object == "Ground" ? fuzzed : Plain("GroundMaterialManager"));
    Replace(text, "$CAR", object == "Car" ? fuzzed : Plain("VehicleController"));
    Replace(text, "$WHEEL", object == "Car/FL" ? fuzzed : Plain("WheelCollider"));
    Replace(text, "$CAMERA", object == "Camera" ? fuzzed : Plain("VehicleCameraController"));
    Replace(text, "$BIKE", object == "Bike" ? fuzzed : Plain("BikeControl"));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    engine::SceneManager::SetAssetRoot(fuzz::SourceAssets());
    fuzz::GameWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view record = fuzz::AsText(data, size);
    for (const Host& host : kHosts) {
        engine::SceneLoadError error;
        auto built = engine::BuildScene(SceneFor(host, record), "<fuzz>", "Fuzz", 0, error);
    }
    return 0;
}
