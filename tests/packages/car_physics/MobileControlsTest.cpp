// The car-physics package's on-screen controls under touches (and the mouse as a touch), and
// the sample layer's fly button and touch pad feeding the on-screen input layer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/ui/UI.h"
#include "packages/car_physics/CarController.h"
#include "packages/car_physics/MobileControls.h"
#include "packages/sample_input/OnScreenControls.h"
#include "packages/sample_input/OnScreenInput.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using SampleInput::OnScreenInput;

namespace {

class OnScreenControlsTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The scene mixes controls of both packages, so both sets of types are registered before
        // it loads.
        CarPhysics::RegisterCarPhysicsTypes();
        SampleInput::RegisterSampleInputTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
        // Boxes of 100 x 100 px with their lower-left corners at x = 0, 200, 400, 600, y = 0.
        ASSERT_TRUE(
            LoadScene(R"({"objects": [ { "name": "UI", "components": [ { "type": "Canvas" } ], "children": [
          { "name": "Gas", "components": [ { "type": "RectLayout", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
              "offsetMin": [0, 0], "offsetMax": [100, 100] } }, { "type": "CarPhysics.UIButton", "fields": { "gravity": 2 } } ] },
          { "name": "Wheel", "components": [ { "type": "RectLayout", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
              "offsetMin": [200, 0], "offsetMax": [300, 100] } }, { "type": "CarPhysics.SteeringWheel", "fields": { "returnSpeed": 2 } } ] },
          { "name": "Fly", "components": [ { "type": "RectLayout", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
              "offsetMin": [400, 0], "offsetMax": [500, 100] } }, { "type": "SampleInput.ButtonHandler" } ] },
          { "name": "Pad", "components": [ { "type": "RectLayout", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0],
              "offsetMin": [600, 0], "offsetMax": [700, 100] } }, { "type": "SampleInput.TouchPad" } ] } ] } ]})"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    template <class T>
    T* Get(const std::string& name) {
        // The controls are children of the canvas object "UI", so a test passes just the child's
        // name.
        return UI::FindByPath("UI/" + name)->GetComponent<T>();
    }
    // Queues an action for the coming frame. Nothing happens until the test steps, so each call is
    // followed by a Step.
    void Next(ScriptInput::Action a) { script.At(Time::frameCount() + 1, std::move(a)); }

    ScriptInput script;
};

TEST_F(OnScreenControlsTest, AButtonIsPressedWhileTheMouseIsHeldOverItAndFallsAtItsGravity) {
    Next([](ScriptInput& s) {
        // The pointer is placed in the same action as the press, so the press begins over the
        // button.
        s.SetMousePosition(Vector2{50, 50});
        s.Press(KeyCode::Mouse0);
    });
    Step(2);
    EXPECT_FLOAT_EQ(Get<CarPhysics::UIButton>("Gas")->pressed(), 1.0f);
    Next([](ScriptInput& s) { s.SetMousePosition(Vector2{150, 50}); });  // slides off the button
    Step(2);
    EXPECT_LT(Get<CarPhysics::UIButton>("Gas")->pressed(), 1.0f);
    // At a gravity of 2 per second, a fall from 1 to 0 takes 0.5 s, so after a full second the
    // value rests at 0.
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(Get<CarPhysics::UIButton>("Gas")->pressed(), 0.0f);
    // Hidden, a button reads 0 at once.
    Next([](ScriptInput& s) { s.SetMousePosition(Vector2{50, 50}); });
    // The mouse button has been down since the first action, so moving back is enough to hold the
    // control again.
    Step(2);
    GameObject::Find("UI/Gas")->SetActive(false);
    // No step runs after hiding the object, so the 0 cannot come from the gradual fall.
    EXPECT_FLOAT_EQ(Get<CarPhysics::UIButton>("Gas")->pressed(), 0.0f);
}

TEST_F(OnScreenControlsTest, TheWheelFollowsItsFingerAndGlidesHome) {
    Next([](ScriptInput& s) { s.BeginTouch(3, Vector2{250, 50}); });
    Step();
    Next([](ScriptInput& s) { s.MoveTouch(3, Vector2{275, 50}); });
    Step();
    // The wheel spans x = 200 to 300, so its centre is 250 and its half width 50. A finger moved
    // 25 to the right gives 25 / 50 = 0.5.
    EXPECT_FLOAT_EQ(Get<CarPhysics::SteeringWheel>("Wheel")->steerValue(), 0.5f);
    // Dragged far off the wheel, the same finger still steers, clamped.
    Next([](ScriptInput& s) { s.MoveTouch(3, Vector2{900, 50}); });
    Step();
    EXPECT_FLOAT_EQ(Get<CarPhysics::SteeringWheel>("Wheel")->steerValue(), 1.0f);
    Next([](ScriptInput& s) { s.EndTouch(3); });
    Step(2);
    // The return starts in the very frame the touch ends. Each 0.02 s frame takes off 2 * 0.02 =
    // 0.04, which leaves 0.92 after two.
    EXPECT_NEAR(Get<CarPhysics::SteeringWheel>("Wheel")->steerValue(), 1.0f - 2 * (2.0f * 0.02f),
                1e-4f);  // two frames at 2 per second
    // The remaining 0.92 needs 0.46 s, and the value must then stop at 0 without swinging past it.
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(Get<CarPhysics::SteeringWheel>("Wheel")->steerValue(), 0.0f);
}

TEST_F(OnScreenControlsTest, MoveControlPutsTheCentreOnAPosition) {
    GameObject* gas = GameObject::Find("UI/Gas");
    // The box runs from (0, 0) to (100, 100), so the position reported is its centre and not its
    // corner.
    EXPECT_EQ(CarPhysics::ControlPosition(*gas), Vector3(50, 50, 0));
    CarPhysics::MoveControl(*gas, Vector3(650, 50, 0));
    EXPECT_EQ(CarPhysics::ControlPosition(*gas), Vector3(650, 50, 0));
}

TEST_F(OnScreenControlsTest, TheFlyButtonGoesDownForOneFrameAndTheKeyWorksAgainAfter) {
    ASSERT_TRUE(UI::Click("UI/Fly"));
    // The click is made between frames, so its press shows in the next one, the release in the
    // second, and by the third the virtual name is gone.
    Step();
    EXPECT_TRUE(OnScreenInput::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(OnScreenInput::GetButtonDown("Jump"));
    Step();
    EXPECT_FALSE(OnScreenInput::ButtonExists("Jump"));
    Next([](ScriptInput& s) { s.Press(KeyCode::Space); });
    Step();
    // With no virtual "Jump" left, the name is answered by the engine's button, which the space
    // key drives.
    EXPECT_TRUE(OnScreenInput::GetButtonDown("Jump"));
}

TEST_F(OnScreenControlsTest, ThePadWritesItsAxesWhileTouchedAndHandsThemBackToTheKeys) {
    Next([](ScriptInput& s) { s.BeginTouch(1, Vector2{650, 75}); });
    Step();
    // The pad's centre is (650, 50) and its half size 50, so a touch at (650, 75) reads 0 across
    // and 25 / 50 = 0.5 up.
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxis("Vertical"), 0.5f);
    Next([](ScriptInput& s) { s.MoveTouch(1, Vector2{600, 50}); });
    Step();
    // x = 600 is the left edge: (600 - 650) / 50 = -1.
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxis("Horizontal"), -1.0f);
    Next([](ScriptInput& s) {
        s.EndTouch(1);
        s.Press(KeyCode::RightArrow);
    });
    Step();
    EXPECT_FALSE(OnScreenInput::AxisExists("Horizontal"));
    // The engine's axis climbs gradually under a held key, so it is given a second to reach 1.
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(OnScreenInput::GetAxis("Horizontal"), 1.0f);
}

}  // namespace
