#pragma once
// One headless run of the game (see RunSession.h for start-up and shut-down): the world steps
// at the fixed frame time --frame-dt until the frame budget is used up, Application::Quit() is
// called, or SIGINT/SIGTERM arrives. Before each frame it waits for the web requests in flight,
// so downloads finish at the same frame in every run; a request is waited for 2 s of real time at
// most, so a peer that never answers cannot hold the run up for long. Nothing is drawn and the
// audio is silent. The input is a script: --script-keys, when given, press and release keys at
// their frames.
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
