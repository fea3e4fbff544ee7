#pragma once
// A test in the game's own world (app::AssembleWorld, with the executable's types): the
// fixture's own world makes way for it, and the test assembles `game_` when it knows how (with
// or without the demo driver). Any error or exception logged during a test fails it.
#include <memory>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "tests/support/HeadlessFixture.h"

namespace testsupport {

class GameWorldFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        world.reset();
        app::RegisterAllTypes();  // every type the game's scenes use, as the executable registers them
    }
    void TearDown() override {
        for (const auto& r : logs)
            EXPECT_TRUE(r.type != engine::LogType::Exception && r.type != engine::LogType::Error)
                << "fault: " << r.message << "\n"
                << r.stackTrace;
        game_.reset();  // before the fixture closes the preference file: teardown may write to it
        HeadlessFixture::TearDown();
    }
    /// Frames of the game's world, at the fixture's frame time.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game_->world().Step(frameDt);
    }

    engine::ScriptInput script;
    std::unique_ptr<app::GameWorld> game_;
};

}  // namespace testsupport
