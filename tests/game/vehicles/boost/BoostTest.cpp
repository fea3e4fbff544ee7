// Boost pads and the nitro key pushing bodies; the boosted sample car's pedal, speed cap, gears
// and wheel effects, driven through its on-screen axes.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/boost/Boost.h"
#include "game/vehicles/boost/BoostTypes.h"
#include "game/vehicles/boost/CarController.h"
#include "game/vehicles/boost/VehicleNitro.h"
#include "packages/car_samples/WheelEffects.h"
#include "packages/sample_input/OnScreenInput.h"
#include "tests/support/PhysicsFixture.h"

namespace {

using namespace engine;
using KorvaStandardAssets::Vehicles::Car::CarController;
using KorvaStandardAssets::Vehicles::Car::WheelEffects;
using SampleInput::OnScreenInput;

// Miles per hour in one metre per second; dividing by it turns mph into the m/s that Rigidbody
// uses.
constexpr float kMph = 2.23693629f;

std::string Num(float v) { return std::to_string(v); }

/// A floating box with `components` (",{...}"), gravity off, so only pushes change its speed.
std::string FloatingBody(const std::string& components, const std::string& tag = "Untagged") {
    return R"({"name": "Car", "tag": ")" + tag + R"(", "position": [0, 5, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 1000, "useGravity": false}},
        {"type": "BoxCollider", "fields": {"size": [1.8, 1, 4]}})" +
           components + "]}";
}

// The pad sits at height 5 like the floating body, so with z at 0 the two overlap from the start
// and the body need not move to enter it.
std::string Pad(const std::string& tag, float z = 0.0f) {
    return R"({"name": "Pad", "tag": ")" + tag + R"(", "position": [0, 5, )" + Num(z) +
           R"(], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 2]}}]})";
}

/// The sample car on four wheels with their effects; `fields` are extra controller settings.
std::string SampleCar(const std::string& fields, float y = 0.3f, bool gravity = true) {
    // The wheels are built in the order FL, FR, RL, RR, the same order in which the controller's
    // two lists name them below. Index i must mean the same wheel in `names`, `xs` and `zs`.
    std::string wheels;
    const char* names[] = {"FL", "FR", "RL", "RR"};
    const float xs[] = {-0.8f, 0.8f, -0.8f, 0.8f};
    const float zs[] = {1.3f, 1.3f, -1.3f, -1.3f};
    for (int i = 0; i < 4; ++i) {
        // The first wheel takes no comma because the text before the list already ends in one.
        // Sound and smoke do not start by themselves, so whatever plays later was started by the
        // car's code.
        wheels += std::string(i ? "," : "") + R"({"name": ")" + names[i] + R"(", "position": [)" +
                  Num(xs[i]) + ", 0.5, " + Num(zs[i]) + R"(], "components": [
            {"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.3}},
            {"type": "AudioSource", "fields": {"playOnAwake": false}},
            {"type": "WheelEffects"}],
          "children": [{"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": false}}]}]})";
    }
    // `fields` is pasted in after the last setting, so it must be empty or begin with a comma. It
    // may name a setting already written here: the skid test repeats "m_SlipLimit" and relies on
    // the later value taking effect.
    return R"({"name": "Car", "position": [0, )" + Num(y) + R"(, 0], "components": [
        {"type": "Rigidbody", "fields": {"mass": 1000, "useGravity": )" +
           (gravity ? "true" : "false") + R"(}},
        {"type": "KorvaStandardAssets.Vehicles.Car.CarController", "fields": {
          "m_WheelColliders": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"],
          "m_WheelEffects": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"],
          "m_FullTorqueOverAllWheels": 2000, "m_ReverseTorque": 300, "m_BrakeTorque": 5000,
          "m_MaximumSteerAngle": 25, "m_SlipLimit": 0.3)" +
           fields + R"(}},
        {"type": "KorvaStandardAssets.Vehicles.Car.CarUserControl"}],
      "children": [{"name": "Body", "position": [0, 0.8, 0], "components": [
          {"type": "BoxCollider", "fields": {"size": [1.8, 0.7, 4]}}]}, )" +
           wheels + "]}";
}

// Scenes are JSON text that names components by type, so the types are registered in SetUp before
// a test loads anything. The input system and the audio system work on members of this fixture
// through plain pointers, so these members must stay alive for as long as the world uses them.
class BoostTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterBoostTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
        world->AddSystem(&audio);
    }
    // The assertion leaves only this helper, not the calling test. After a failed load the test
    // goes on, and the load error is the first message to look at.
    void Load(const std::string& objects) {
        ASSERT_TRUE(LoadScene(R"({"objects": [)" + objects + "]}"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    // These look the object up on each call, because several tests load a new scene for every
    // case. A pointer kept from before a Load must not be used after it.
    Rigidbody* Body() const { return Find("Car")->GetComponent<Rigidbody>(); }
    CarController* Car() const { return Find("Car")->GetComponent<CarController>(); }
    WheelCollider* Wheel(const std::string& name) const {
        return Find("Car/" + name)->GetComponent<WheelCollider>();
    }
    // A press of one frame: the key goes down in the next frame and up in the one after, so each
    // call uses up two steps. Code that reacts to the key going down sees it once.
    void Press(KeyCode key) {
        script.At(Time::frameCount() + 1, [key](ScriptInput& s) { s.Press(key); });
        Step(1);
        script.At(Time::frameCount() + 1, [key](ScriptInput& s) { s.Release(key); });
        Step(1);
    }

    ScriptInput script;
    AudioSystem audio;
};

// A gain of 3 m/s within one step of 0.02 s equals an acceleration of 150 m/s², and the stronger
// pads reach 200, 250 and 300. Tags are compared with their case, so "boost" pushes nothing here,
// while the Boost component in the next test wants exactly that spelling.
TEST_F(BoostTest, EachPadTagGivesItsPushOnceOnEntry) {
    struct Case {
        const char* tag;
        float gain;  // m/s after entering, at 0.02 s steps
    };
    const Case cases[] = {{"Boost", 3.0f},   {"Boost 1", 4.0f}, {"Boost 2", 5.0f},
                          {"Boost 3", 6.0f}, {"boost", 0.0f},   {"Untagged", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Downforce is switched off and the body has no gravity, so the pad's push is the only
        // thing that can change the speed.
        Load(
            FloatingBody(
                R"(,{"type": "KorvaStandardAssets.Vehicles.Car.CarController", "fields": {"m_Downforce": 0}})") +
            "," + Pad(c.tag));
        Step(5);  // inside the pad from the first step: one entry, however long it stays
        // A push repeated on each of the five steps would show 15 instead of 3 for the first pad.
        EXPECT_NEAR(Body()->velocity().z, c.gain, 1e-4f);
        EXPECT_NEAR(Body()->velocity().x, 0.0f, 1e-5f);
    }
}

// The gain is boostVel times one step: 100 * 0.02 = 2 m/s. The message depends on the tag alone,
// so a boostVel of 0 still logs but does not push.
TEST_F(BoostTest, BoostComponentLogsAndPushesOnlyOnLowerCaseBoost) {
    struct Case {
        const char* tag;
        float boostVel;
        float gain;
        bool logged;
    };
    const Case cases[] = {
        {"boost", 100.0f, 2.0f, true}, {"boost", 0.0f, 0.0f, true}, {"Boost", 100.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + Num(c.boostVel));
        // Without this the last case, which expects no message, would find the one logged by the
        // cases before it.
        ClearLogs();
        Load(FloatingBody(R"(,{"type": "Boost", "fields": {"boostVel": )" + Num(c.boostVel) + "}}") + "," +
             Pad(c.tag));
        Step(5);
        EXPECT_NEAR(Body()->velocity().z, c.gain, 1e-4f);
        EXPECT_EQ(HasLog("Booossssssssssssstttttttttttttt"), c.logged);
    }
}

// The limit is checked before the push and does not clamp the result. At 49 m/s the press is
// allowed and adds 10, which gives 59; at 59 the next press is refused.
TEST_F(BoostTest, ImpulseNitroAddsOnePressBelowTheLimitOnly) {
    Load(FloatingBody(R"(,{"type": "VehicleNitro", "fields": {"mode": 1}})"));
    Body()->setVelocity({0.0f, 0.0f, 49.0f});
    Step(1);
    Press(KeyCode::N);
    EXPECT_NEAR(Body()->velocity().z, 59.0f, 1e-3f);
    Press(KeyCode::N);
    EXPECT_NEAR(Body()->velocity().z, 59.0f, 1e-3f);
}

// Each step adds 0.2 m/s while the speed is below maxVelocity. From 2.8 one more push is allowed
// and gives 3.0, where it ends. The limit of 2.9 lies between two such values, so float rounding
// cannot decide which push is the last.
TEST_F(BoostTest, AccelerationNitroPushesWhileHeldUpToTheLimit) {
    Load(FloatingBody(R"(,{"type": "VehicleNitro", "fields": {"maxVelocity": 2.9}})"));
    // Unlike Press, this schedules no release, so the key stays down through all the following
    // steps.
    script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Press(KeyCode::N); });
    Step(10);  // 10 steps held: 0.2 m/s each
    EXPECT_NEAR(Body()->velocity().z, 2.0f, 1e-3f);
    Step(50);
    EXPECT_NEAR(Body()->velocity().z, 3.0f, 1e-3f);  // the push that passes the limit is the last
    script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Release(KeyCode::N); });
    // With no gravity and nothing to touch, the speed must stay where the last push left it.
    Step(5);
    EXPECT_NEAR(Body()->velocity().z, 3.0f, 1e-3f);
}

// Footbrake from the axis "Vert" at -1: brake above 5 mph rolling forward, reverse otherwise.
TEST_F(BoostTest, OnePedalBrakesForwardAndReversesSlowOrBackward) {
    // With the pedal fully down the braking torque is the whole m_BrakeTorque, 5000, and reversing
    // gives minus m_ReverseTorque, -300, on every wheel. The 60 degree case still moves forward at
    // 10 mph, which is above the 5 mph limit, yet it reverses: the angle between the velocity and
    // the nose counts as well as the speed.
    struct Case {
        const char* what;
        Vector3 velocity;  // m/s
        float brake;
        float motor;
    };
    const Case cases[] = {
        {"20 mph forward", {0.0f, 0.0f, 20.0f / kMph}, 5000.0f, 0.0f},
        {"3 mph forward", {0.0f, 0.0f, 3.0f / kMph}, 0.0f, -300.0f},
        {"20 mph at 60 degrees", {20.0f / kMph * 0.866f, 0.0f, 20.0f / kMph * 0.5f}, 0.0f, -300.0f},
        {"10 m/s backward", {0.0f, 0.0f, -10.0f}, 0.0f, -300.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(GroundJson() + "," + SampleCar(""));
        // 25 steps are half a second. The velocity is set only afterwards, so that the drop onto
        // the wheels does not disturb it.
        Step(25);  // settle on the wheels
        OnScreenInput::SetAxis("Vert", -1.0f);
        Body()->setVelocity(c.velocity);
        Step(1);
        for (const char* w : {"FL", "FR", "RL", "RR"}) {
            EXPECT_FLOAT_EQ(Wheel(w)->brakeTorque, c.brake) << w;
            EXPECT_FLOAT_EQ(Wheel(w)->motorTorque, c.motor) << w;
        }
        // The axes are static and outlive the scene. One left at -1 would press the pedal in the
        // next case while its car is still settling.
        OnScreenInput::SetAxis("Vert", 0.0f);
    }
}

// A car braked at speed that slows below 5 mph with the pedal up must not stay braked, and a
// handbrake let go frees the rear wheels.
TEST_F(BoostTest, TorquesNotSetThisStepAreCleared) {
    // Drive type 1 drives the rear wheels only, which the last part of this test depends on.
    Load(GroundJson() + "," + SampleCar(R"(, "m_CarDriveType": 1)"));
    Step(25);
    OnScreenInput::SetAxis("Vert", -1.0f);
    Body()->setVelocity({0.0f, 0.0f, 10.0f});
    Step(1);
    ASSERT_FLOAT_EQ(Wheel("FL")->brakeTorque, 5000.0f);
    OnScreenInput::SetAxis("Vert", 0.0f);
    // 1 m/s is about 2.2 mph, below the 5 mph at which braking starts. Neither the brake nor the
    // motor is set in this step, so a torque still present would be left over from the step
    // before.
    Body()->setVelocity({0.0f, 0.0f, 1.0f});
    Step(1);
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        EXPECT_EQ(Wheel(w)->brakeTorque, 0.0f) << w;
        EXPECT_EQ(Wheel(w)->motorTorque, 0.0f) << w;
    }

    // Called directly, with the handbrake as the last argument, so the torques can be read before
    // any step runs. In the step that follows, the car's own input calls for no handbrake, and the
    // rear brakes must be released.
    Car()->Move(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Wheel("RL")->brakeTorque,
              std::numeric_limits<float>::max());  // the handbrake: the largest float
    EXPECT_EQ(Wheel("FL")->brakeTorque, 0.0f);
    Step(1);
    EXPECT_EQ(Wheel("RL")->brakeTorque, 0.0f);

    // Rear-wheel drive: the front pair never gets motor torque.
    OnScreenInput::SetAxis("Vert", 1.0f);
    Step(2);
    EXPECT_EQ(Wheel("FL")->motorTorque, 0.0f);
    EXPECT_GT(Wheel("RL")->motorTorque, 0.0f);
    OnScreenInput::SetAxis("Vert", 0.0f);
}

TEST_F(BoostTest, SpeedCapUsesTheSpeedTypeUnit) {
    struct Case {
        const char* fields;
        float start;  // m/s
        float capped;
    };
    const Case cases[] = {
        {R"(, "m_SpeedType": 1, "m_Topspeed": 200)", 70.0f, 200.0f / 3.6f},
        {R"(, "m_SpeedType": 0, "m_Topspeed": 100)", 70.0f, 100.0f / kMph},
        {R"(, "m_SpeedType": 1, "m_Topspeed": 200)", 50.0f, 50.0f},
        {R"(, "m_SpeedType": 7, "m_Topspeed": 10)", 70.0f, 70.0f},  // an unknown unit caps nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Load(SampleCar(std::string(c.fields) + R"(, "m_Downforce": 0)", 20.0f, false));  // in the air
        Body()->setVelocity({0.0f, 0.0f, c.start});
        Step(1);
        EXPECT_NEAR(Body()->velocity().magnitude(), c.capped, 0.01f);
        // The reading does not follow m_SpeedType: the car capped at 200 km/h must show about
        // 124.3.
        EXPECT_NEAR(Car()->CurrentSpeed(), c.capped * kMph, 0.02f);  // always mph
    }
}

// The gear moves by at most one per step, however far the speed is from it. At 0.45 of the top
// speed the car belongs in gear 2 and needs two steps to get there; at 0.05 it belongs in gear 0
// and goes back through 1.
TEST_F(BoostTest, GearsClimbOnePerStep) {
    Load(SampleCar(R"(, "m_Downforce": 0)", 20.0f, false));
    // 0.45 * 200 mph is 90 mph, or about 40.2 m/s. The scene sets no m_Topspeed, so the 200 here
    // must match the controller's default.
    Body()->setVelocity({0.0f, 0.0f, 0.45f * 200.0f / kMph});  // 0.45 of the top speed
    ASSERT_EQ(Car()->gearNum(), 0);
    Step(1);
    EXPECT_EQ(Car()->gearNum(), 1);
    Step(1);
    EXPECT_EQ(Car()->gearNum(), 2);
    // More steps at the same speed must not shift further.
    Step(5);
    EXPECT_EQ(Car()->gearNum(), 2);
    EXPECT_GT(Car()->Revs, 0.0f);
    Body()->setVelocity({0.0f, 0.0f, 0.05f * 200.0f / kMph});
    Step(1);
    EXPECT_EQ(Car()->gearNum(), 1);
    Step(1);
    EXPECT_EQ(Car()->gearNum(), 0);
}

TEST_F(BoostTest, SkiddingWheelsSmokeAndOneSkidSoundPlays) {
    // A slip limit of 0 counts every grounded wheel as skidding.
    Load(GroundJson() + "," + SampleCar(R"(, "m_SlipLimit": 0)"));
    Step(10);
    // Every wheel smokes, but the sound is shared: a wheel starts its own only if no other is
    // playing. The test counts the sounds because which wheel has it does not matter.
    int playing = 0;
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        auto* fx = Find(std::string("Car/") + w)->GetComponent<WheelEffects>();
        EXPECT_TRUE(fx->skidding()) << w;
        EXPECT_TRUE(fx->tyreSmoke->isPlaying()) << w;
        playing += fx->PlayingAudio() ? 1 : 0;
    }
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(Car()->AnySkidSoundPlaying());

    // Grip again: sound stopped, trail ended, the smoke dies out by itself.
    Car()->m_SlipLimit = 100.0f;
    // 0.3 s and not a single step: skidding and sound end at once, but smoke already in the air
    // needs time to fade before the particle system stops playing.
    Simulate(0.3f);
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        auto* fx = Find(std::string("Car/") + w)->GetComponent<WheelEffects>();
        EXPECT_FALSE(fx->skidding()) << w;
        EXPECT_FALSE(fx->PlayingAudio()) << w;
        EXPECT_FALSE(fx->tyreSmoke->isPlaying()) << w;
    }
}

// The car turned 5 degrees between two steps: with all four wheels down the steer helper turns
// the velocity after the nose; with one wheel off the ground it leaves the velocity alone.
TEST_F(BoostTest, SteerHelperTurnsTheVelocityOnlyWithAllWheelsDown) {
    struct Case {
        const char* what;
        float helper;
        bool wheelUp;
    };
    const Case cases[] = {{"no helper", 0.0f, false}, {"helper", 1.0f, false}, {"helper, FL up", 1.0f, true}};
    float turned[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The ground is made larger so that the car is still on it after settling and then moving
        // at 10 m/s.
        Load(GroundJson(200.0f) + "," + SampleCar(R"(, "m_SteerHelper": )" + Num(c.helper)));
        Step(25);  // settle on the wheels
        // This lifts the wheel about 2 m above the ground, far beyond the 0.65 m that its radius
        // and suspension travel can reach, so it cannot touch down.
        if (c.wheelUp) Find("Car/FL")->transform()->setLocalPosition({-0.8f, 2.0f, 1.3f});
        Body()->setVelocity({0.0f, 0.0f, 10.0f});
        // This step gives the helper the old heading to compare with. The car is then turned by
        // hand, and the next step sees a change of 5 degrees.
        Step(1);
        Find("Car")->transform()->setRotation(Quaternion::Euler(0.0f, 5.0f, 0.0f));
        Step(1);
        const Vector3 v = Body()->velocity();
        // The heading of the velocity in degrees, 0 along z and positive towards x, the same
        // direction in which the car was turned.
        turned[i] = std::atan2(v.x, v.z) * 57.29578f;
    }
    // Measured against the run without the helper, because the tyres alone already bend the path a
    // little. What remains is the helper's share, about the full 5 degrees at strength 1.
    EXPECT_NEAR(turned[1] - turned[0], 5.0f, 1.5f) << "the helper follows the nose";
    EXPECT_NEAR(turned[2], turned[0], 1.0f) << "a wheel in the air: no help this step";
}

// The input component is there without a CarController to drive. A pressed pedal must then neither
// crash nor move the body, which has no gravity, so its speed stays exactly 0.
TEST_F(BoostTest, InputWithoutItsControllerDoesNothing) {
    Load(FloatingBody(R"(,{"type": "KorvaStandardAssets.Vehicles.Car.CarUserControl"})"));
    OnScreenInput::SetAxis("Vert", 1.0f);
    Step(5);
    EXPECT_EQ(Body()->velocity().magnitude(), 0.0f);
    OnScreenInput::SetAxis("Vert", 0.0f);
}

TEST_F(BoostTest, DrivesForwardOnTheVertAxis) {
    Load(GroundJson(200.0f) + "," + SampleCar(""));
    Step(25);
    OnScreenInput::SetAxis("Vert", 1.0f);
    OnScreenInput::SetAxis("Horiz", 1.0f);
    Simulate(2.0f);
    // The length of the velocity is checked and not its z part, since at full steering the car
    // soon stops heading along z.
    EXPECT_GT(Body()->velocity().magnitude(), 3.0f);
    // The angle is the axis value times m_MaximumSteerAngle: 1 * 25.
    EXPECT_FLOAT_EQ(Car()->CurrentSteerAngle(), 25.0f);
    EXPECT_FLOAT_EQ(Wheel("FL")->steerAngle, 25.0f);
    EXPECT_FLOAT_EQ(Car()->AccelInput, 1.0f);
    OnScreenInput::SetAxis("Vert", 0.0f);
    OnScreenInput::SetAxis("Horiz", 0.0f);
}

}  // namespace
