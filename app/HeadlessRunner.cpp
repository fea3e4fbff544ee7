#include "app/HeadlessRunner.h"

#include <memory>

#include "app/InputFeed.h"
#include "app/RunSession.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace app {
namespace {

class HeadlessLoop final : public FrameLoop {
public:
    explicit HeadlessLoop(const RunOptions& options) : options_(options) {}

    void Attach(engine::World& world) override {
        // Always an input (a script, keys only when given): the game's named axes then read 0
        // instead of being unknown.
        input_ = std::make_unique<InputFeed>(options_.scriptKeys, nullptr);
        input_->Install(world, options_.assetRoot);
    }

    void Run(engine::World& world, RunReport& report) override {
        const long long budget = options_.FrameBudget();
        const float frameDt = static_cast<float>(options_.frameDt);
        while (report.frames < budget && !StopRequested() && !engine::Application::isQuitRequested()) {
            world.Step(frameDt);
            ++report.frames;
        }
    }

    void Detach(engine::World&) override {
        if (input_) input_->Uninstall();
    }

private:
    const RunOptions& options_;
    std::unique_ptr<InputFeed> input_;
};

}  // namespace

int HeadlessRunner::Run() {
    HeadlessLoop loop(options_);
    return RunSession(options_, loop);
}

}  // namespace app
