#include "app/HeadlessRunner.h"

#include <chrono>
#include <thread>

#include "app/InputFeed.h"
#include "app/RunSession.h"
#include "app/WorldAssembly.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebRequest.h"

namespace app {
namespace {

constexpr double kWebWaitSeconds = 2.0;  ///< s of real time a frame waits for one web request

class HeadlessLoop final : public FrameLoop {
public:
    explicit HeadlessLoop(const RunOptions& options)
        : options_(options), input_(options.scriptKeys, nullptr) {}

    // Always an input (a script, keys only when given): the game's named axes then read 0
    // instead of being unknown.
    void AddBackends(WorldSetup& setup) override { setup.input = &input_; }

    void Run(engine::World& world, RunReport& report) override {
        const long long budget = options_.FrameBudget();
        const float frameDt = static_cast<float>(options_.frameDt);
        while (report.frames < budget && !StopRequested() && !engine::Application::isQuitRequested()) {
            // Game time stands while web requests run, so a headless run sees a download finish
            // at the same frame however slow the network. A peer that does not answer holds the
            // run up for kWebWaitSeconds at most: after that its request runs on beside the frames
            // until its own timeout ends it.
            while (engine::WebRequest::runningStartedWithin(kWebWaitSeconds) > 0 && !StopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(frameDt);
            ++report.frames;
        }
    }

private:
    const RunOptions& options_;
    InputFeed input_;
};

}  // namespace

int HeadlessRunner::Run() {
    HeadlessLoop loop(options_);
    return RunSession(options_, loop);
}

}  // namespace app
