#pragma once
// One run of the game, headless or in a window: start-up, a frame loop, shut-down.
//
// Start-up: log on this thread, data folder, preference file, --set presets, asset root,
// build list, the world (AssembleWorld, with the loop's backends), start scene. The loop then
// runs frames until its own end (frame budget, closed window), Application::Quit() or
// SIGINT/SIGTERM (the frame in progress finishes). Shut-down: the world is destroyed (its
// teardown callbacks may still write preferences), saved, the report written and the preference
// file closed, so every way out that is not a crash leaves the player's progress on disk.
//
// Exit codes: 0 after a run that ended by budget, quit, closed window or signal; 1 when the
// build list or the start scene cannot load, a requested report or trace cannot be written,
// or the loop reports a failure (RunReport::exitCode).
#include "app/CommandLine.h"
#include "app/RunReport.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

struct WorldSetup;

/// What runs the frames between start-up and shut-down.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    /// Is a player at the screen? Then links open in the browser; otherwise they are logged.
    virtual bool interactive() const { return false; }
    /// Fills in what the loop brings to the world (input source, UI pointer, render backend,
    /// audio device); each must outlive the run. Called once, before the build list loads;
    /// `setup` arrives with the session's axes file and demo driver choice.
    virtual void AddBackends(WorldSetup& setup) = 0;
    /// Runs frames until the run is over, counting them in report.frames; stops early once
    /// StopRequested() or Application::isQuitRequested(). May set report.exitCode and
    /// report.window.
    virtual void Run(engine::World& world, RunReport& report) = 0;
};

/// Runs the whole game with `loop`; returns the process exit code. Main thread only; one at a
/// time.
int RunSession(const RunOptions& options, FrameLoop& loop);

/// Has SIGINT or SIGTERM arrived since the session started?
bool StopRequested();

}  // namespace app
