// The on-screen control panel of the car-physics vehicles: the stored scheme, the controls each
// scheme shows, and what reaches the active vehicle, with touches, tilt and keys fed through the
// engine's input.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/vehicles/mobile/MobileTypes.h"
#include "game/vehicles/mobile/Ondrix_MobileButtons.h"
#include "packages/car_physics/CarController.h"
#include "packages/car_physics/CarPhysicsSettings.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;
using CarPhysics::CarController;

namespace {

// A button at the bottom-left corner `x` px from the left edge, 100 px square.
std::string Button(const std::string& name, int x, int y = 20, bool active = true) {
    // Both anchors sit at the parent's bottom-left corner, so the offsets are plain pixels and the
    // centre is x + 50, y + 50. With x = 880 and y = 20 the button spans 880 to 980 by 20 to 120,
    // centre (930, 70).
    return R"({ "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ { "type": "RectLayout", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "offsetMax": [)" + std::to_string(x + 100) +
           ", " + std::to_string(y + 100) + R"(] } }, { "type": "CarPhysics.UIButton" } ] })";
}

// Builds a scene with one car and one panel whose links are paths below "UI". The buttons stand in
// a row at y = 20, at least 20 px apart, so a touch at one centre cannot fall on its neighbour.
// Wheel and Stick start inactive and have to be shown by the panel. vehicleFields is pasted in as
// raw JSON, so it must be a complete object, braces included.
std::string PanelScene(bool withLeft = true, const std::string& vehicleFields = "{}") {
    std::string controls =
        Button("Gas", 1000) + "," + Button("GradualGas", 1120) + "," + Button("Brake", 880) + "," +
        Button("Right", 140) + "," + Button("Handbrake", 760) + "," + Button("NOS", 640) + "," +
        Button("NOSWheel", 520) + "," +
        R"({ "name": "Wheel", "active": false, "components": [ { "type": "RectLayout", "fields": {
                                 "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [20, 200], "offsetMax": [220, 400] } },
                                 { "type": "CarPhysics.SteeringWheel" } ] },
                              { "name": "Stick", "active": false, "components": [ { "type": "RectLayout", "fields": {
                                 "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [300, 200], "offsetMax": [460, 360] } },
                                 { "type": "CarPhysics.Joystick" } ] })";
    if (withLeft) controls += "," + Button("Left", 20);
    std::string links =
        R"("gasButton": "UI/Gas", "gradualGasButton": "UI/GradualGas", "brakeButton": "UI/Brake",
        "rightButton": "UI/Right", "handbrakeButton": "UI/Handbrake", "NOSButton": "UI/NOS",
        "NOSButtonSteeringWheel": "UI/NOSWheel", "steeringWheel": "UI/Wheel", "joystick": "UI/Stick")";
    // The link goes together with the object: without Left the panel's field stays unset instead
    // of holding a path that leads nowhere.
    if (withLeft) links += R"(, "leftButton": "UI/Left")";
    return R"({"objects": [
      { "name": "Car", "components": [ { "type": "CarPhysics.CarController", "fields": )" +
           vehicleFields + R"( } ] },
      { "name": "UI", "components": [ { "type": "Canvas" }, { "type": "Ondrix_MobileButtons", "fields": { )" +
           links + R"( } } ], "children": [ )" + controls + R"( ] } ]})";
}

class MobilePanel : public testsupport::HeadlessFixture {
protected:
    // The types are registered before a test loads a scene that names them, and the input system
    // gets the address of script, so whatever a test queues there reaches the panel as real input.
    void SetUp() override {
        HeadlessFixture::SetUp();
        game::RegisterMobileTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
    }
    // A failed load is reported with its error text, and the result is returned so that
    // ASSERT_TRUE can end the test before car() or panel() dereferences an object that was not
    // found.
    bool Load(const std::string& text) {
        const bool ok = LoadScene(text);
        EXPECT_TRUE(ok) << (lastLoadError ? lastLoadError->ToString() : std::string());
        return ok;
    }
    CarPhysics::Settings& settings() { return *CarPhysics::GetSettings(); }
    // Looked up on each call rather than kept, because some tests load a second scene and an
    // earlier pointer would belong to the old one. A scene must be loaded first, as the result of
    // Find is not checked.
    CarController* car() { return Find("Car")->GetComponent<CarController>(); }
    game::Ondrix_MobileButtons* panel() { return Find("UI")->GetComponent<game::Ondrix_MobileButtons>(); }
    // Also finds inactive controls, which shown() needs to report a hidden one as false.
    GameObject* control(const std::string& name) { return UI::FindByPath("UI/" + name); }
    bool shown(const std::string& name) { return control(name)->activeSelf(); }
    Vector3 at(const std::string& name) { return CarPhysics::ControlPosition(*control(name)); }
    /// Finger `id` goes down on the control `name` in the next frame and stays.
    void Touch(int id, const std::string& name) {
        // The position is read when the touch is queued, not when it lands. A control that moves
        // in between, as the brake does under tilt, would be touched at its old place.
        const Vector3 p = at(name);
        // Nothing happens until the test steps: the lambda runs in the next frame, after this call
        // has returned, so it takes id and p by value.
        script.At(Time::frameCount() + 1, [id, p](ScriptInput& s) { s.BeginTouch(id, Vector2{p.x, p.y}); });
    }
    void Lift(int id) {
        script.At(Time::frameCount() + 1, [id](ScriptInput& s) { s.EndTouch(id); });
    }
    void Tilt(float x) {
        script.At(Time::frameCount() + 1, [x](ScriptInput& s) { s.SetTilt(Vector3{x, 0, 0}); });
    }

    ScriptInput script;
};

TEST_F(MobilePanel, TheStoredSchemeIsAppliedBeforeTheFirstFrame) {
    struct Case {
        int stored;  // -1: absent
        int packageBefore;
        int expected;
    };
    // With no stored value scheme 0 replaces whatever the package had, here 3 or 1. A stored 5 is
    // no known scheme, so the package keeps its 3.
    for (const Case c : {Case{-1, 3, 0}, Case{2, 0, 2}, Case{1, 0, 1}, Case{5, 3, 3}, Case{-1, 1, 0}}) {
        SCOPED_TRACE(c.stored);
        // The key has to be deleted, not just left alone: the last row would otherwise still read
        // the 5 of the row before it.
        if (c.stored < 0) PlayerPrefs::DeleteKey("Controlvalue");
        else PlayerPrefs::SetInt("Controlvalue", c.stored);
        settings().mobileController = c.packageBefore;
        ASSERT_TRUE(Load(PanelScene()));
        Step();
        // The panel's own field shows the stored number as it is, even the unknown 5 that the
        // package setting does not take over.
        EXPECT_EQ(panel()->Controls, c.stored < 0 ? 0 : c.stored);
        EXPECT_EQ(settings().mobileController, c.expected);
    }
}

TEST_F(MobilePanel, TouchButtonsSteerByTheDifferenceAndGasAndBoostSumUp) {
    ASSERT_TRUE(Load(PanelScene(true, R"({ "useNOS": true })")));
    Step(2);
    EXPECT_TRUE(shown("Left"));
    EXPECT_TRUE(shown("Right"));
    EXPECT_FALSE(shown("Wheel"));
    EXPECT_TRUE(shown("NOS"));  // the vehicle has boost

    Touch(1, "Right");
    Step(2);
    // Steering is right minus left: 1 - 0 = 1 here, 1 - 1 = 0 with both held, and 0 - 1 = -1 once
    // finger 1 is lifted.
    EXPECT_FLOAT_EQ(car()->steerInput, 1.0f);
    Touch(2, "Left");
    Step(2);
    EXPECT_FLOAT_EQ(car()->steerInput, 0.0f);
    Lift(1);
    Step(2);
    EXPECT_FLOAT_EQ(car()->steerInput, -1.0f);
    // No step follows before the next touches, so this lift lands in the same frame as they do and
    // the steering is back at 0 when they are checked.
    Lift(2);

    // Gas and gradual gas add up unclamped; the two boost buttons clamp to 1.
    Touch(3, "Gas");
    Touch(4, "GradualGas");
    Touch(5, "NOS");
    Touch(6, "NOSWheel");
    Touch(7, "Handbrake");
    Touch(8, "Brake");
    Step(2);
    EXPECT_FLOAT_EQ(car()->gasInput, 2.0f);
    EXPECT_FLOAT_EQ(car()->boostInput, 1.0f);
    EXPECT_FLOAT_EQ(car()->handbrakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car()->brakeInput, 1.0f);
    EXPECT_FLOAT_EQ(car()->steerInput, 0.0f);
}

TEST_F(MobilePanel, TiltSteersWithTheSensitivityAndTheBrakeButtonComesHomeAfterwards) {
    PlayerPrefs::SetInt("Controlvalue", 1);
    settings().tiltSensitivity = 2.0f;
    ASSERT_TRUE(Load(PanelScene()));
    Step();
    // The centre of the Brake button as PanelScene lays it out, (930, 70).
    const Vector3 home{880 + 50, 20 + 50, 0};
    // Under tilt the brake takes over the place of the hidden left button, whose position can
    // still be read.
    const Vector3 left = at("Left");
    Tilt(0.5f);
    Step(2);
    EXPECT_FLOAT_EQ(car()->steerInput, 1.0f);
    EXPECT_FALSE(shown("Left"));
    EXPECT_FALSE(shown("Right"));
    EXPECT_LT(Vector3::Distance(at("Brake"), left), 0.01f);

    // -0.25 x 2 = -0.5 lies inside the range, so it shows the sensitivity as a factor; the 0.5 x 2
    // = 1 above would look the same if it were clamped.
    Tilt(-0.25f);
    Step(2);
    EXPECT_FLOAT_EQ(car()->steerInput, -0.5f);

    // Back to the touch buttons: the brake goes home in the frame the left button is found hidden.
    panel()->ControlSelect("TouchScreen");
    Tilt(0.0f);
    // A single frame on purpose: the brake must be home in the same frame in which the buttons
    // reappear.
    Step();
    EXPECT_TRUE(shown("Left"));
    EXPECT_TRUE(shown("Right"));
    EXPECT_LT(Vector3::Distance(at("Brake"), home), 0.01f);
}

TEST_F(MobilePanel, TheSteeringWheelSchemeShowsTheWheelAndItsOwnBoostButton) {
    PlayerPrefs::SetInt("Controlvalue", 2);
    ASSERT_TRUE(Load(PanelScene(true, R"({ "useNOS": true })")));
    Step(3);
    EXPECT_TRUE(shown("Wheel"));
    EXPECT_FALSE(shown("Left"));
    EXPECT_FALSE(shown("NOS"));
    EXPECT_TRUE(shown("NOSWheel"));
    const Vector3 w = at("Wheel");
    // The wheel is 200 px wide, so 100 px left of its centre is its rim, which gives full left
    // lock.
    script.At(Time::frameCount() + 1, [w](ScriptInput& s) { s.BeginTouch(1, Vector2{w.x - 100, w.y}); });
    Step(2);
    EXPECT_FLOAT_EQ(car()->steerInput, -1.0f);
    // Let go: the wheel glides back to the centre.
    script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.EndTouch(1); });
    // The glide takes time, hence a whole second instead of a few frames; the steering then has to
    // be at 0.
    Simulate(1.0f);
    EXPECT_FLOAT_EQ(car()->steerInput, 0.0f);
}

TEST_F(MobilePanel, AVehicleWithoutBoostHidesTheBoostButtonsInEveryScheme) {
    for (int scheme : {0, 1, 2, 3}) {
        SCOPED_TRACE(scheme);
        ASSERT_TRUE(Load(PanelScene()));
        Step();
        // Set after the load and its first frame, since starting the panel applies the stored
        // scheme and would overwrite it.
        CarPhysics::SetMobileController(scheme);
        Step(2);
        EXPECT_FALSE(shown("NOS"));
        if (scheme == 2) {
            EXPECT_FALSE(shown("NOSWheel"));
        }
    }
    // The joystick scheme shows the stick and steers with it.
    const Vector3 s = at("Stick");
    // The loop ends on scheme 3, so the stick is in use. It is 160 px wide, and 80 px right of its
    // centre is full deflection.
    script.At(Time::frameCount() + 1, [s](ScriptInput& in) { in.BeginTouch(1, Vector2{s.x + 80, s.y}); });
    Step(2);
    EXPECT_TRUE(shown("Stick"));
    EXPECT_FLOAT_EQ(car()->steerInput, 1.0f);
}

TEST_F(MobilePanel, AVehicleThatCannotBeControlledGetsNothingButItsBoostStillShows) {
    ASSERT_TRUE(Load(PanelScene(true, R"({ "canControl": false })")));
    Step(2);
    EXPECT_FALSE(shown("NOS"));
    Touch(1, "Gas");
    Touch(2, "Right");
    // Boost is switched on while the car still refuses control: the button's visibility follows
    // useNOS alone, whereas the input stays blocked.
    car()->useNOS = true;
    Step(2);
    EXPECT_FLOAT_EQ(car()->gasInput, 0.0f);
    EXPECT_FLOAT_EQ(car()->steerInput, 0.0f);
    EXPECT_TRUE(shown("NOS"));

    // Set before canControl is given back, so that no frame runs with both conditions met. Either
    // one alone must hold the gas at 0.
    car()->externallyControlled = true;
    car()->canControl = true;
    Step(2);
    EXPECT_FLOAT_EQ(car()->gasInput, 0.0f);
    car()->externallyControlled = false;
    // Finger 1 has been on Gas all along, so one frame without a block is enough for the full 1.
    Step();
    EXPECT_FLOAT_EQ(car()->gasInput, 1.0f);
}

TEST_F(MobilePanel, ControlSelectSwitchesAtOnceAndStoresNothing) {
    PlayerPrefs::SetInt("Controlvalue", 0);
    ASSERT_TRUE(Load(PanelScene()));
    Step();
    panel()->ControlSelect("Steering");
    // Checked without a step in between: the setting changes inside the call, while the controls
    // are looked at after the next frame.
    EXPECT_EQ(settings().mobileController, 2);
    panel()->ControlSelect("Sideways");  // not a choice: nothing changes
    EXPECT_EQ(settings().mobileController, 2);
    Step();
    EXPECT_TRUE(shown("Wheel"));
    // The default of -1 tells a stored 0 from a key that has gone missing.
    EXPECT_EQ(PlayerPrefs::GetInt("Controlvalue", -1), 0);
    EXPECT_EQ(panel()->Controls, 0);
    EXPECT_TRUE(HasLog("Mobile controller set to 2"));

    // The next start takes the stored scheme again.
    ASSERT_TRUE(Load(PanelScene()));
    Step();
    EXPECT_EQ(settings().mobileController, 0);
}

TEST_F(MobilePanel, OutsideTheMobileControllerTypeThePanelDoesNothing) {
    ASSERT_TRUE(Load(PanelScene(true, R"({ "useNOS": true })")));
    Step(2);
    CarPhysics::SceneManager::Get()->SetControllerType(CarPhysics::ControllerType::Keyboard);
    // The type change re-applies the visibility at once: every control hidden.
    EXPECT_FALSE(shown("Gas"));
    EXPECT_FALSE(shown("Left"));
    // A marker that neither an idle nor a fully pressed control would give, so the 0 below proves
    // that the value was overwritten.
    car()->gasInput = 0.25f;
    Step(2);
    EXPECT_FLOAT_EQ(car()->gasInput, 0.0f) << "the car reads its keys instead, none held";
    EXPECT_FALSE(shown("Right"));

    CarPhysics::SceneManager::Get()->SetControllerType(CarPhysics::ControllerType::Mobile);
    EXPECT_TRUE(shown("Gas"));
    EXPECT_TRUE(shown("NOS"));

    // A new active vehicle re-applies it too; losing the vehicle changes nothing.
    control("Gas")->SetActive(false);
    // Gas was hidden by hand just before, so it serves as a probe: it reappears when the
    // visibility is applied again and stays hidden when it is not.
    CarPhysics::SceneManager::Get()->SetActivePlayerVehicle(nullptr);
    EXPECT_FALSE(shown("Gas"));
    CarPhysics::SceneManager::Get()->SetActivePlayerVehicle(car());
    EXPECT_TRUE(shown("Gas"));

    // A disabled panel has left both events: a new type or vehicle changes nothing.
    panel()->setEnabled(false);
    // A listening panel would hide Gas on this change, so finding it still shown at the end means
    // that the event was not received.
    CarPhysics::SceneManager::Get()->SetControllerType(CarPhysics::ControllerType::Keyboard);
    CarPhysics::SceneManager::Get()->SetActivePlayerVehicle(nullptr);
    CarPhysics::SceneManager::Get()->SetActivePlayerVehicle(car());
    EXPECT_TRUE(shown("Gas"));
}

TEST_F(MobilePanel, AMissingControlTheSchemeNeedsIsOneErrorAndTheRestStillWorks) {
    ASSERT_TRUE(Load(PanelScene(false)));
    Touch(1, "Gas");
    Touch(2, "Right");
    // A second is many frames, so the count of one below also shows that the error is not repeated
    // each frame.
    Simulate(1.0f);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("leftButton", LogType::Error));
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
    EXPECT_FLOAT_EQ(car()->gasInput, 1.0f);
    // The missing left button counts as not pressed: 1 - 0 = 1.
    EXPECT_FLOAT_EQ(car()->steerInput, 1.0f);
}

TEST_F(MobilePanel, KeysPressTheOnScreenButtons) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
      { "name": "Car", "components": [ { "type": "CarPhysics.CarController" } ] },
      { "name": "UI", "components": [ { "type": "Canvas" }, { "type": "Ondrix_MobileButtons", "fields": {
          "gasButton": "UI/Gas", "leftButton": "UI/Left", "rightButton": "UI/Right" } } ],
        "children": [
          { "name": "Gas", "components": [ { "type": "RectLayout" }, { "type": "CarPhysics.UIButton", "fields": { "key": "up" } } ] },
          { "name": "Left", "components": [ { "type": "RectLayout" }, { "type": "CarPhysics.UIButton", "fields": { "key": "left" } } ] },
          { "name": "Right", "components": [ { "type": "RectLayout" }, { "type": "CarPhysics.UIButton", "fields": { "key": "right" } } ] } ] } ]})"))
        << (lastLoadError ? lastLoadError->ToString() : std::string());
    // No touch is made in this test, so the values can come only from the keys named in the
    // buttons' "key" fields. Right is not pressed, which gives 0 - 1 = -1 for the steering.
    script.At(Time::frameCount() + 1, [](ScriptInput& s) {
        s.Press(KeyCode::UpArrow);
        s.Press(KeyCode::LeftArrow);
    });
    Step(2);
    EXPECT_FLOAT_EQ(car()->gasInput, 1.0f);
    EXPECT_FLOAT_EQ(car()->steerInput, -1.0f);
}

}  // namespace
