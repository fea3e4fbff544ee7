#pragma once
// One headless run of the game: start-up, the frame loop at a fixed frame time, shut-down.
//
// Start-up: log on this thread, data folder, preference file, --set presets, asset root,
// build list, world with the preference save system, start scene. The loop steps the world
// until the frame budget is used up, Application::Quit() is called, or SIGINT/SIGTERM arrives
// (the frame in progress finishes). Shut-down destroys the world (its teardown callbacks may
// still write preferences), saves, writes the report and closes the preference file, so every
// way out that is not a crash leaves the player's progress on disk.
//
// Exit codes: 0 after a run that ended by budget, quit or signal; 1 when the build list or
// the start scene cannot load, or a requested report or trace cannot be written.
#include "app/CommandLine.h"

namespace app {

class HeadlessRunner {
public:
    explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}

    /// Runs the whole game; returns the process exit code. Main thread only; one at a time.
    int Run();

private:
    RunOptions options_;
};

}  // namespace app
