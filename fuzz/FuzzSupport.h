#pragma once
// What the fuzz targets share. Each target is its own process, so what these make is made once
// per process and kept: libFuzzer calls the target for every input in the same process, and a
// fresh world per input would cost more than the parse it wraps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace fuzz {

/// The input as text (bytes as they are; JSON parsers see embedded NULs too).
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Silences the log echo: a content error per input is the normal case, not news.
void QuietLogs();

/// Registers every component type and makes the game's world (headless: no input source, no
/// window, silent audio) on first call; the same world afterwards. It stays World::current().
engine::World& GameWorld();

/// A folder of this process's own under the temporary folder, made on first call and removed
/// at normal exit; `name` labels it.
const std::string& ScratchFolder(const char* name);

/// Writes `text` to `path` whole (folders made as needed). False when it cannot.
bool WriteFile(const std::string& path, std::string_view text);

/// The source tree's assets folder (scenes/, prefabs/, input.json).
std::string SourceAssets();

}  // namespace fuzz
