// Scene files: bytes -> BuildScene, as a scene file on disk would reach it. The asset root is the
// source tree's, so an "include" of a real prefab ("Console") expands too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    engine::SceneManager::SetAssetRoot(fuzz::SourceAssets());
    fuzz::GameWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    engine::SceneLoadError error;
    auto built = engine::BuildScene(text, "<fuzz>", "Fuzz", 0, error);
    if (built) error.ToString();
    return 0;
}
