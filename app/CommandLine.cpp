/*
 * Turns argv into RunOptions in two passes over most structured values. While CLI11 parses,
 * validators run the Parse functions and throw the result away, keeping only the error text; once
 * parsing has succeeded, ParseCommandLine runs the same functions again to fill the options.
 * Simple flags are bound straight to their RunOptions field, while optional ones go through locals
 * and are copied only if they were given. After a usage error the options may therefore already be
 * partly filled, and the caller must go by ParseResult::run.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <system_error>

#include <CLI/CLI.hpp>

#ifndef CITYDRIVE_SOURCE_DIR
#error "CITYDRIVE_SOURCE_DIR must name the source tree (set by app/CMakeLists.txt)"
#endif

namespace app {
namespace {

// Succeeds only if the whole text is one number: "12x" stops before the end and a value past 32
// bits sets ec. `out` may be written even on failure ("12x" leaves 12), so read it only after
// true.
bool IsInt32(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Plain decimal only, whatever the parser beneath would take: CLI11 reads integers with base 0
// ("010" is 8, "0x10" is 16) and reals through strtold (spaces, hex, "nan", "inf", and values
// past double's range that turn into inf).
bool IsFiniteDecimal(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    // from_chars itself accepts "inf" and "nan"; the isfinite test is what refuses them. Hex fails
    // because "0x10" parses as 0 and stops at the 'x', short of the end.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out);
}

// Attach this with transform(), not check(): check() runs a validator on a copy of the text, so
// the rewritten number would be lost. The bounds are inclusive.
CLI::Validator WholeNumberIn(int min, int max) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& in) -> std::string {
            int v = 0;
            if (!IsInt32(in, v) || v < min || v > max)
                return "must be a whole number in " + range + ", got '" + in + "'";
            in = std::to_string(v);  // CLI11 reads the text as base 0, where "010" is 8 (needs transform)
            return {};
        },
        range);
}

// `range` is only the wording for messages and help, so whoever changes min or max must change it
// as well. The text is not rewritten, which makes check() enough here.
CLI::Validator SecondsIn(double min, double max, const std::string& range) {
    return CLI::Validator(
        [min, max, range](std::string& in) -> std::string {
            double v = 0;
            if (!IsFiniteDecimal(in, v) || v < min || v > max)
                return "must be a number of seconds in " + range + ", got '" + in + "'";
            return {};
        },
        range);
}

// In RunOptions an empty path means the flag was not given, so an explicit empty one is refused
// instead of being silently taken for that. To CLI11, an empty returned string means the value is
// accepted.
CLI::Validator NonEmptyPath() {
    return CLI::Validator(
        [](std::string& in) -> std::string { return in.empty() ? "needs a path, got an empty one" : ""; },
        "");
}

// Absolute and normalised, symbolic links in the existing part resolved, so "out/../t.json"
// and a link to t.json compare equal to t.json.
std::filesystem::path ResolvedPath(const std::string& path) {
    // The error_code overloads keep a file system failure from throwing out of the comparison.
    // Neither file has to exist yet: weakly_canonical resolves the part that does and normalises
    // the rest, and if that fails the path is normalised as text alone.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) absolute = path;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : resolved;
}

CLI::Validator ScriptKeysSyntax() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            std::vector<ScriptKey> keys;
            std::string error;
            return ParseScriptKeys(in, keys, error) ? std::string() : error;
        },
        "");
}

CLI::Validator ClickSyntax() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            std::string error;
            return ParseClick(in, error) ? std::string() : error;
        },
        "");
}

CLI::Validator NowSyntax() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            std::string error;
            return ParseNow(in, error) ? std::string() : error;
        },
        "");
}

CLI::Validator PresetSyntax() {
    return CLI::Validator(
        [](std::string& in) -> std::string {
            std::string error;
            return ParsePreset(in, error) ? std::string() : error;
        },
        "");  // the type name already says KEY=VALUE
}

// Without a '.' or an exponent the text is no float, so the integer 3000000000, too big for
// IsInt32, stays a string instead of becoming a rounded float. "1e99" overflows a float and "1e"
// leaves its 'e' unread; both are refused.
bool IsFloat(std::string_view text, float& out) {
    if (text.find_first_of(".eE") == std::string_view::npos) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// Rounds a partial frame up: 1 s at 0.3 s per frame is 3.33, so 4 frames. The result is wider than
// int because the longest run at the shortest step, 1000000 / 0.0001, is 10 billion frames.
long long RunOptions::FrameBudget() const {
    if (frames) return *frames;
    const double s = seconds ? *seconds : defaultSeconds;
    // The tolerance keeps 10 s at 0.02 s from becoming 501 frames through rounding.
    const double n = std::ceil(s / frameDt - 1e-9);
    // Zero seconds gives ceil(-1e-9), which is a negative zero and ends here as no frames. Written
    // as a negation, the test catches NaN too.
    if (!(n > 0)) return 0;
    // Converting a double beyond the range of long long is undefined, so it is capped first. The
    // limit itself rounds up to 2^63 as a double, which is why equality has to be capped as well.
    if (n >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(n);
}

// Leading zeros do not make a string: "007" is stored as the int 7. An empty text fails both
// number tests and stays an empty string.
engine::PrefValue TypedPrefValue(std::string_view text) {
    int i = 0;
    if (IsInt32(text, i)) return i;
    float f = 0;
    if (IsFloat(text, f)) return f;
    return std::string(text);
}

// Later '=' signs belong to the value: "K=1=2" gives the key "K" and the string "1=2", which
// neither number test accepts whole.
std::optional<PresetPref> ParsePreset(std::string_view text, std::string& error) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        error = "expected KEY=VALUE, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    if (eq == 0) {
        error = "empty key in '" + std::string(text) + "'";
        return std::nullopt;
    }
    return PresetPref{std::string(text.substr(0, eq)), TypedPrefValue(text.substr(eq + 1))};
}

bool ParseScriptKeys(std::string_view text, std::vector<ScriptKey>& out, std::string& error) {
    // Entries gather here and reach `out` only once the whole list has parsed, so an error in the
    // last entry cannot leave the earlier ones behind.
    std::vector<ScriptKey> parsed;
    std::size_t start = 0;
    // The <= gives a trailing comma its own empty entry, which is then refused: in "1:up," the
    // comma is at 4, start becomes 5, equal to the size, and the loop runs once more. Without a
    // further comma, start becomes size + 1 and the loop ends. An empty text is refused the same
    // way.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t colon = entry.find(':');
        int frame = 0;
        if (colon == std::string_view::npos || !IsInt32(entry.substr(0, colon), frame) || frame < 1) {
            error = "expected FRAME:KEY with FRAME >= 1, got '" + std::string(entry) + "'";
            return false;
        }
        std::string_view name = entry.substr(colon + 1);
        ScriptKey key;
        key.frame = frame;
        // "-" alone is the minus key; a leading '-' on anything longer is a release.
        if (name.size() > 1 && name.front() == '-') {
            key.press = false;
            name.remove_prefix(1);
        }
        const auto code = engine::KeyCodeFromName(name);
        if (!code) {
            error = "unknown key '" + std::string(name) + "' in '" + std::string(entry) + "'";
            return false;
        }
        key.key = *code;
        parsed.push_back(key);
    }
    out.insert(out.end(), parsed.begin(), parsed.end());
    return true;
}

std::optional<ScriptClick> ParseClick(std::string_view text, std::string& error) {
    const std::size_t colon = text.find(':');
    int frame = 0;
    if (colon == std::string_view::npos || !IsInt32(text.substr(0, colon), frame) || frame < 1) {
        error = "expected FRAME:PATH with FRAME >= 1, got '" + std::string(text) + "'";
        return std::nullopt;
    }
    const std::string_view target = text.substr(colon + 1);
    if (target.empty()) {
        error = "empty path or label in '" + std::string(text) + "'";
        return std::nullopt;
    }
    // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 text, would be
    // negative there and be refused as control characters. The message leaves the text out, unlike
    // the others, so the control character is not printed.
    for (char c : target)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            error = "control character in the path or label of --click";
            return std::nullopt;
        }
    return ScriptClick{frame, std::string(target)};
}

std::optional<engine::DateTime> ParseNow(std::string_view text, std::string& error) {
    auto now = engine::DateTime::Parse(text);
    if (!now)
        error = "expected a real local date and time YYYY-MM-DDTHH:MM:SS, got '" + std::string(text) + "'";
    return now;
}

std::string DefaultAssetRoot() {
    if (const char* env = std::getenv("CITYDRIVE_ASSETS"); env && env[0] != '\0') return env;
    // With the error_code overload, a folder that cannot be examined counts as absent instead of
    // throwing. The "assets" returned is relative, so it holds only while the working directory
    // stays the same.
    std::error_code ec;
    if (std::filesystem::is_directory("assets", ec)) return "assets";
    return CITYDRIVE_SOURCE_DIR "/assets";
}

ParseResult ParseCommandLine(int argc, char** argv, RunOptions& options) {
    return ParseCommandLine(argc, argv, options, std::cout, std::cerr);
}

ParseResult ParseCommandLine(int argc, char** argv, RunOptions& options, std::ostream& out,
                             std::ostream& err) {
    CLI::App cli{"City Drive"};
    cli.name("citydrive");

    // This flag sets no option, since windowRequested is false by default. Its effect is to
    // conflict with --window and --screenshot.
    bool headless = false;
    auto* headlessFlag = cli.add_flag("--headless", headless, "Run without a window");
    auto* windowFlag = cli.add_flag("--window", options.windowRequested,
                                    "Open a window (runs headless with a notice when none can be opened)");
    headlessFlag->excludes(windowFlag);

    cli.add_option("--scene", options.scene, "Start scene by build-list name (default: index 0)");
    // A local, because RunOptions keeps the level as an optional: the 0 here is never copied
    // unless the flag was given. The locals for seconds and frames work the same way.
    int level = 0;
    auto* levelOpt =
        cli.add_option("--level", level,
                       "Level to play (1..20), stored as \"LevelNo\" before the start scene loads")
            ->transform(WholeNumberIn(1, 20));
    cli.add_flag("--autoplay", options.autoplay,
                 "Drive the player's car to the level's target zone through the on-screen axes");

    double seconds = 0;
    int frames = 0;
    auto* secondsOpt =
        cli.add_option("--seconds", seconds, "Length of the run in seconds of frame time (default 10)")
            ->check(SecondsIn(0, kMaxRunSeconds, "0..1000000"));
    auto* framesOpt = cli.add_option("--frames", frames, "Length of the run in frames")
                          ->transform(WholeNumberIn(0, std::numeric_limits<int>::max()));
    // Given both, FrameBudget would use the frames and silently ignore the seconds.
    secondsOpt->excludes(framesOpt);

    // Needing --frames also rules out --seconds, as those two exclude each other.
    auto* screenshotOpt = cli.add_option("--screenshot", options.screenshotPath,
                                         "After the --frames N frames, write the window's image as PNG")
                              ->type_name("FILE")
                              ->check(NonEmptyPath())
                              ->needs(framesOpt)
                              ->excludes(headlessFlag);
    // A vector option would by default also take the words that follow it. The expected,
    // allow_extra_args and take_all calls limit each use to one value and gather repeated uses in
    // command-line order.
    std::vector<std::string> scriptKeys;
    cli.add_option(
           "--script-keys", scriptKeys,
           "Press keys at given frames (repeatable): FRAME:KEY presses, FRAME:-KEY releases, comma-separated")
        ->type_name("FRAME:KEY,...")
        ->expected(1)
        ->allow_extra_args(false)
        ->take_all()
        ->check(ScriptKeysSyntax());

    std::vector<std::string> clicks;
    cli.add_option("--click", clicks,
                   "Click at a frame (repeatable): a button, drop-down or drop-down item by object path, or "
                   "an immediate-mode button by label")
        ->type_name("FRAME:PATH")
        ->expected(1)
        ->allow_extra_args(false)
        ->take_all()
        ->check(ClickSyntax());
    std::string now;
    auto* nowOpt = cli.add_option("--now", now, "Start the engine's clock at this local date and time")
                       ->type_name("YYYY-MM-DDTHH:MM:SS")
                       ->check(NowSyntax());

    auto* frameDtOpt =
        cli.add_option(
               "--frame-dt", options.frameDt,
               "Seconds per frame, at least 0.0001 (headless default 0.02; a window measures its frames "
               "unless this is given)")
            ->check(SecondsIn(kMinFrameDt, kMaxFrameDt, "0.0001..1"))
            ->capture_default_str();
    cli.add_option("--data-dir", options.dataDir, "Preferences and persistent data folder")
        ->type_name("DIR")
        ->check(NonEmptyPath());

    std::vector<std::string> sets;
    cli.add_option("--set", sets,
                   "Preset a preference (repeatable): int, float if it has '.' or an exponent, else string")
        ->type_name("KEY=VALUE")
        ->expected(1)
        ->allow_extra_args(false)  // one KEY=VALUE per --set; a stray word is a usage error
        ->take_all()
        ->check(PresetSyntax());

    cli.add_option("--report", options.reportPath, "Write a JSON report on exit to FILE, or '-' for stdout")
        ->type_name("FILE|-")
        ->check(NonEmptyPath());
    cli.add_option("--trace", options.tracePath, "Write engine events as JSON lines to FILE")
        ->type_name("FILE")
        ->check(NonEmptyPath());
    cli.add_flag("--verbose", options.verbose, "Echo every log line to stderr");
    cli.add_option("--assets", options.assetRoot, "Asset root (the folder holding scenes/)")
        ->type_name("DIR")
        ->check(NonEmptyPath());

    // The same-file test compares two flags, which a validator for one value cannot do, so it runs
    // after the parse. It throws inside the try to be printed and turned into an exit code like
    // CLI11's own errors.
    try {
        cli.parse(argc, argv);
        // "-" is stdout for the report only: a trace named "-" is a file of that name.
        if (!options.reportPath.empty() && options.reportPath != "-" && !options.tracePath.empty() &&
            ResolvedPath(options.reportPath) == ResolvedPath(options.tracePath))
            throw CLI::ValidationError("--report and --trace name the same file ('" + options.reportPath +
                                       "', '" + options.tracePath +
                                       "'): the report would overwrite the trace");
    } catch (const CLI::ParseError& e) {
        // --help arrives here as well, as a ParseError whose exit code is 0. CLI11's various
        // nonzero codes are all folded into 2.
        const int code = cli.exit(e, out, err);
        return ParseResult{false, code == 0 ? 0 : 2};
    }

    if (secondsOpt->count() > 0) options.seconds = seconds;
    // Taken from the count, not the value: an explicit --frame-dt 0.02 equals the default but must
    // still fix a window's step.
    options.fixedFrameDt = frameDtOpt->count() > 0;
    if (levelOpt->count() > 0) options.level = level;
    if (framesOpt->count() > 0) options.frames = frames;
    // The dereference relies on PresetSyntax having accepted the same text through the same
    // ParsePreset; if the two ever differ, an empty optional is dereferenced. The click loop
    // depends on ClickSyntax likewise.
    for (const std::string& s : sets) {
        std::string error;
        options.presets.push_back(*ParsePreset(s, error));  // checked by PresetSyntax
    }
    // Each list is appended to the one before, unsorted: "5:up" followed by "2:down" stays in that
    // order.
    for (const std::string& list : scriptKeys) {
        std::string error;
        ParseScriptKeys(list, options.scriptKeys, error);  // checked by ScriptKeysSyntax
    }
    for (const std::string& c : clicks) {
        std::string error;
        options.clicks.push_back(*ParseClick(c, error));  // checked by ClickSyntax
    }
    if (nowOpt->count() > 0) {
        std::string error;
        options.now = ParseNow(now, error);  // checked by NowSyntax
    }
    if (screenshotOpt->count() > 0) options.windowRequested = true;
    // Looked up only when nothing has set the root, so --assets wins over the environment
    // variable.
    if (options.assetRoot.empty()) options.assetRoot = DefaultAssetRoot();
    return ParseResult{true, 0};
}

}  // namespace app
