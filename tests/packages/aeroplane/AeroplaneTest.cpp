// The sample aeroplane: thrust, attitude, the banked turn and the user control's axes from the
// on-screen input layer, on a body without gravity (as the flying car has in flight).
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "packages/aeroplane/AeroplaneAudio.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/sample_input/OnScreenInput.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;
using Aeroplane::AeroplaneController;
using SampleInput::OnScreenInput;

namespace {

// Flies one body under the aeroplane controller, feeds it axes and buttons through the on-screen
// input layer, and reads back attitude, throttle, speed and engine pitch. SetUp registers the
// aeroplane types before loading the scene that names them, then gives the body its speed. The
// tests set an input, let simulated time pass and compare; an input stays in force until the test
// sets it again, so one value spans several Simulate calls.
class AeroplaneFlight : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Aeroplane::RegisterAeroplaneTypes();
        ASSERT_TRUE(LoadScene(R"({"objects": [
          { "name": "Plane", "position": [0, 200, 0], "components": [
              { "type": "Rigidbody", "fields": { "mass": 1000, "drag": 0.05, "angularDrag": 0.5, "useGravity": false } },
              { "type": "BoxCollider", "fields": { "size": [1.8, 0.7, 4.2] } },
              { "type": "Aeroplane.AeroplaneController" },
              { "type": "Aeroplane.AeroplaneUserControl2Axis", "fields": { "airBrakeButton": "Brakes" } },
              { "type": "AudioSource", "fields": { "clip": "EngineHum", "loop": true } },
              { "type": "Aeroplane.AeroplaneAudio", "fields": { "engineSoundSource": "Plane" } } ] } ]})"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
        // The plane has no rotation, so +z is its nose direction and it starts in level flight at
        // 25 m/s.
        body()->setVelocity(Vector3{0, 0, 25});
    }
    GameObject* plane() { return Find("Plane"); }
    Rigidbody* body() { return plane()->GetComponent<Rigidbody>(); }
    AeroplaneController* jet() { return plane()->GetComponent<AeroplaneController>(); }
};

TEST_F(AeroplaneFlight, FullThrottleSpeedsUpAndTheEngineSoundRisesWithIt) {
    // No axis or button is set in this test, so the throttle must open by itself: about half after
    // one second, full by the sixth.
    Simulate(1.0f);
    EXPECT_NEAR(jet()->Throttle, 0.5f, 0.03f);
    // Kept at half throttle as the base for the pitch comparison below.
    const float pitchHalf = plane()->GetComponent<AudioSource>()->pitch();
    Simulate(5.0f);
    EXPECT_FLOAT_EQ(jet()->Throttle, 1.0f);
    EXPECT_FLOAT_EQ(jet()->EnginePower, jet()->maxEnginePower);
    EXPECT_GT(jet()->ForwardSpeed, 40.0f);
    EXPECT_GT(plane()->GetComponent<AudioSource>()->pitch(), pitchHalf);
    EXPECT_FLOAT_EQ(plane()->GetComponent<AudioSource>()->pitch(), 2.0f);
    // Lift with no gravity: it climbs a little, level.
    EXPECT_GT(plane()->transform()->position().y, 200.0f);
    EXPECT_LT(std::abs(jet()->PitchAngle), 0.2f);
}

TEST_F(AeroplaneFlight, PullingBackRaisesTheNoseAndLettingGoLevelsIt) {
    OnScreenInput::SetAxis("Vertical", -1.0f);
    Simulate(1.5f);
    EXPECT_GT(jet()->PitchAngle, 0.3f);
    // Height is taken while the stick is still held back, so the next second must add more than 5
    // m of climb.
    const float y = plane()->transform()->position().y;
    Simulate(1.0f);
    EXPECT_GT(plane()->transform()->position().y, y + 5.0f);
    OnScreenInput::SetAxis("Vertical", 0.0f);
    Simulate(8.0f);
    EXPECT_LT(std::abs(jet()->PitchAngle), 0.1f);
    // Pushing forward lowers the nose.
    OnScreenInput::SetAxis("Vertical", 1.0f);
    Simulate(1.0f);
    EXPECT_LT(jet()->PitchAngle, -0.2f);
}

TEST_F(AeroplaneFlight, ABankToTheRightTurnsTheNoseRight) {
    OnScreenInput::SetAxis("Horizontal", 1.0f);
    Simulate(0.8f);
    EXPECT_GT(jet()->RollAngle, 0.2f);
    // The stick is centred while the plane is still banked; the remaining bank has to carry the
    // turn.
    OnScreenInput::SetAxis("Horizontal", 0.0f);
    Simulate(3.0f);
    const Vector3 f = plane()->transform()->forward();
    // Forward starts as (0, 0, 1), so an x of 0.3 means the nose has swung roughly 17 degrees or
    // more.
    EXPECT_GT(f.x, 0.3f) << "heading turned right";
    EXPECT_GT(body()->velocity().x, 5.0f) << "the motion follows the nose";
    Simulate(8.0f);
    EXPECT_LT(std::abs(jet()->RollAngle), 0.1f) << "the wings level themselves";
}

TEST_F(AeroplaneFlight, TheAirBrakesCloseTheThrottleAndADisabledControllerIgnoresMove) {
    Simulate(3.0f);
    const float fast = jet()->ForwardSpeed;
    OnScreenInput::SetButtonDown("Brakes");
    Simulate(3.0f);
    EXPECT_TRUE(jet()->AirBrakes);
    EXPECT_LT(jet()->Throttle, 0.1f);
    EXPECT_LT(jet()->ForwardSpeed, fast);
    OnScreenInput::SetButtonUp("Brakes");

    jet()->setEnabled(false);
    // A purely forward velocity removes what was left of the earlier flight, so both checks below
    // start from known values.
    body()->setVelocity(Vector3{0, 0, 30});
    Simulate(1.0f);
    // Only the body's own drag slows it: no thrust, no lift, no turn.
    EXPECT_NEAR(body()->velocity().z, 30.0f * std::pow(1.0f - 0.05f * 0.02f, 50.0f), 0.05f);
    EXPECT_NEAR(body()->velocity().y, 0.0f, 1e-3f);
}

}  // namespace
