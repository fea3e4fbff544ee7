#pragma once
// The game's command line (see README.md for the user-facing table) turned into RunOptions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PrefsStore.h"

namespace app {

/// One --set KEY=VALUE, already typed.
struct PresetPref {
    std::string key;
    engine::PrefValue value;
};

struct RunOptions {
    /// --window was given. There is no window in this build: the run is headless either way
    /// and a notice says so.
    bool windowRequested = false;
    /// Start scene by build-list name; empty means the build list's index 0.
    std::string scene;
    /// Length of the run: at most one of these is set; with neither, defaultSeconds applies.
    /// Seconds count unscaled frame time (frames x frameDt), so a paused game still ends.
    std::optional<double> seconds;
    std::optional<int> frames;
    double defaultSeconds = 10.0;  ///< s of unscaled frame time
    double frameDt = 0.02;         ///< s per headless frame, in (0, 1]
    /// Preferences and persistent data; empty means Application's default.
    std::string dataDir;
    /// Applied in command-line order (the last write of a key wins), after the preference file
    /// opens and before the start scene loads.
    std::vector<PresetPref> presets;
    /// Report on exit: empty for none, "-" for stdout, else a file path.
    std::string reportPath;
    /// JSON-lines trace file; empty for none.
    std::string tracePath;
    /// Echo every log line to stderr (otherwise warnings and errors only).
    bool verbose = false;
    /// Folder that holds scenes/ (never empty after parsing: see DefaultAssetRoot).
    std::string assetRoot;

    /// Frames the run may take: --frames as given, else ceil(seconds / frameDt).
    long long FrameBudget() const;
};

/// Result of parsing: either run with the options, or exit at once with `exitCode`
/// (0 after --help, 2 after a usage error; the message has been printed).
struct ParseResult {
    bool run = false;
    int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, char** argv, RunOptions& options);

/// The typed value of a --set VALUE: a strict 32-bit signed decimal integer ("-12"; no '+',
/// no spaces) is an int; a number with a '.' or an exponent that parses whole as a finite
/// 32-bit float ("1.5", "2e3") is a float; anything else, out-of-range integers included,
/// is the text as a string.
engine::PrefValue TypedPrefValue(std::string_view text);

/// Splits "KEY=VALUE" at the first '='. Null with `error` set when there is no '=' or the key
/// is empty; an empty value is the empty string.
std::optional<PresetPref> ParsePreset(std::string_view text, std::string& error);

/// The asset root when --assets is not given: $CITYDRIVE_ASSETS if set and non-empty, else
/// ./assets if it is a folder, else the source tree's assets folder (fixed at compile time).
std::string DefaultAssetRoot();

}  // namespace app
