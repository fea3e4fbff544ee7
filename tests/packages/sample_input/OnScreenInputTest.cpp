/*
 * Checks the on-screen input layer against the engine's input: a name without a virtual axis or
 * button is answered by the engine, and a registered one by the value last written to it. Scripted
 * key presses feed the engine side. Button edges depend on the frame in which they are read, so a
 * watcher component logs frame numbers from both the physics step and the frame step. The virtual
 * names are static state, which the last tests clear through a reset and through a new world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "packages/sample_input/OnScreenInput.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using SampleInput::OnScreenInput;

namespace {

// Records what the layer says about "Jump" in every physics step and frame step.
class JumpWatcher : public Behaviour {
public:
    // Each entry is the frame number in which the edge was seen, so an edge lasting two frames or
    // read twice shows up as an extra entry.
    std::vector<int> fixedDowns, updateDowns, updateUps;
    void FixedUpdate() override {
        if (OnScreenInput::GetButtonDown("Jump")) fixedDowns.push_back(Time::frameCount());
    }
    void Update() override {
        if (OnScreenInput::GetButtonDown("Jump")) updateDowns.push_back(Time::frameCount());
        if (OnScreenInput::GetButtonUp("Jump")) updateUps.push_back(Time::frameCount());
    }
};

class OnScreenLayer : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
    }
    ScriptInput script;
};

TEST_F(OnScreenLayer, UnregisteredNamesFallBackToEngineAxesAndButtons) {
    script.Press(KeyCode::D);
    script.Press(KeyCode::Space);
    // Ten frames let the smoothed axis rise above 0, while the raw one is already at 1.
    Step(10);
    EXPECT_GT(OnScreenInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_TRUE(OnScreenInput::GetButton("Jump"));
}

TEST_F(OnScreenLayer, ARegisteredAxisOverridesTheEngineAxis) {
    // D pushes the engine's axis to the positive side, so a reading of -0.4 can come only from the
    // virtual axis.
    script.Press(KeyCode::D);
    ASSERT_TRUE(OnScreenInput::RegisterAxis("Horizontal"));
    OnScreenInput::SetAxis("Horizontal", -0.4f);
    Step(5);
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxis("Horizontal"), -0.4f);
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxisRaw("Horizontal"), -0.4f);
    OnScreenInput::UnregisterAxis("Horizontal");
    // No step is needed after unregistering: D is still held, and the engine's axis answers at
    // once.
    EXPECT_GT(OnScreenInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(OnScreenLayer, APressReadsAsDownForTheWholeNextFrameOnly) {
    auto* w = (new GameObject("W"))->AddComponent<JumpWatcher>();
    Step();  // frame 1: Start
    OnScreenInput::RegisterButton("Jump");
    OnScreenInput::SetButtonDown("Jump");  // between frames 1 and 2: counts as pressed in frame 1
    // Frames 2, 3 and 4 run here, and only frame 2 may report the press.
    Step(3);
    EXPECT_EQ(w->fixedDowns, (std::vector<int>{2}));
    EXPECT_EQ(w->updateDowns, (std::vector<int>{2}));
    OnScreenInput::SetButtonDown("Jump");  // already held: no second edge
    Step(2);
    EXPECT_EQ(w->updateDowns, (std::vector<int>{2}));
    OnScreenInput::SetButtonUp("Jump");
    Step(2);
    // The release also falls between frames. Of the two frames just run, the first reports it,
    // which is frameCount() - 1.
    EXPECT_EQ(w->updateUps, (std::vector<int>{Time::frameCount() - 1}));
    EXPECT_FALSE(OnScreenInput::GetButton("Jump"));
}

TEST_F(OnScreenLayer, TwoControlsCannotOwnOneName) {
    EXPECT_TRUE(OnScreenInput::RegisterButton("Jump"));
    EXPECT_FALSE(OnScreenInput::RegisterButton("Jump"));
    EXPECT_TRUE(HasLog("already a virtual button named Jump", LogType::Error));
    EXPECT_TRUE(OnScreenInput::RegisterAxis("Horiz"));
    EXPECT_FALSE(OnScreenInput::RegisterAxis("Horiz"));
    // One error comes from the second button and one from the second axis.
    EXPECT_EQ(CountLogs(LogType::Error), 2);
}

TEST_F(OnScreenLayer, ResetDropsEveryVirtualName) {
    OnScreenInput::SetAxis("Horizontal", 0.5f);
    OnScreenInput::SetButtonDown("Jump");
    OnScreenInput::Reset();
    EXPECT_FALSE(OnScreenInput::AxisExists("Horizontal"));
    EXPECT_FALSE(OnScreenInput::ButtonExists("Jump"));
}

TEST_F(OnScreenLayer, ANewWorldHasNoVirtualNames) {
    OnScreenInput::SetAxis("Horizontal", 0.5f);
    OnScreenInput::SetButtonDown("Jump");
    // Writing to a name that was never registered creates it, so there is something for the new
    // world to drop.
    ASSERT_TRUE(OnScreenInput::AxisExists("Horizontal"));
    // The old world is destroyed before the next is built. Plain assignment would construct the
    // new one while the old one still lived.
    world.reset();
    world = std::make_unique<World>();
    EXPECT_FALSE(OnScreenInput::AxisExists("Horizontal"));
    EXPECT_FALSE(OnScreenInput::ButtonExists("Jump"));
    // The new world has no input system and no key is pressed, so the fallback reads 0.
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(OnScreenInput::GetButton("Jump"));
}

}  // namespace
