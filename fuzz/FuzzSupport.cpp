/*
 * Gives fuzz targets a lazily built game world, a scratch folder and file helpers. World and
 * folder are kept in statics, so later inputs in the process reuse them.
 */
#include "fuzz/FuzzSupport.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/Log.h"

namespace fuzz {

void QuietLogs() { engine::Log::SetEcho(engine::Log::Echo::None); }

engine::World& GameWorld() {
    // Never destroyed: teardown at exit would only add noise to a crash report.
    static app::GameWorld* game = [] {
        app::RegisterAllTypes();
        return app::AssembleWorld({}).release();
    }();
    return game->world();
}

namespace {
std::string scratch;
void RemoveScratch() {
    // With an error code, a failed removal does not throw during exit.
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}
}  // namespace

const std::string& ScratchFolder(const char* name) {
    // Only the first call's `name` is used; later calls return the same folder whatever they pass.
    if (scratch.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string("citydrive-fuzz-") + name + "-XXXXXX"))
                .string();
        // mkdtemp writes the unique suffix over the X's in place, hence the mutable string.
        // `scratch` is set only on success, so the exit handler never sees an unmade folder.
        if (!mkdtemp(pattern.data())) std::abort();
        scratch = pattern;
        std::atexit(RemoveScratch);
    }
    return scratch;
}

bool WriteFile(const std::string& path, std::string_view text) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // An ignored folder error above shows up here as a failed open, and so as false. Truncating
    // keeps a longer previous input from leaving its tail behind.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

std::string SourceAssets() { return std::string(CITYDRIVE_SOURCE_DIR) + "/assets"; }

}  // namespace fuzz
