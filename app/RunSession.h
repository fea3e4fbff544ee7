#pragma once
// One run of the game, headless or in a window: start-up, a frame loop, shut-down.
//
// Start-up: log on this thread, data folder, preference file, --set presets, asset root,
// build list, world with the render, audio and preference save systems, the loop's Attach,
// start scene. The loop then runs frames until its own end (frame budget, closed window),
// Application::Quit() or SIGINT/SIGTERM (the frame in progress finishes). Shut-down: the loop's
// Detach, then the world is destroyed (its teardown callbacks may still write preferences),
// saved, the report written and the preference file closed, so every way out that is not a crash
// leaves the player's progress on disk.
//
// Exit codes: 0 after a run that ended by budget, quit, closed window or signal; 1 when the
// build list or the start scene cannot load, a requested report or trace cannot be written,
// or the loop reports a failure (RunReport::exitCode).
#include "app/CommandLine.h"
#include "app/RunReport.h"

namespace engine {
class RenderBackend;
class World;
}  // namespace engine

namespace app {

/// What runs the frames between start-up and shut-down.
class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    /// What the render system draws with; null draws nothing.
    virtual engine::RenderBackend* renderBackend() { return nullptr; }
    /// Is a player at the screen? Then links open in the browser; otherwise they are logged.
    virtual bool interactive() const { return false; }
    /// After the world and its systems exist, before the start scene loads (install input).
    virtual void Attach(engine::World& world) { (void)world; }
    /// Runs frames until the run is over, counting them in report.frames; stops early once
    /// StopRequested() or Application::isQuitRequested(). May set report.exitCode and
    /// report.window.
    virtual void Run(engine::World& world, RunReport& report) = 0;
    /// Before the world is destroyed, on every way out after Attach.
    virtual void Detach(engine::World& world) { (void)world; }
};

/// Runs the whole game with `loop`; returns the process exit code. Main thread only; one at a
/// time.
int RunSession(const RunOptions& options, FrameLoop& loop);

/// Has SIGINT or SIGTERM arrived since the session started?
bool StopRequested();

}  // namespace app
