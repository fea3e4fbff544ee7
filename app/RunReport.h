#pragma once
// The JSON report a run writes on exit (--report), for scripts and end-to-end tests:
//
// {"scene": "MainMenu", "buildIndex": 0, "frames": 500, "simulatedSeconds": 10.0,
//  "wallSeconds": 0.31, "preferences": {"Mute": 1, "Name": "x", "Volume": 0.5},
//  "logCounts": {"Error": 0, "Assert": 0, "Warning": 0, "Log": 3, "Exception": 0},
//  "lastErrors": [{"type": "Exception", "message": "...", "stackTrace": "..."}],
//  "player": {"position": [0.0, 0.4, 52.1], "speed": 14.2, "cameraMode": "SmoothFollow",
//             "cameraModeIndex": 1},
//  "exitCode": 0}
//
// "player" is the active object tagged "Player" at exit (null when there is none): its world
// position (m); its speed (m/s): the forward speed over the ground of its VehicleController
// (negative when reversing), else the speed of its Rigidbody, else 0; and the mode of the
// vehicle camera rig that follows it (a VehicleCameraController whose target is the player's
// transform, else the first active rig), name and index, both null when no rig is found.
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
#include "engine/math/Vector.h"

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

/// The object tagged "Player" as the run left it (see the top of this file).
struct PlayerReport {
    engine::Vector3 position;  ///< world, m
    float speed = 0;           ///< m/s
    int cameraModeIndex = -1;  ///< VehicleCameraController::Mode as integer; -1: no rig
    std::string cameraMode;    ///< the mode's name; empty: no rig
};

/// Reads the player of the current world; null when no world runs or no active object is
/// tagged "Player".
std::optional<PlayerReport> ReadPlayerReport();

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
    std::optional<PlayerReport> player;  ///< read before the world goes
};

/// A float as the shortest decimal that reads back as the same float (0.1f -> 0.1, not
/// 0.10000000149011612); null for an infinity or NaN.
nlohmann::ordered_json JsonFloat(float value);

nlohmann::ordered_json MakeReportJson(const RunReport& report, const RecentErrors& errors);

/// Writes the report to `path`, or to stdout for "-". False with `error` set when it could not
/// be written whole.
bool WriteReport(const nlohmann::ordered_json& report, const std::string& path, std::string& error);

}  // namespace app
