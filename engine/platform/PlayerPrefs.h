#pragma once
// The static preference facade gameplay code calls (PlayerPrefs::SetInt("Mute", 1), ...), over
// one process-wide PrefsStore. Until the app (or a test fixture) calls Open, every call works
// on memory only: reads give defaults or what was written, nothing reaches disk, nothing fails.
// Writes made before Open are kept on top of the file's values once it opens.
//
// Cost: a Set* is a hash-map update (no disk I/O), so per-frame writes are fine. Disk writes
// happen in Save() (the app calls it at scene changes and quit) and AutoSave(realNow) (the
// frame loop calls it every frame). Main thread only. See PrefsStore.h for the file format,
// float exactness and what happens to a corrupt file.
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Keys are case-sensitive. A read of an absent key, or of a key holding another type,
    // returns `def` and creates nothing.
    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Store().GetFloat(key, def); }
    static std::string GetString(std::string_view key, const std::string& def = {}) {
        return Store().GetString(key, def);
    }

    /// Each write emits Trace "pref_written" {key, value} when tracing is on.
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

    /// Writes every pending change to disk now, in one transaction. False if not open or failed.
    static bool Save() { return Store().Save(); }

    // App and test-fixture plumbing.
    /// Opens the file (normally Application::prefsPath()); see PrefsStore::Open.
    static bool Open(const std::string& path) { return Store().Open(path); }
    /// Saves and closes; afterwards the facade is back to empty, memory-only.
    static void Close() { Store().Close(); }
    /// Every frame, with real (unscaled) time in seconds.
    static bool AutoSave(double realNowSeconds) { return Store().AutoSave(realNowSeconds); }
    /// Every stored preference in ascending key order (for the run report).
    static void ForEach(const std::function<void(const std::string& key, const PrefValue& value)>& fn) {
        Store().ForEach(fn);
    }

    /// The process-wide store. Never destroyed (so no save runs during static destruction,
    /// after the log is gone): the app must Save() or Close() before it exits.
    static PrefsStore& Store();
};

}  // namespace engine
