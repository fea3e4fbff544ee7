// The bike's brake lights, nitro, ground effects, engine sound, crash sound and wheelie.
#include <string>

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/vehicles/motorbike/BikeTestSupport.h"

namespace biketest {
namespace {

constexpr const char* kTouch = R"(, "controlMode": 2, "activeControl": true)";
// A manual gearbox keeps the gear a test sets (the automatic one would shift down at low rpm).
constexpr const char* kManual = R"(, "automaticGear": false)";
constexpr const char* kInGear = R"(, "controlMode": 2, "activeControl": true, "NeutralGear": false)";

class BikeEffectsTest : public BikeTest {
protected:
    Light& BrakeLight() const { return *Find("Bike/MainBody/BrakeLight")->GetComponent<Light>(); }
    ParticleSystem& Exhaust() const {
        return *Find("Bike/MainBody/Exhaust1")->GetComponent<ParticleSystem>();
    }
    /// Settles the bike on its wheels, at rest.
    void Settle() {
        Simulate(0.6f);
        body->setVelocity(Vector3::zero());
    }
};

TEST_F(BikeEffectsTest, BrakeLightsRiseByATenthOfTheGapWhileStanding) {
    Load();
    Settle();
    BrakeLight().intensity = 0.0f;
    Step(1);
    EXPECT_NEAR(BrakeLight().intensity, 0.8f, 1e-5f);
    Step(1);
    EXPECT_NEAR(BrakeLight().intensity, 0.8f + 0.72f, 1e-5f);
    // Moving on with no back throttle: toward 0 by the same share.
    const float lit = BrakeLight().intensity;
    SetSpeed(10.0f);
    Step(1);
    EXPECT_NEAR(BrakeLight().intensity, lit * 0.9f, 1e-5f);
}

// Firing: gear 2 and up, speed above 50, the tank ready. Per pass (two per step) the tank drains
// 10 x dt and refills 5 x dt.
TEST_F(BikeEffectsTest, NitroFiresOnlyInSecondGearAndUpAboveSpeedFifty) {
    struct Case {
        int gear;
        float speed;
        bool fires;
    };
    for (const Case c : {Case{2, 51.0f, true}, Case{1, 51.0f, false}, Case{3, 50.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear << " speed " << c.speed);
        Load(std::string(kInGear) + R"(, "shift": true)", kManual);
        Step(1);  // the full tank makes the nitro ready
        ASSERT_TRUE(bike->shiftReady());
        bike->currentGear = c.gear;
        SetSpeed(c.speed);
        Step(1);
        EXPECT_EQ(bike->wheelieUp(), c.fires);
        EXPECT_FLOAT_EQ(bike->curTorque, c.fires ? 150.0f : 120.0f);
        EXPECT_NEAR(bike->powerShift, c.fires ? 100.0f - 2 * 10 * 0.02f : 100.0f, 1e-4f);
        EXPECT_EQ(Sound("Nitro")->isPlaying(), c.fires);
        if (c.fires) {
            EXPECT_GT(Sound("Nitro")->volume(), 0.0f);
            EXPECT_GT(Exhaust().emission.rateOverTime, 0.0f);
        }
    }
}

TEST_F(BikeEffectsTest, NitroEmptiesThenIsReadyOnlyAboveTwenty) {
    Load(std::string(kInGear) + R"(, "shift": true)", kManual);
    Step(1);
    bike->currentGear = 2;
    bike->powerShift = 0.0f;
    SetSpeed(60.0f);
    Step(1);  // the front wheel's pass finds the tank empty; the rear wheel's already refills
    EXPECT_FALSE(bike->shiftReady());
    EXPECT_FLOAT_EQ(bike->curTorque, 120.0f) << "an empty tank gives the engine's own torque";
    SetSpeed(60.0f);
    Step(1);
    EXPECT_FALSE(bike->wheelieUp()) << "not ready: no firing while the button is held";
    EXPECT_NEAR(bike->powerShift, 0.3f, 1e-4f) << "refills at 5 x dt per pass";

    bike->powerShift = 19.85f;
    Step(1);  // 19.85 -> 19.95 -> 20.05: no pass started above 20
    EXPECT_NEAR(bike->powerShift, 20.05f, 1e-4f);
    EXPECT_FALSE(bike->shiftReady());
    Step(1);
    EXPECT_TRUE(bike->shiftReady());
    // From empty to full in 10 s: half of it in 5 s.
    bike->shift = false;
    bike->powerShift = 0.0f;
    Simulate(5.0f);
    EXPECT_NEAR(bike->powerShift, 50.0f, 0.01f);
}

TEST_F(BikeEffectsTest, TheLastOfDuplicateGroundTagsWins) {
    const std::string twoStreets = R"(, "hitGround": [
        {"tag": "street", "grounded": false, "brakeColor": [1, 0, 0, 1]},
        {"tag": "grass", "grounded": false, "brakeColor": [0, 0, 1, 1]},
        {"tag": "street", "grounded": true, "brakeColor": [0, 1, 0, 1]}])";
    Load(std::string(kTouch) + R"(, "accelFwd": 1)", twoStreets);
    Simulate(3.0f);
    ASSERT_GT(bike->speed, 5.0f);
    for (int k = 0; k < 2; ++k) {
        GameObject* particles = bike->wheelParticle(k);
        ASSERT_NE(particles, nullptr);
        EXPECT_EQ(particles->name(), "WheelParticle");
        EXPECT_EQ(particles->transform()->parent(), bike->transform());
        const auto* ps = particles->GetComponent<ParticleSystem>();
        EXPECT_EQ(ps->startColor, Color(0, 1, 0, 1));
        // The later entry is `grounded`: plain rolling throws particles at half volume.
        EXPECT_TRUE(ps->emission.enabled);
        EXPECT_FLOAT_EQ(particles->GetComponent<AudioSource>()->volume(), 0.5f);
    }
}

TEST_F(BikeEffectsTest, SkiddingRearWheelSoundsWithSpeedOverSixtyTheFrontKeepsItsState) {
    Load(std::string(kTouch) + R"(, "brake": true)");
    Settle();
    SetSpeed(30.0f);
    Step(1);
    AudioSource* rear = bike->wheelParticle(1)->GetComponent<AudioSource>();
    AudioSource* front = bike->wheelParticle(0)->GetComponent<AudioSource>();
    EXPECT_NEAR(rear->volume(), 0.5f, 1e-5f);
    EXPECT_TRUE(rear->isPlaying());
    EXPECT_EQ(rear->clip()->name, "Skid");
    EXPECT_TRUE(bike->wheelParticle(1)->GetComponent<ParticleSystem>()->emission.enabled);
    EXPECT_FALSE(bike->wheelParticle(0)->GetComponent<ParticleSystem>()->emission.enabled)
        << "the front wheel with no back throttle changes nothing";
    EXPECT_FALSE(front->isPlaying());
    SetSpeed(90.0f);
    Step(1);
    EXPECT_FLOAT_EQ(rear->volume(), 1.0f);
}

// pitch = Clamp((rpm - idle) / (shiftUp - idle) + 1.2, 1, 10); in gear 0 the idle mix stays.
TEST_F(BikeEffectsTest, EnginePitchFollowsTheRpm) {
    Load(std::string(kInGear) + R"(, "accelFwd": 1)", kManual);
    Settle();
    bike->currentGear = 2;
    bike->motorRPM = 2000.0f;
    Step(1);
    const float rpm = bike->motorRPM;
    EXPECT_NEAR(bike->enginePitch(), (rpm - 700.0f) / 3300.0f + 1.2f, 1e-5f);
    EXPECT_NEAR(Sound("High")->pitch(), bike->enginePitch(), 1e-5f);
    EXPECT_NEAR(Sound("Low")->pitch(), bike->enginePitch(), 1e-5f);

    bike->currentGear = 0;  // reverse: the idle mix, pitches kept
    const float high = Sound("High")->volume();
    Step(1);
    EXPECT_NEAR(Sound("High")->volume(), high * 0.9f, 1e-5f);
    EXPECT_NEAR(Sound("Idle")->volume(), 1.0f, 0.2f);
}

TEST_F(BikeEffectsTest, EqualRpmBandKeepsThePitchAndWarnsOnce) {
    Load(std::string(kTouch) + R"(, "accelFwd": 1)", R"(, "shiftUpRPM": 700)");
    Simulate(1.0f);
    EXPECT_EQ(bike->enginePitch(), 0.0f);
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_TRUE(HasLog("shiftUpRPM equals idleRPM"));
}

TEST_F(BikeEffectsTest, EveryCollisionEnterPlaysTheCrashSoundCrashStaysClear) {
    Load(std::string(kTouch) + R"(, "accelFwd": 1)", "",
         R"(,{"name": "Wall", "position": [0, 1, 12], "components": [
              {"type": "BoxCollider", "fields": {"size": [10, 2, 1]}}]})");
    Simulate(4.0f);
    EXPECT_TRUE(Sound("Crash")->isPlaying());
    EXPECT_FALSE(bike->crash);
}

// The wheelie rises while the nitro fires and never passes maxWheelie.
TEST_F(BikeEffectsTest, WheelieRisesWithTheNitroAndStaysWithinItsLimit) {
    Load(std::string(kInGear) + R"(, "shift": true)", std::string(kManual) + R"(, "maxWheelie": 10)");
    Settle();
    bike->currentGear = 3;
    float highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        SetSpeed(55.0f);
        Step(1);
        highest = std::max(highest, bike->wheelieAngle());
    }
    EXPECT_FLOAT_EQ(highest, 10.0f);
    bike->shift = false;
    Simulate(1.0f);
    EXPECT_EQ(bike->wheelieAngle(), 0.0f);
    Quaternion body = Find("Bike/MainBody")->transform()->localRotation();
    EXPECT_NEAR(body.eulerAngles().x, 0.0f, 0.5f);
}

}  // namespace
}  // namespace biketest
