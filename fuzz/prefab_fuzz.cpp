// Prefab files: bytes -> assets/prefabs/Fuzz.json of a scratch asset root, then a scene that
// includes it, so the prefab goes through the loader's own file read and checks.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

namespace {
std::string prefabPath;
const std::string kScene = R"({"name": "Fuzz", "include": ["Fuzz"]})";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    const std::string& root = fuzz::ScratchFolder("prefab");
    engine::SceneManager::SetAssetRoot(root);
    prefabPath = root + "/prefabs/Fuzz.json";
    fuzz::GameWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz::WriteFile(prefabPath, fuzz::AsText(data, size))) return 0;
    engine::SceneLoadError error;
    auto built = engine::BuildScene(kScene, "<fuzz>", "Fuzz", 0, error);
    if (!built) error.ToString();
    return 0;
}
