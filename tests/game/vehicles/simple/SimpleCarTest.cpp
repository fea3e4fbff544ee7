// The simple cars as a player meets them: the entry zone's states on E and R, driving on the
// engine axes, windows, doors, lights, skid puffs and the tuning keys.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Graphic.h"
#include "game/vehicles/simple/SimpleCarTypes.h"
#include "game/vehicles/simple/cDriver0.h"
#include "game/vehicles/simple/cDriver1.h"
#include "game/vehicles/simple/vehicle_enterexit.h"
#include "tests/support/PhysicsFixture.h"
#include "tests/support/ScriptedKeys.h"

namespace {

using namespace engine;
using game::cDriver1;
using game::vehicle_enterexit;

std::string Wheels() {
    std::string out;
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const char* at[] = {"-0.8, 0.5, 1.3", "0.8, 0.5, 1.3", "-0.8, 0.5, -1.3", "0.8, 0.5, -1.3"};
    for (int i = 0; i < 4; ++i) {
        out += std::string(R"(,{"name": ")") + names[i] + R"(", "position": [)" + at[i] +
               R"(], "components": [{"type": "WheelCollider", "fields": {"radius": 0.35}}]})";
        out += std::string(R"(,{"name": "T)") + names[i] + R"("})";
    }
    return out;
}

/// A cDriver1 car ("Car"), its entry zone ("Zone", 4 m beside it, 6 x 3 x 6 m) with the exit
/// point 20 m away, a kinematic player box ("Player", 30 m away) and the "Enter" text.
std::string SceneWith(const std::string& ground, const std::string& driver, const std::string& extra) {
    const std::string drive = R"({"type": ")" + driver + R"(", "fields": {
        "centerOfMass": "Car/COM", "wheelFL": "Car/FL", "wheelFR": "Car/FR", "wheelRL": "Car/RL", "wheelRR": "Car/RR",
        "tireMeshFL": "Car/TFL", "tireMeshFR": "Car/TFR", "tireMeshRL": "Car/TRL", "tireMeshRR": "Car/TRR")" +
                              extra + "}}";
    return R"({"objects": [)" + ground + R"(,
      {"name": "Car", "position": [0, 0.3, 0], "components": [
         {"type": "Rigidbody", "fields": {"mass": 1000}},)" +
           drive + R"(],
       "children": [{"name": "COM", "position": [0, 0.3, 0]},
         {"name": "Body", "position": [0, 0.8, 0], "components": [{"type": "BoxCollider", "fields": {"size": [1.8, 0.7, 4]}}]},
         {"name": "Seat", "position": [-0.4, 1, 0]},
         {"name": "WinL", "position": [-0.9, 1.2, 0]}, {"name": "WinR", "position": [0.9, 1.2, 0]},
         {"name": "DoorL", "position": [-0.9, 0.8, 0.8]}, {"name": "DoorR", "position": [0.9, 0.8, 0.8]},
         {"name": "Wheel"},
         {"name": "Light0"}, {"name": "Light1", "active": false})" +
           Wheels() + R"(]},
      {"name": "Zone", "position": [-4, 1.5, 0], "components": [
         {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 3, 6]}},
         {"type": "AudioSource", "fields": {"playOnAwake": false}},
         {"type": "vehicle_enterexit", "fields": {"car": "Car", "seatPoint": "Car/Seat", "exitPoint": "ExitPoint",
            "soundsystem": ["Splash"], "guiEnter": "Enter"}}]},
      {"name": "ExitPoint", "position": [-20, 1, 0]},
      {"name": "Enter", "components": [{"type": "Text", "fields": {"text": "Press E"}}]},
      {"name": "Player", "tag": "Player", "position": [-30, 1, 0], "components": [
         {"type": "Rigidbody", "fields": {"isKinematic": true}},
         {"type": "BoxCollider", "fields": {"size": [0.6, 1.8, 0.6]}}]}
    ], "templates": [{"name": "Puff"}]})";
}

class SimpleCarTest : public testsupport::ScriptedKeys<testsupport::PhysicsFixture> {
protected:
    void SetUp() override {
        ScriptedKeys::SetUp();
        game::RegisterSimpleCarTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
        world->AddSystem(&audio);
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
    }
    void Load(const std::string& json) {
        ASSERT_TRUE(LoadScene(json)) << (lastLoadError ? lastLoadError->ToString() : std::string());
        player = Find("Player");
    }
    void PlacePlayer(const Vector3& at) {
        player->transform()->setPosition(at);
        Step(2);
    }
    static std::string Scene(const std::string& driver = "cDriver1", const std::string& extra = "") {
        return SceneWith(GroundJson(200.0f), driver, extra);
    }
    cDriver1* Driver() const { return Find("Car")->GetComponent<cDriver1>(); }
    vehicle_enterexit* Zone() const { return Find("Zone")->GetComponent<vehicle_enterexit>(); }
    bool EnterShown() const { return Find("Enter")->GetComponent<Text>()->enabled(); }
    WheelCollider* Wheel(const std::string& n) const {
        return Find("Car/" + n)->GetComponent<WheelCollider>();
    }

    AudioSystem audio;
    GameObject* player = nullptr;
};

TEST_F(SimpleCarTest, EnterAndExitFollowTheZoneAndTheKeys) {
    Load(Scene());
    Step(2);
    EXPECT_FALSE(EnterShown());

    // R while not seated and E away from the zone do nothing.
    Tap(KeyCode::R);
    Tap(KeyCode::E);
    EXPECT_EQ(Zone()->controlling, 0);
    EXPECT_FALSE(Driver()->canDrive);
    EXPECT_TRUE(player->activeSelf());

    PlacePlayer({-4.0f, 1.0f, 0.0f});
    EXPECT_TRUE(Zone()->isPlayerVisible);
    EXPECT_TRUE(EnterShown());

    Tap(KeyCode::E);
    EXPECT_EQ(Zone()->controlling, 1);
    EXPECT_TRUE(Driver()->canDrive);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(player->transform()->parent(), Find("Car/Seat")->transform());
    EXPECT_LT(Vector3::Distance(player->transform()->position(), Find("Car/Seat")->transform()->position()),
              1e-4f);
    EXPECT_FALSE(EnterShown());
    EXPECT_TRUE(Find("Zone")->GetComponent<AudioSource>()->isPlaying());

    // The car away from the zone (placed there; TestDriveExtras drives it away with the keys) does
    // not unseat the player.
    Find("Car")->transform()->setPosition({20.0f, 0.3f, 0.0f});
    Step(5);
    EXPECT_EQ(Zone()->controlling, 1);

    Tap(KeyCode::R);
    EXPECT_EQ(Zone()->controlling, 0);
    EXPECT_FALSE(Driver()->canDrive);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(player->transform()->parent(), nullptr);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), Find("ExitPoint")->transform()->position()),
              1e-4f);

    // The seated player was never seen leaving; at the exit point, far from the zone, E must
    // not seat it again.
    Tap(KeyCode::E);
    EXPECT_EQ(Zone()->controlling, 0);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(Driver()->canDrive);

    // Back beside the car it works again.
    PlacePlayer({-4.0f, 1.0f, 1.0f});
    Tap(KeyCode::E);
    EXPECT_EQ(Zone()->controlling, 1);
}

TEST_F(SimpleCarTest, EnterWithThePlayerGoneDoesNothing) {
    Load(Scene());
    PlacePlayer({-4.0f, 1.0f, 0.0f});
    ASSERT_TRUE(Zone()->isPlayerVisible);
    Object::Destroy(player);
    Step(1);
    Tap(KeyCode::E);
    EXPECT_EQ(Zone()->controlling, 0);
    EXPECT_FALSE(Driver()->canDrive);
    EXPECT_FALSE(HasLog("", LogType::Exception));
}

TEST_F(SimpleCarTest, DrivesOnTheEngineAxesWithTheSpeedCut) {
    Load(Scene());
    Step(25);
    Find("Car")->SendMessage("EnableDriving");
    Hold(KeyCode::UpArrow);
    Hold(KeyCode::RightArrow);
    Simulate(1.0f);
    // maxSpeed 0: every moving step cuts the throttle to a hundredth of the axis.
    EXPECT_GT(Driver()->speed, 0.0f);
    EXPECT_FLOAT_EQ(Driver()->throttleValue(), Input::GetAxis("Vertical") / 100.0f);
    for (const char* w : {"FL", "FR", "RL", "RR"}) EXPECT_FLOAT_EQ(Wheel(w)->motorTorque, 4.5f) << w;
    EXPECT_FLOAT_EQ(Wheel("FL")->steerAngle, 45.0f);
    EXPECT_FLOAT_EQ(Wheel("FR")->steerAngle, 45.0f);
    EXPECT_EQ(Wheel("RL")->steerAngle, 0.0f);

    // Switched off, the wheels keep what they were given last.
    Find("Car")->SendMessage("DisableDriving");
    Let(KeyCode::UpArrow);
    Let(KeyCode::RightArrow);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(Wheel("FL")->motorTorque, 4.5f);
    EXPECT_FLOAT_EQ(Wheel("FL")->steerAngle, 45.0f);
}

TEST_F(SimpleCarTest, PlainCarDrivesOnlyWhenTheSceneSaysSo) {
    for (bool canDrive : {false, true}) {
        SCOPED_TRACE(canDrive);
        Load(Scene("cDriver0",
                   std::string(R"(, "maxSpeed": 100, "canDrive": )") + (canDrive ? "true" : "false")));
        Hold(KeyCode::UpArrow);
        Simulate(1.0f);
        Let(KeyCode::UpArrow);
        Step(1);
        EXPECT_EQ(Wheel("RL")->motorTorque > 400.0f, canDrive);
        EXPECT_EQ(Find("Car")->GetComponent<Rigidbody>()->velocity().magnitude() > 0.5f, canDrive);
    }
}

TEST_F(SimpleCarTest, DoorSwingsOneStepPerFrame) {
    Load(Scene("cDriver1", R"(, "doorL": "Car/DoorL", "doorR": "Car/DoorR", "RDnegative": true)"));
    Step(1);
    Tap(KeyCode::N);  // two frames: the press frame and the release frame both move the door
    Tap(KeyCode::K);
    // The angle adds up in float steps of 45 / 100 degrees, exactly as the door moves.
    float expected = 0.0f;
    for (int i = 0; i < 4; ++i) expected += 0.45f;
    EXPECT_FLOAT_EQ(Driver()->doorAngleL(), expected);
    Step(96);
    // 100 float steps of 0.45 overshoot 45 by a hair, which ends the swing at frame 100.
    const float full = 45.000042f;
    EXPECT_EQ(Driver()->doorAngleL(), full);
    Step(10);
    EXPECT_EQ(Driver()->doorAngleL(), full);
    EXPECT_NEAR(Find("Car/DoorL")->transform()->localEulerAngles().y, full, 1e-2f);
    // The mirrored right door counts negative and turns the other way about its hinge.
    EXPECT_NEAR(Driver()->doorAngleR(), -45.0f, 0.01f);
    EXPECT_NEAR(Find("Car/DoorR")->transform()->localEulerAngles().y, 45.0f, 1e-2f);

    Tap(KeyCode::M);
    Step(110);
    EXPECT_LE(Driver()->doorAngleL(), 0.0f);
    EXPECT_GT(Driver()->doorAngleL(), -0.45f);
}

TEST_F(SimpleCarTest, WindowOpensFullyThenFreezesAndStops) {
    Load(Scene("cDriver1", R"(, "winL": "Car/WinL", "ydown": 0.5, "movesq": 100)"));
    Step(1);
    const Vector3 closed = Find("Car/WinL")->transform()->localPosition();
    Tap(KeyCode::X);
    Step(120);
    EXPECT_EQ(Driver()->windowStepL(), -100);
    EXPECT_NEAR(Find("Car/WinL")->transform()->localPosition().y, closed.y - 0.5f, 1e-4f);

    // Close for 10 frames, hold: frozen; a second hold within the second resumes; the stop
    // scheduled by the first hold ends the motion for good.
    Tap(KeyCode::C);
    Step(8);
    const int held = Driver()->windowStepL();
    EXPECT_EQ(held, -90);
    Tap(KeyCode::V);
    Step(10);
    EXPECT_EQ(Driver()->windowStepL(), held);  // keys are read before the pane moves
    Tap(KeyCode::V);
    Step(10);
    EXPECT_EQ(Driver()->windowStepL(), held + 12);
    Simulate(1.0f);
    const int stopped = Driver()->windowStepL();
    EXPECT_LT(stopped, 0);
    Step(20);
    EXPECT_EQ(Driver()->windowStepL(), stopped);
}

TEST_F(SimpleCarTest, LightsReadoutAndTuningKeys) {
    Load(Scene("cDriver1", R"(, "rLight0": "Car/Light0", "rLight1": "Car/Light1", "guiSteerAngle": "Enter",
                              "steeringjoint": "Car/Wheel")"));
    Step(25);
    Find("Car")->SendMessage("EnableDriving");
    Hold(KeyCode::DownArrow);
    Hold(KeyCode::LeftArrow);
    Simulate(1.0f);
    EXPECT_TRUE(Find("Car/Light1") != nullptr);
    EXPECT_FALSE(Find("Car/Light0"));  // inactive: reversing
    EXPECT_EQ(Find("Enter")->GetComponent<Text>()->text, ":: -45");
    EXPECT_NEAR(Find("Car/Wheel")->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    Let(KeyCode::DownArrow);
    Simulate(0.5f);                              // the axis glides back to 0 first
    EXPECT_TRUE(Find("Car/Light0") != nullptr);  // rolling and not reversing: normal lights
    EXPECT_FALSE(Find("Car/Light1"));

    Tap(KeyCode::O);
    EXPECT_TRUE(HasLog("wfapd: 0.1"));
    for (const char* w : {"FL", "FR", "RL", "RR"}) EXPECT_FLOAT_EQ(Wheel(w)->forceAppPointDistance, 0.1f);
    Tap(KeyCode::P);
    EXPECT_FLOAT_EQ(Wheel("FL")->forceAppPointDistance, 0.0f);
}

TEST_F(SimpleCarTest, SkidPuffsGoAgainAfterTheirLifetime) {
    Load(Scene("cDriver1", R"(, "slipprefab": "@Puff")"));
    Step(25);
    auto puffs = [this] {
        int n = 0;
        for (GameObject* o : world->objects())
            if (o->name() == "Puff(Clone)" && !o->isDestroyPending()) ++n;
        return n;
    };
    auto* body = Find("Car")->GetComponent<Rigidbody>();
    for (int i = 0; i < 100; ++i) {  // a long sideways slide at 36 km/h
        body->setVelocity({10.0f, body->velocity().y, 0.0f});
        Step(1);
    }
    EXPECT_GT(puffs(), 0);
    EXPECT_LE(puffs(), 2 * 76);  // two wheels, at most 1.5 s of steps (and a frame of slack)
    body->setVelocity(Vector3::zero());
    body->angularVelocity();
    Simulate(3.0f);
    EXPECT_EQ(puffs(), 0);
}

}  // namespace
