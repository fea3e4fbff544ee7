// The world every runner gets from AssembleWorld, stepped headless as the app steps it.
#include <memory>

#include <gtest/gtest.h>

#include "app/WorldAssembly.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using namespace engine;

/// Stands in the window's pointer slot and notes what the input shows it at frame start.
struct PointerProbe final : WorldSystem {
    // Overwritten every frame, so after a run it tells only about the last one.
    void OnFrameStart() override { sawSpace = Input::GetKey(KeyCode::Space); }
    bool sawSpace = false;
};

class WorldAssemblyTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        world.reset();  // the assembled world replaces the fixture's
    }
    void TearDown() override {
        // Ends the assembled world before the fixture underneath it is taken down.
        game.reset();
        HeadlessFixture::TearDown();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game->world().Step(frameDt);
    }

    // The world is given pointers to these two, so they're declared before it and destroyed after
    // it.
    ScriptInput script;
    PointerProbe pointer;
    std::unique_ptr<app::GameWorld> game;
};

TEST_F(WorldAssemblyTest, ThePointerSlotSeesTheInputOfTheSameFrame) {
    // The key goes down in frame 0 and just one frame is stepped, so the probe sees it only if the
    // input is updated before the pointer slot runs.
    script.At(0, [](ScriptInput& s) { s.Press(KeyCode::Space); });
    app::WorldSetup setup;
    setup.input = &script;
    setup.pointer = &pointer;
    game = app::AssembleWorld(setup);
    Step(1);
    EXPECT_TRUE(pointer.sawSpace);
}

TEST_F(WorldAssemblyTest, PreferencesReachTheFileWhileTheWorldRunsAndAtItsEnd) {
    app::WorldSetup setup;
    setup.input = &script;
    game = app::AssembleWorld(setup);
    EXPECT_EQ(game->demoDriver(), nullptr);
    PlayerPrefs::SetInt("Probe", 1);
    // The cast drops a fraction of a frame, and the two extra frames carry the run past the
    // interval: 1 s at 0.02 s would give 52 frames.
    Step(static_cast<int>(PlayerPrefs::Store().autoSaveInterval / frameDt) + 2);
    PrefsStore file;
    ASSERT_TRUE(file.Open(Application::prefsPath()));
    EXPECT_EQ(file.GetInt("Probe"), 1) << "autosave after the interval of real time";
    file.Close();

    PlayerPrefs::SetInt("Probe", 2);
    // No frame is stepped after the second write, so the 2 can reach the file only through the
    // shutdown.
    game.reset();
    ASSERT_TRUE(file.Open(Application::prefsPath()));
    EXPECT_EQ(file.GetInt("Probe"), 2) << "saved when the world shuts down";
}

}  // namespace
