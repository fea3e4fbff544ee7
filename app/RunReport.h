#pragma once
// The JSON report a run writes on exit (--report), for scripts and end-to-end tests:
//
// {"scene": "MainMenu", "buildIndex": 0, "frames": 500, "simulatedSeconds": 10.0,
//  "wallSeconds": 0.31, "preferences": {"Mute": 1, "Name": "x", "Volume": 0.5},
//  "logCounts": {"Error": 0, "Assert": 0, "Warning": 0, "Log": 3, "Exception": 0},
//  "lastErrors": [{"type": "Exception", "message": "...", "stackTrace": "..."}],
//  "exitCode": 0}
//
// A run in a window adds "window": {"width": 1280, "height": 720, "renderer": "llvmpipe (...)",
// "frameMs": {"mean": 4.1, "median": 3.9, "p95": 6.0, "max": 20.3}, "fps": 243.9}: the drawable
// size at exit and the wall time of each frame of the loop (events, step, drawing, swap).
//
// Preferences keep their stored type: ints as JSON integers, floats as the shortest decimal
// that reads back as the same 32-bit float (an infinity or NaN, which JSON cannot hold, as
// null), strings as strings.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {

/// Keeps the last few error, assert and exception records while attached to the log.
class RecentErrors {
public:
    static constexpr std::size_t kKept = 10;

    struct Entry {
        engine::LogType type;
        std::string message;
        std::string stackTrace;
    };

    RecentErrors();
    ~RecentErrors();
    RecentErrors(const RecentErrors&) = delete;
    RecentErrors& operator=(const RecentErrors&) = delete;

    /// Oldest first.
    const std::deque<Entry>& entries() const { return entries_; }

private:
    std::deque<Entry> entries_;
    int listener_ = 0;
};

/// What a windowed run measured; frame times in ms of wall time, one per frame.
struct WindowReport {
    int width = 0;  ///< drawable pixels at exit
    int height = 0;
    std::string renderer;  ///< GL_RENDERER
    std::vector<double> frameMs;
};

/// What the runner knows at exit; preferences and log counts are read from the engine when
/// the JSON is made.
struct RunReport {
    std::string scene;  ///< active scene at exit
    int buildIndex = -1;
    long long frames = 0;
    float simulatedSeconds = 0;  ///< Time::time() at exit
    double wallSeconds = 0;      ///< steady clock, start-up to report
    int exitCode = 0;
    std::optional<WindowReport> window;  ///< set by a windowed run only
};

/// A float as the shortest decimal that reads back as the same float (0.1f -> 0.1, not
/// 0.10000000149011612); null for an infinity or NaN.
nlohmann::ordered_json JsonFloat(float value);

nlohmann::ordered_json MakeReportJson(const RunReport& report, const RecentErrors& errors);

/// Writes the report to `path`, or to stdout for "-". False with `error` set when it could not
/// be written whole.
bool WriteReport(const nlohmann::ordered_json& report, const std::string& path, std::string& error);

}  // namespace app
