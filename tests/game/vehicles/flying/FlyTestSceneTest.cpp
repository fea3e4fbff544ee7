// The "FlyTest" scene in the game's own world: the flying car driven with its on-screen controls'
// keys, taking off, turning in the air and landing on its wheels to drive on; and the clicks of
// its panels.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Animator.h"
#include "engine/ui/UI.h"
#include "game/vehicles/flying/SwitchForSACar.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/car_physics/CarController.h"
#include "packages/car_physics/CarPhysicsSettings.h"
#include "packages/car_physics/MobileControls.h"
#include "tests/e2e/GameWorldFixture.h"

using namespace engine;

namespace {

class FlyTestScene : public testsupport::GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        game_ = app::AssembleWorld(
            {.input = &script, .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"});
    }
    void Load() {
        ASSERT_TRUE(LoadSceneFile("FlyTest")) << (lastLoadError ? lastLoadError->ToString() : std::string());
        Step();
    }
    void Simulate(float seconds) { Step(static_cast<int>(seconds / frameDt + 0.5f)); }
    void Hold(KeyCode k) {
        script.At(Time::frameCount() + 1, [k](ScriptInput& s) { s.Press(k); });
    }
    void Let(KeyCode k) {
        script.At(Time::frameCount() + 1, [k](ScriptInput& s) { s.Release(k); });
    }
    void Tap(KeyCode k) {
        Hold(k);
        Step();
        Let(k);
        Step();
    }
    GameObject* car() { return GameObject::Find("Car"); }
    Rigidbody* body() { return car()->GetComponent<Rigidbody>(); }
    Custom::SwitchForSACar* sw() { return car()->GetComponent<Custom::SwitchForSACar>(); }
    Vector3 position() { return car()->transform()->position(); }
    float heading() {
        const Vector3 f = car()->transform()->forward();
        return std::atan2(f.x, f.z);
    }
    int groundedWheels() {
        int n = 0;
        for (auto* w : car()->GetComponentsInChildren<WheelCollider>()) n += w->isGrounded() ? 1 : 0;
        return n;
    }
};

TEST_F(FlyTestScene, TheCarTakesOffTurnsInTheAirLandsAndDrivesOn) {
    Load();
    Simulate(1.0f);
    EXPECT_EQ(groundedWheels(), 4);

    // Drive with the gas button's key, ask to fly below take-off speed: the request waits.
    Hold(KeyCode::UpArrow);
    Simulate(1.0f);
    ASSERT_LT(body()->velocity().magnitude(), 20.0f);
    Tap(KeyCode::Space);
    EXPECT_FALSE(sw()->isFlying);
    EXPECT_NE(GameObject::Find("Controls/CarControls"), nullptr);
    for (int i = 0; i < 600 && !sw()->isFlying; ++i) Step();
    ASSERT_TRUE(sw()->isFlying) << "speed " << body()->velocity().magnitude();
    Let(KeyCode::UpArrow);
    EXPECT_FALSE(body()->useGravity());
    EXPECT_FLOAT_EQ(body()->mass(), 1000.0f);
    EXPECT_FALSE(car()->GetComponent<CarPhysics::CarController>()->enabled());
    EXPECT_EQ(GameObject::Find("Controls/CarControls"), nullptr);
    EXPECT_NE(GameObject::Find("Controls/FlyingControls"), nullptr);

    // Climb (pull back: the down arrow), then bank right.
    const float groundY = position().y;
    Hold(KeyCode::DownArrow);
    Simulate(1.5f);
    Let(KeyCode::DownArrow);
    Simulate(2.0f);
    EXPECT_GT(position().y, groundY + 8.0f);
    const float before = heading();
    Hold(KeyCode::RightArrow);
    Simulate(0.8f);
    Let(KeyCode::RightArrow);
    Simulate(3.0f);
    EXPECT_GT(heading() - before, 0.4f) << "turned right in the air";

    // Leave flight: gravity brings the car down onto its wheels.
    Tap(KeyCode::Space);
    EXPECT_FALSE(sw()->isFlying);
    EXPECT_TRUE(body()->useGravity());
    Simulate(6.0f);
    EXPECT_EQ(groundedWheels(), 4);
    EXPECT_LT(position().y, 1.0f);
    EXPECT_GT(car()->transform()->up().y, 0.9f) << "on its wheels";

    // And it drives on.
    const Vector3 landed = position();
    Hold(KeyCode::UpArrow);
    Simulate(3.0f);
    EXPECT_GT(Vector3::Distance(position(), landed), 10.0f);
    EXPECT_EQ(groundedWheels(), 4);
}

// Each stored scheme's controls, worked with the mouse (a held left button counts as a touch):
// the touch buttons steer, the tilt layout's brake sits where the left button was, the wheel
// steers by how far the pointer is dragged from its centre.
TEST_F(FlyTestScene, EachSchemesControlsWorkWithTheMouse) {
    struct Case {
        int scheme;
        const char* control;
        float dragX;  // pixels right of the control's centre, while held
        float steer, brake;
    };
    for (const Case c : {Case{0, "Right", 0, 1, 0}, Case{0, "Left", 0, -1, 0}, Case{1, "Brake", 0, 0, 1},
                         Case{2, "SteeringWheel", 50, 0.5f, 0}, Case{2, "SteeringWheel", -100, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << ", " << c.control);
        PlayerPrefs::SetInt("Controlvalue", c.scheme);
        Load();
        Step();
        GameObject* control = GameObject::Find(std::string("Controls/CarControls/") + c.control);
        ASSERT_NE(control, nullptr) << "shown in this scheme";
        const Vector3 p = CarPhysics::ControlPosition(*control);
        script.At(Time::frameCount() + 1, [p](ScriptInput& s) {
            s.SetMousePosition(Vector2{p.x, p.y});
            s.Press(KeyCode::Mouse0);
        });
        Step();
        script.At(Time::frameCount() + 1, [p, c](ScriptInput& s) {
            s.SetMousePosition(Vector2{p.x + c.dragX, p.y});
        });
        Step(2);
        const auto* car = this->car()->GetComponent<CarPhysics::CarController>();
        EXPECT_NEAR(car->steerInput, c.steer, 1e-4f);
        EXPECT_FLOAT_EQ(car->brakeInput, c.brake);
        Let(KeyCode::Mouse0);
        Step(2);
    }
}

// The scheme picked in the main menu's control panel is the one the flying car's panel starts with.
TEST_F(FlyTestScene, TheMainMenusChoiceIsTheSchemeTheCarStartsWith) {
    struct Case {
        const char* button;
        int scheme;
        const char* shown;
    };
    for (const Case c :
         {Case{"Wheel", 2, "SteeringWheel"}, Case{"Tilt", 1, "Brake"}, Case{"Buttons", 0, "Left"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(LoadSceneFile("MainMenu")) << (lastLoadError ? lastLoadError->ToString() : std::string());
        Step();
        ASSERT_TRUE(UI::Click("Canvas/Controls"));
        Step();
        ASSERT_TRUE(UI::Click(std::string("Canvas/ControlPanel/") + c.button));
        Step();
        Load();
        EXPECT_EQ(CarPhysics::GetSettings()->mobileController, c.scheme);
        EXPECT_NE(GameObject::Find(std::string("Controls/CarControls/") + c.shown), nullptr);
    }
}

TEST_F(FlyTestScene, TheSchemeButtonsAndTheFlyButtonWorkByClick) {
    PlayerPrefs::SetInt("Controlvalue", 2);
    Load();
    Step();
    EXPECT_EQ(CarPhysics::GetSettings()->mobileController, 2);
    EXPECT_NE(GameObject::Find("Controls/CarControls/SteeringWheel"), nullptr);
    ASSERT_TRUE(UI::Click("Controls/CarControls/SchemeTouch"));
    Step();
    EXPECT_EQ(CarPhysics::GetSettings()->mobileController, 0);
    EXPECT_NE(GameObject::Find("Controls/CarControls/Left"), nullptr);
    EXPECT_EQ(GameObject::Find("Controls/CarControls/SteeringWheel"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("Controlvalue", -1), 2);

    ASSERT_TRUE(UI::Click("Controls/FlyButton"));
    Step(2);
    EXPECT_TRUE(sw()->flyRequested());
    EXPECT_TRUE(GameObject::Find("Car/Wings")->GetComponent<Animator>()->GetBool("isFlyMode"));
}

}  // namespace
