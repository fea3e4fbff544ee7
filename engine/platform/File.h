#pragma once
// Files of the game's own folders (the persistent data folder, Application.h), the few
// operations a cache needs. Paths are used as given; callers that build a path from outside data
// must make the name safe first. Every operation reports failure through its result and an
// optional error text; none throws and none logs.
//
// Times are local wall-clock times (DateTime, whole seconds), the same clock as DateTime::Now()
// reads when the world's clock is not set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

class File {
public:
    File() = delete;

    /// Is there a regular file at `path` (a folder is not one)?
    static bool Exists(const std::string& path);
    /// All bytes of the regular file at `path`; none when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                                 std::string* error = nullptr);
    /// Creates or replaces the file: the bytes go to a temporary name beside it first and are
    /// renamed over `path` once complete, so a reader never meets half a file.
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                              std::string* error = nullptr);
    /// Removes the regular file at `path`; true when it is gone afterwards (also when it never
    /// existed). Never removes a folder.
    static bool Delete(const std::string& path, std::string* error = nullptr);
    static std::optional<DateTime> GetLastWriteTime(const std::string& path, std::string* error = nullptr);
    static bool SetLastWriteTime(const std::string& path, const DateTime& time, std::string* error = nullptr);
};

class Directory {
public:
    Directory() = delete;

    struct Entry {
        std::string path;  ///< folder + "/" + name
        DateTime lastWriteTime;
    };
    /// The regular files directly in `folder` (no subfolders, nothing below them, symbolic
    /// links not followed), in no fixed order; none when the folder cannot be listed.
    static std::optional<std::vector<Entry>> GetFiles(const std::string& folder,
                                                      std::string* error = nullptr);
};

}  // namespace engine
