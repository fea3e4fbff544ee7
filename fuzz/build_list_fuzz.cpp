// The build list (assets/scenes/build.json): LoadBuildList reads only its file, so the bytes
// become scenes/build.json of a scratch asset root.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/SceneManager.h"
#include "fuzz/FuzzSupport.h"

namespace {
std::string listPath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    const std::string& root = fuzz::ScratchFolder("build-list");
    engine::SceneManager::SetAssetRoot(root);
    listPath = root + "/scenes/build.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!fuzz::WriteFile(listPath, fuzz::AsText(data, size))) return 0;
    std::string error;
    if (engine::SceneManager::LoadBuildList(error)) engine::SceneManager::BuildIndexOf("GamePlay");
    return 0;
}
