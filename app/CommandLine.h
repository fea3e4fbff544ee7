#pragma once
// The game's command line (see README.md for the user-facing table) turned into RunOptions.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/PrefsStore.h"

namespace app {

/// One entry of --script-keys: at the start of frame `frame` (the first frame is 1), press or
/// release `key` through the script input.
struct ScriptKey {
    int frame = 1;
    engine::KeyCode key = engine::KeyCode::None;
    bool press = true;
};

/// One --click: at the start of frame `frame` (the first frame is 1), after the frame's input,
/// click what `target` names (ClickScript.h): a widget's object path, a drop-down item
/// ("Canvas/Day/Item 3") or an immediate-mode button's label.
struct ScriptClick {
    int frame = 1;
    std::string target;
};

/// One --set KEY=VALUE, already typed.
struct PresetPref {
    std::string key;
    engine::PrefValue value;
};

/// Bounds of the numeric flags; a value outside them is a usage error. The shortest step keeps
/// every frame time a normal float the engine's clocks can add up.
inline constexpr double kMinFrameDt = 1e-4;        ///< s
inline constexpr double kMaxFrameDt = 1.0;         ///< s
inline constexpr double kMaxRunSeconds = 1000000;  ///< s, the longest --seconds

struct RunOptions {
    /// --window (or --screenshot) was given: open a window when there is a display and the build
    /// has the window layer; otherwise the run is headless and a notice says so.
    bool windowRequested = false;
    /// --screenshot: after the last of --frames N frames, write the window's image here as PNG.
    /// Empty for none. Needs a window: without one the run does not start (exit code 1).
    std::string screenshotPath;
    /// --script-keys, in command-line order: keys pressed and released at given frames through
    /// a script input, alongside the window's real input (or alone in a headless run).
    std::vector<ScriptKey> scriptKeys;
    /// --click, in command-line order (clicks of one frame run in that order).
    std::vector<ScriptClick> clicks;
    /// --now: the engine's wall clock starts at this local date and time and runs on with the
    /// run's real time (engine::DateTime::SetNow); none: the system clock.
    std::optional<engine::DateTime> now;
    /// Start scene by build-list name; empty means the build list's index 0.
    std::string scene;
    /// --level N (1..20): stored under "LevelNo" after the --set presets, before the start scene loads.
    std::optional<int> level;
    /// --autoplay: the demo driver (DemoDriver.h) plays the active level through the on-screen axes.
    bool autoplay = false;
    /// Length of the run: at most one of these is set; with neither, a headless run takes
    /// defaultSeconds and a window runs until it is closed. Seconds count unscaled frame time
    /// (headless: frames x frameDt; window: the measured frames), so a paused game still ends.
    std::optional<double> seconds;
    std::optional<int> frames;
    double defaultSeconds = 10.0;  ///< s of unscaled frame time
    double frameDt = 0.02;  ///< s per headless frame, kMinFrameDt..kMaxFrameDt; a window measures its frames
    /// --frame-dt given: a window run then steps by exactly frameDt too (repeatable screenshots).
    bool fixedFrameDt = false;
    /// Preferences and persistent data; empty (no --data-dir) means Application's default.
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

/// Usage errors, each a message that names the flag: a value CLI11 refuses; a number that is not
/// plain decimal (no hex, octal, spaces, nan or inf) or is outside its flag's range; an empty
/// path for --data-dir, --report, --trace, --screenshot or --assets; a --click or --now that
/// ParseClick or ParseNow refuses; --report and --trace naming
/// the same file once both are made absolute and normalised ("-" for the report is stdout).
/// Help goes to `out`, errors to `err`.
ParseResult ParseCommandLine(int argc, char** argv, RunOptions& options, std::ostream& out,
                             std::ostream& err);
/// The same, printing to stdout and stderr.
ParseResult ParseCommandLine(int argc, char** argv, RunOptions& options);

/// The typed value of a --set VALUE: a strict 32-bit signed decimal integer ("-12"; no '+',
/// no spaces) is an int; a number with a '.' or an exponent that parses whole as a finite
/// 32-bit float ("1.5", "2e3") is a float; anything else, out-of-range integers included,
/// is the text as a string.
engine::PrefValue TypedPrefValue(std::string_view text);

/// Splits "KEY=VALUE" at the first '='. Null with `error` set when there is no '=' or the key
/// is empty; an empty value is the empty string.
std::optional<PresetPref> ParsePreset(std::string_view text, std::string& error);

/// Parses one --script-keys list: "FRAME:KEY" entries separated by commas. FRAME is a whole
/// number >= 1, KEY a key name of KeyCode.h ("up", "left shift", "mouse 0"); "FRAME:KEY" presses
/// the key (held until released), "FRAME:-KEY" releases it ("FRAME:-" presses the minus key,
/// "FRAME:--" releases it). The comma key cannot be named. Appends the entries to `out`; on a
/// bad entry returns false with `error` set and leaves `out` as it was.
bool ParseScriptKeys(std::string_view text, std::vector<ScriptKey>& out, std::string& error);

/// Parses one --click "FRAME:TARGET": FRAME a whole number >= 1, TARGET everything after the
/// first ':' (it may hold ':' and ','), not empty and without control characters. Null with
/// `error` set otherwise.
std::optional<ScriptClick> ParseClick(std::string_view text, std::string& error);

/// Parses --now "YYYY-MM-DDTHH:MM:SS" (engine::DateTime::Parse: a real date, 00:00:00 to
/// 23:59:59). Null with `error` set otherwise.
std::optional<engine::DateTime> ParseNow(std::string_view text, std::string& error);

/// The asset root when --assets is not given: $CITYDRIVE_ASSETS if set and non-empty, else
/// ./assets if it is a folder, else the source tree's assets folder (fixed at compile time).
std::string DefaultAssetRoot();

}  // namespace app
