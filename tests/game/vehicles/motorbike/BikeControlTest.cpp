// BikeControl's gearbox, engine rpm, drive, brakes, steering and wheel spin, driven through
// physics steps of a loaded bike on a street.
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/vehicles/motorbike/BikeTestSupport.h"

namespace biketest {
namespace {

constexpr const char* kManual = R"(, "automaticGear": false)";
constexpr const char* kTouch = R"(, "controlMode": 2, "activeControl": true)";

struct Gear {
    int gear;
    bool neutral;
    bool operator==(const Gear& o) const { return gear == o.gear && neutral == o.neutral; }
};
std::ostream& operator<<(std::ostream& os, const Gear& g) { return os << (g.neutral ? "N" : "") << g.gear; }

class BikeGearboxTest : public BikeTest {
protected:
    Gear Now() const { return {bike->currentGear, bike->NeutralGear}; }
    /// Lets the hold-off of any earlier shift run out.
    void Wait() { Simulate(1.1f); }
};

TEST_F(BikeGearboxTest, ManualGearboxRunsReverseNeutralFirstAndBack) {
    Load("", kManual);
    EXPECT_EQ(Now(), (Gear{0, true})) << "a manual bike starts in neutral";
    Wait();
    bike->ShiftDown();
    EXPECT_EQ(Now(), (Gear{0, false})) << "neutral -> reverse";
    Wait();
    bike->ShiftDown();
    EXPECT_EQ(Now(), (Gear{0, false})) << "down in reverse does nothing";
    Wait();
    bike->ShiftUp();
    EXPECT_EQ(Now(), (Gear{0, true})) << "reverse -> neutral, the gear stays 0";
    Wait();
    bike->ShiftUp();
    EXPECT_EQ(Now(), (Gear{1, false})) << "neutral -> 1";
    Wait();
    bike->ShiftUp();
    EXPECT_EQ(Now(), (Gear{2, false}));
    Wait();
    bike->ShiftDown();
    Wait();
    EXPECT_EQ(Now(), (Gear{1, false}));
    bike->ShiftDown();
    EXPECT_EQ(Now(), (Gear{0, true})) << "1 -> neutral";
    Wait();
    bike->ShiftDown();
    EXPECT_EQ(Now(), (Gear{0, false})) << "neutral -> reverse";
}

TEST_F(BikeGearboxTest, TopGearUpDoesNothingAndPlaysNoSound) {
    Load("", kManual);
    bike->currentGear = 5;
    bike->NeutralGear = false;
    Wait();
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 5);
    EXPECT_FALSE(Sound("Gear")->isPlaying());
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 4);
    EXPECT_TRUE(Sound("Gear")->isPlaying());
}

TEST_F(BikeGearboxTest, HoldOffAfterUpIsOneSecondAfterDownATenth) {
    Load("", kManual);  // the bike takes no input
    bike->currentGear = 1;
    bike->NeutralGear = false;
    bike->ShiftUp();
    ASSERT_EQ(bike->currentGear, 2);
    Simulate(0.9f);
    bike->ShiftDown();
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 2) << "both directions held off 0.9 s after an up-shift";
    Simulate(0.14f);
    bike->ShiftUp();
    EXPECT_EQ(bike->currentGear, 3) << "free again after 1 s";
    Wait();
    bike->ShiftDown();
    ASSERT_EQ(bike->currentGear, 2);
    Step(4);  // 0.08 s
    bike->ShiftUp();
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 2) << "both directions held off 0.08 s after a down-shift";
    Step(2);
    bike->ShiftDown();
    EXPECT_EQ(bike->currentGear, 1) << "free again after 0.1 s";
}

// Automatic gearbox: back throttle in gear 1 shifts down only below speed 1, and the rule, once
// its condition holds, keeps the later rules from being tried in that step.
TEST_F(BikeGearboxTest, AutomaticBackThrottleInFirstShiftsDownOnlyWhenSlow) {
    struct Case {
        float speed;
        int gearAfter;
    };
    for (const Case c : {Case{0.5f, 0}, Case{3.0f, 1}}) {
        SCOPED_TRACE(c.speed);
        Load(std::string(kTouch) + R"(, "accelBack": -1)");
        Simulate(0.5f);
        bike->currentGear = 1;
        bike->motorRPM = 100.0f;  // below shiftDownRPM: rule 4 would shift if it were tried
        SetSpeed(c.speed);
        Step(1);
        EXPECT_EQ(bike->currentGear, c.gearAfter);
    }
}

TEST_F(BikeGearboxTest, AutomaticForwardThrottleFromReverseShiftsAtOnce) {
    Load(std::string(kTouch) + R"(, "accelFwd": 1)");
    EXPECT_EQ(bike->currentGear, 0);
    EXPECT_FALSE(bike->NeutralGear) << "an automatic bike clears neutral at creation";
    Step(1);
    EXPECT_EQ(bike->currentGear, 1);
}

// In gear 0 with Backward set the back throttle is turned around below speed -10 x gears[0].
TEST_F(BikeTest, ReverseThrottleTurnsAroundBelowTheSpeedEdge) {
    struct Case {
        float speed;
        float throttle;
    };
    for (const Case c : {Case{99.0f, 1.0f}, Case{100.0f, -1.0f}}) {
        SCOPED_TRACE(c.speed);
        Load(std::string(kTouch) + R"(, "accelBack": -1)");
        Step(1);  // standing: Backward set
        ASSERT_TRUE(bike->Backward);
        ASSERT_EQ(bike->currentGear, 0);
        SetSpeed(c.speed);
        Step(1);
        ASSERT_GE(bike->speed, c.speed);
        ASSERT_NEAR(bike->speed, c.speed, 1e-3f);
        EXPECT_FLOAT_EQ(bike->throttle(), c.throttle);
        EXPECT_TRUE(bike->Backward);
    }
}

// motorRPM := 0.95 x old + 0.05 x |rpm x ratio|, 5200 when above 5500; the band of 250 rpm picks
// the torque factor, the last one from 5250 up. At rest the rear wheel adds nothing.
TEST_F(BikeTest, EngineRpmFallsCutsBackAndPicksItsTorqueBand) {
    struct Case {
        float before;
        float after;
        float factor;  // torque factor of the band the new rpm falls in
    };
    const std::vector<Case> cases = {
        {5800.0f, 5200.0f, 0.1f},           // 5510 > 5500: cut back to 5200, band 20
        {5700.0f, 5415.0f, 0.05f},          // falls, band 21
        {5300.0f / 0.95f, 5300.0f, 0.05f},  // band 21 from 5250
        {5240.0f / 0.95f, 5240.0f, 0.1f},   // band 20
        {1000.0f, 950.0f, 0.75f},           // band 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Load(std::string(kTouch) + R"(, "accelFwd": 1)");
        Simulate(0.5f);
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
        Simulate(0.5f);
        bike->accelFwd = 0.0f;
        Simulate(0.5f);  // the wheel stops, the motor sum dies away
        bike->currentGear = 1;
        Rear().motorTorque = 0.0f;
        bike->motorRPM = c.before;
        bike->accelFwd = 1.0f;
        Step(1);
        EXPECT_NEAR(bike->motorRPM, c.after, 0.05f * std::abs(Rear().rpm() * 9.0f) + 0.5f);
        EXPECT_NEAR(Rear().motorTorque, 120.0f * 9.0f * c.factor, 1e-3f) << "bikePower x ratio x factor";
    }
}

TEST_F(BikeTest, TopSpeedCutsTheDriveAndBrakesTheRearWheel) {
    struct Case {
        float speed;
        bool drives;
    };
    for (const Case c : {Case{219.0f, true}, Case{220.0f, false}}) {
        SCOPED_TRACE(c.speed);
        Load(std::string(kTouch) + R"(, "accelFwd": 1)");
        Simulate(0.5f);
        bike->currentGear = 1;
        Rear().motorTorque = 0.0f;
        SetSpeed(c.speed);
        Step(1);
        if (c.drives) {
            EXPECT_GT(Rear().motorTorque, 0.0f);
            EXPECT_EQ(Rear().brakeTorque, 0.0f);
        } else {
            EXPECT_EQ(Rear().motorTorque, 0.0f);
            EXPECT_EQ(Rear().brakeTorque, 2000.0f);
        }
    }
}

// steer angle = steer x maxSteer / Clamp(speed / maxSteerAngle, 1, maxSteerAngle).
TEST_F(BikeTest, SteeringLockShrinksWithSpeed) {
    struct Case {
        float speed;
        float angle;
    };
    for (const Case c : {Case{20.0f, 30.0f}, Case{60.0f, 15.0f}, Case{2000.0f, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        Load(std::string(kTouch) + R"(, "steerAmount": 1, "steer": 1)");
        SetSpeed(c.speed);
        Step(1);
        EXPECT_NEAR(Front().steerAngle, c.angle, 1e-3f);
        EXPECT_EQ(Rear().steerAngle, 0.0f);
    }
}

TEST_F(BikeTest, ZeroSteerLockSteersNothingAndMakesNoNaN) {
    Load(std::string(kTouch) + R"(, "steerAmount": 1)", R"(, "maxSteerAngle": 0)");
    Simulate(0.5f);
    EXPECT_EQ(Front().steerAngle, 0.0f);
    EXPECT_TRUE(std::isfinite(bike->steer2));
    EXPECT_TRUE(HasLog("maxSteerAngle is not above 0", LogType::Warning));
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

// The slip factor starts at 0 and moves once per wheel; the rear friction is stiffness / it.
TEST_F(BikeTest, SlipFactorStepsAndTheRearFrictionFollowsIt) {
    Load();  // no input: both wheels take the non-braking step
    Step(1);
    const float first = 0.02f + (1.0f - 0.02f) * 0.02f;
    EXPECT_NEAR(bike->slipFactor(), first, 1e-6f);
    EXPECT_NEAR(Rear().forwardFriction.stiffness, 1.0f / first, 1e-3f);
    EXPECT_NEAR(Rear().sidewaysFriction.stiffness, 1.0f / first, 1e-3f);
    EXPECT_EQ(Front().forwardFriction.stiffness, 1.0f) << "only the rear wheel";
    EXPECT_EQ(Rear().brakeTorque, 3000.0f) << "no throttle: the idle brake";
}

TEST_F(BikeTest, BrakeWithForwardThrottleDrawsTheSlipTowardSlipBrake) {
    Load(std::string(kTouch) + R"(, "accelFwd": 1, "brake": true)");
    Simulate(0.2f);
    const float before = bike->slipFactor();
    Step(1);
    // Only the rear brakes: Lerp(s, 3, 0.01); the front keeps its earlier brake torque.
    EXPECT_NEAR(bike->slipFactor(), before + (3.0f - before) * 0.01f, 1e-5f);
    EXPECT_EQ(Rear().brakeTorque, 8000.0f);
    EXPECT_EQ(Rear().motorTorque, 0.0f);
    Simulate(10.0f);
    EXPECT_GT(bike->slipFactor(), 2.5f);
    EXPECT_NEAR(Rear().forwardFriction.stiffness, 1.0f / bike->slipFactor(), 1e-4f);
}

// spinAngle += dt x rpm x 360 / 60 per step: 60 rpm is 360 degrees per second.
TEST_F(BikeTest, WheelModelsSpinWithTheColliderRpm) {
    Load(std::string(kTouch) + R"(, "accelFwd": 1)");
    Simulate(1.0f);
    for (int i = 0; i < 5; ++i) {
        const float rpm = Rear().rpm();
        const float before = bike->wheelComponents()[1].spinAngle;
        Step(1);
        const float turned = Mathf::Repeat(bike->wheelComponents()[1].spinAngle - before, 360.0f);
        EXPECT_NEAR(turned, Mathf::Repeat(0.02f * rpm * 6.0f, 360.0f), 1e-2f);
    }
    EXPECT_NEAR(0.02f * 60.0f * 6.0f * 50.0f, 360.0f, 1e-3f);
    const Quaternion shown = bike->wheelComponents()[1].wheel->localRotation();
    EXPECT_NEAR(Quaternion::Angle(shown, Quaternion::Euler(bike->wheelComponents()[1].spinAngle, 0, 0)), 0.0f,
                0.1f);
}

TEST_F(BikeTest, InactiveBikeTakesNoInputAndBrakesBothWheels) {
    Load(R"(, "controlMode": 2, "accelFwd": 1, "steerAmount": 1)");
    Simulate(0.5f);
    EXPECT_EQ(bike->throttle(), 0.0f);
    EXPECT_EQ(bike->steer, 0.0f);
    EXPECT_EQ(Front().brakeTorque, 3000.0f);
    EXPECT_EQ(Rear().brakeTorque, 3000.0f);
}

TEST_F(BikeTest, WheelCollidersAreMadeOnTheMiddlePlaneWithTheBikeSettings) {
    Load("", R"(, "springs": 30000, "stiffness": 2)");
    for (const auto& w : bike->wheelComponents()) {
        EXPECT_EQ(w.collider->transform()->parent(), bike->transform());
        EXPECT_EQ(w.collider->transform()->localPosition().x, 0.0f);
        EXPECT_FLOAT_EQ(w.collider->radius, 0.3f);
        EXPECT_FLOAT_EQ(w.collider->suspensionDistance, 0.2f);
        EXPECT_FLOAT_EQ(w.collider->suspensionSpring.spring, 30000.0f);
        EXPECT_FLOAT_EQ(w.collider->suspensionSpring.damper, 4000.0f);
        EXPECT_FLOAT_EQ(w.collider->sidewaysFriction.asymptoteValue, 0.75f);
    }
    EXPECT_NE(Find("Bike/WheelFrontWheelCollider"), nullptr);
    EXPECT_NE(Find("Bike/WheelBackWheelCollider"), nullptr);
}

// Page up and page down shift a manual gearbox, and only on the bike that takes input.
TEST_F(BikeGearboxTest, PageKeysShiftOnlyAnActiveManualBike) {
    struct Case {
        const char* control;
        const char* setting;
        Gear afterUp;
        Gear afterDown;
    };
    const Case cases[] = {
        {R"(, "activeControl": true)", kManual, Gear{1, false}, Gear{0, true}},
        {"", kManual, Gear{0, true}, Gear{0, true}},                         // inactive
        {R"(, "activeControl": true)", "", Gear{0, false}, Gear{0, false}},  // automatic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + c.setting);
        Load(c.control, c.setting);
        auto tap = [&](KeyCode key) {
            Hold(key);
            Step(1);
            Let(key);
            Step(1);
        };
        tap(KeyCode::PageUp);
        EXPECT_EQ(Now(), c.afterUp);
        Wait();
        tap(KeyCode::PageDown);
        EXPECT_EQ(Now(), c.afterDown);
    }
}

// In simple mode the Shift keys hold the nitro and "Jump" the brake.
TEST_F(BikeTest, SimpleModeReadsTheShiftKeysAndJump) {
    struct Case {
        KeyCode key;
        bool shift;
        bool brake;
    };
    for (const Case c : {Case{KeyCode::LeftShift, true, false}, Case{KeyCode::RightShift, true, false},
                         Case{KeyCode::Space, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.key));
        Load(R"(, "activeControl": true)");
        Hold(c.key);
        Step(2);
        EXPECT_EQ(bike->shift, c.shift);
        EXPECT_EQ(bike->brake, c.brake);
        Let(c.key);
        Step(2);
        EXPECT_FALSE(bike->shift);
        EXPECT_FALSE(bike->brake);
    }
}

// Braking wheels restart each step from the angle the rear wheel had in the last step without
// braking: both with the back control, the rear alone with the brake button.
TEST_F(BikeTest, BrakedWheelModelsHoldTheRearWheelsLastFreeAngle) {
    for (const bool backControl : {true, false}) {
        SCOPED_TRACE(backControl ? "back control" : "brake button");
        Load(std::string(kTouch) + R"(, "accelFwd": 1)");
        Simulate(1.5f);
        ASSERT_GE(bike->currentGear, 2) << "forward gears: the back control brakes";
        const float lastFree = bike->wheelComponents()[1].spinAngle;  // the rear's angle before the step
        Step(1);
        if (backControl) {
            bike->accelFwd = 0.0f;
            bike->accelBack = -1.0f;
        } else {
            bike->brake = true;
        }
        for (int i = 0; i < 3; ++i) {
            // The spin of a step uses the collider rpm as the step finds it.
            const float frontBefore = bike->wheelComponents()[0].spinAngle;
            const float rearSpin = 0.02f * Rear().rpm() * 6.0f;
            const float frontSpin = 0.02f * Front().rpm() * 6.0f;
            Step(1);
            EXPECT_NEAR(bike->wheelComponents()[1].spinAngle, Mathf::Repeat(lastFree + rearSpin, 360.0f),
                        1e-2f);
            const float frontFrom = backControl ? lastFree : frontBefore;
            EXPECT_NEAR(bike->wheelComponents()[0].spinAngle, Mathf::Repeat(frontFrom + frontSpin, 360.0f),
                        1e-2f);
        }
    }
}

// With neither wheel on the ground the body takes the air centre of mass, a low angular drag and
// the down-force; on the ground again, the riding centre and drag, and the axles follow the
// ground so that each wheel model sits one radius above its contact.
TEST_F(BikeTest, InTheAirThenOnTheGroundTheBodyAndAxlesFollowTheContacts) {
    Load();
    bike->transform()->setPosition(Vector3(0.0f, 2.0f, 0.0f));
    Step(1);
    EXPECT_FALSE(bike->grounded);
    EXPECT_EQ(body->centerOfMass(), Vector3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(body->angularDrag(), 1.0f);
    EXPECT_LT(body->velocity().y, -1.0f) << "gravity alone gives -0.2 m/s in one step";
    for (const auto& w : bike->wheelComponents())
        EXPECT_NEAR(w.axle->localPosition().y, w.axleRestPosition.y - 0.2f, 1e-5f) << "axles hang low";

    Simulate(3.0f);
    ASSERT_TRUE(bike->grounded);
    Step(1);
    EXPECT_EQ(body->centerOfMass(), Vector3(0.0f, -0.6f, 0.0f));
    EXPECT_EQ(body->angularDrag(), 10.0f);
    for (const auto& w : bike->wheelComponents()) {
        WheelHit hit;
        ASSERT_TRUE(w.collider->GetGroundHit(hit));
        const float y = w.axle->localPosition().y;
        EXPECT_GT(y, w.axleRestPosition.y - 0.2f);
        EXPECT_LT(y, w.axleRestPosition.y + 0.2f);
        EXPECT_NEAR(Vector3::Dot(w.wheel->position() - hit.point, bike->transform()->up()),
                    w.collider->radius, 0.02f);
    }
}

}  // namespace
}  // namespace biketest
