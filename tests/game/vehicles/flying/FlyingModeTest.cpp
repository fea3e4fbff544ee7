// The flying mode on a small flying car: the "Jump" toggle, the take-off gate, what each mode
// sets on the body, the panels and the sounds, the jet flames and the wings.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/flying/FlyingTypes.h"
#include "game/vehicles/flying/JetParticleEffect.h"
#include "game/vehicles/flying/SwitchForSACar.h"
#include "game/vehicles/flying/wings.h"
#include "packages/aeroplane/AeroplaneAudio.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/aeroplane/AeroplaneUserControl2Axis.h"
#include "packages/car_physics/CarController.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;
using Custom::SwitchForSACar;
using KorvaStandardAssets::Vehicles::Aeroplane::JetParticleEffect;

namespace {

// The starting values are chosen to differ from what car mode sets: mass 1200 is neither mode's
// mass (1350 driving, 1000 flying), and the panels start the wrong way round, so a passing check
// shows that the mode wrote them. The car hangs at y 500 with no ground below it. The jet clip's
// name ends in a space, which the sound test compares exactly.
constexpr const char* kFlyingCar = R"({"objects": [
  { "name": "CarPanel", "active": false }, { "name": "FlyPanel" },
  { "name": "Car", "position": [0, 500, 0], "components": [
      { "type": "Rigidbody", "fields": { "mass": 1200, "drag": 0.05, "angularDrag": 0.5 } },
      { "type": "BoxCollider", "fields": { "size": [1.8, 0.7, 4.2] } },
      { "type": "CarPhysics.CarController" },
      { "type": "Aeroplane.AeroplaneController" },
      { "type": "Aeroplane.AeroplaneUserControl2Axis", "fields": { "airBrakeButton": "" } },
      { "type": "Aeroplane.AeroplaneAudio", "enabled": false },
      { "type": "AudioSource", "fields": { "clip": "JetEngine ", "loop": true } },
      { "type": "AudioSource", "fields": { "clip": "FlightWind", "loop": true } },
      { "type": "AudioSource", "fields": { "clip": "EngineHum", "loop": true } },
      { "type": "SwitchForSACar", "fields": { "jetParticleEffect_1": "Car/FlameL", "jetParticleEffect_2": "Car/FlameR",
          "carControls": "CarPanel", "flyingControls": "FlyPanel", "wingsAnimator": "Car/Wings" } } ],
    "children": [
      { "name": "Exhaust", "components": [ { "type": "AudioSource", "fields": { "clip": "JetEngine ", "loop": true } } ] },
      { "name": "Horn", "active": false, "components": [ { "type": "AudioSource", "fields": { "clip": "EngineHum" } } ] },
      { "name": "FlameL", "components": [
          { "type": "ParticleSystem", "fields": { "startLifetime": 0.5, "startSize": 2, "startColor": [1, 0.5, 0, 1] } },
          { "type": "JetParticleEffect", "fields": { "minColour": [0, 0, 1, 0] } } ] },
      { "name": "FlameR", "components": [
          { "type": "ParticleSystem", "fields": { "startLifetime": 0.5, "startSize": 2 } }, { "type": "JetParticleEffect" } ] },
      { "name": "Wings", "components": [ { "type": "Animator" }, { "type": "wings" },
          { "type": "WingsAnimation", "fields": { "animator": "Car/Wings", "wingMesh": "Car/Wings" } } ] } ] } ]})";

// Runs a single car with scripted keys and an imposed speed, so the mode logic can be tested
// without an actual drive up to take-off speed.
class FlyingMode : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Comes before LoadScene because the JSON names the flying components by type. The axes
        // are loaded before the first frame for the same reason: "Jump" has to exist when the car
        // reads it.
        game::RegisterFlyingTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
        ASSERT_TRUE(LoadScene(kFlyingCar)) << (lastLoadError ? lastLoadError->ToString() : std::string());
        // Runs one frame, so each test starts with car mode already applied and the flames already
        // blended once.
        Step();
    }
    GameObject* car() { return Find("Car"); }
    SwitchForSACar* sw() { return car()->GetComponent<SwitchForSACar>(); }
    Rigidbody* body() { return car()->GetComponent<Rigidbody>(); }
    CarPhysics::CarController* carController() { return car()->GetComponent<CarPhysics::CarController>(); }
    // Not the opposite of aeroplaneOff(): each asks for all three components to agree, so a
    // half-switched car fails both. The freshly loaded scene is such a mix, with the controller on
    // and the audio off.
    bool aeroplaneOn() {
        return car()->GetComponent<Aeroplane::AeroplaneController>()->enabled() &&
               car()->GetComponent<Aeroplane::AeroplaneUserControl2Axis>()->enabled() &&
               car()->GetComponent<Aeroplane::AeroplaneAudio>()->enabled();
    }
    bool aeroplaneOff() {
        return !car()->GetComponent<Aeroplane::AeroplaneController>()->enabled() &&
               !car()->GetComponent<Aeroplane::AeroplaneUserControl2Axis>()->enabled() &&
               !car()->GetComponent<Aeroplane::AeroplaneAudio>()->enabled();
    }
    /// Frames at a held speed along +z (the body's velocity is set before each).
    void StepAt(float speed, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Set again before every frame because drag and gravity change the velocity during the
            // step; a value set once would drift from `speed` over several frames.
            body()->setVelocity(Vector3{0, 0, speed});
            Step();
        }
    }
    /// "Jump" (the space key) goes down in the next frame and up in the one after, both run at
    /// `speed`.
    void Jump(float speed) {
        // Scheduled for the coming frame, since the script is keyed by frame number. The release
        // below makes the next call a fresh press rather than a key still held, and each call
        // therefore costs two frames.
        script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Press(KeyCode::Space); });
        StepAt(speed);
        script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Release(KeyCode::Space); });
        StepAt(speed);
    }
    bool flameFull(const char* name) {
        // The flag is inverted: enabledLook() is true for the small idle flame and false once
        // flight has been requested.
        return !Find(std::string("Car/") + name)->GetComponent<JetParticleEffect>()->enabledLook();
    }

    // The input system is given this object's address in SetUp, so keys queued later by a test
    // still reach it.
    ScriptInput script;
};

TEST_F(FlyingMode, CarModeIsAppliedEveryFrameUntilTheFirstJump) {
    EXPECT_FALSE(sw()->isFlying);
    EXPECT_TRUE(body()->useGravity());
    // The scene gave 1200, so this value can only come from car mode having run in SetUp's frame.
    EXPECT_FLOAT_EQ(body()->mass(), 1350.0f);
    EXPECT_FLOAT_EQ(body()->drag(), 0.05f);
    EXPECT_FLOAT_EQ(body()->angularDrag(), 0.5f);
    EXPECT_TRUE(Find("CarPanel") != nullptr);
    EXPECT_EQ(Find("FlyPanel"), nullptr);
    // No change has been marked yet: the scene's enabled flags stand.
    EXPECT_TRUE(car()->GetComponent<Aeroplane::AeroplaneController>()->enabled());
    EXPECT_TRUE(carController()->enabled());
    // Spoils two values that car mode owns; a single frame has to put both back, although no
    // "Jump" has been pressed.
    body()->setMass(10.0f);
    body()->setDrag(2.0f);
    StepAt(5.0f);
    EXPECT_FLOAT_EQ(body()->mass(), 1350.0f);
    EXPECT_FLOAT_EQ(body()->drag(), 0.05f);
}

// Wings and flames follow the request at once, while the body, controllers and panels wait for the
// take-off gate.
TEST_F(FlyingMode, TheRequestWaitsForTakeOffSpeedWithTheBrakeReleased) {
    Jump(10.0f);
    EXPECT_TRUE(sw()->flyRequested());
    EXPECT_TRUE(Find("Car/Wings")->GetComponent<Animator>()->GetBool("isFlyMode"));
    EXPECT_TRUE(flameFull("FlameL"));
    EXPECT_TRUE(flameFull("FlameR"));
    EXPECT_FALSE(sw()->isFlying);
    EXPECT_TRUE(body()->useGravity());
    EXPECT_TRUE(carController()->enabled());

    struct Case {
        float speed, brake;
        bool flies;
    };
    // One request is carried through all the cases, so the flying one must come last: flight
    // latches and would spoil any case after it. 19.9 is too slow, 30 with brake 0.1 is held back
    // by the brake, 19 shows that a negative brake does not make up for missing speed, and 30 with
    // -0.5 shows that any brake value up to zero counts as released.
    for (const Case c : {Case{19.9f, 0.0f, false}, Case{30.0f, 0.1f, false}, Case{19.0f, -1.0f, false},
                         Case{30.0f, -0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, brake " << c.brake);
        carController()->brakeInput = c.brake;
        StepAt(c.speed);
        EXPECT_EQ(sw()->isFlying, c.flies);
        EXPECT_EQ(sw()->modeChangePending(), !c.flies);
    }
    carController()->brakeInput = 0.0f;
    EXPECT_FALSE(body()->useGravity());
    EXPECT_FLOAT_EQ(body()->mass(), 1000.0f);
    EXPECT_FALSE(carController()->enabled());
    EXPECT_TRUE(aeroplaneOn());
    EXPECT_EQ(Find("CarPanel"), nullptr);
    EXPECT_NE(Find("FlyPanel"), nullptr);

    // Slow, braking: still in flight until the next "Jump".
    carController()->brakeInput = 1.0f;
    // Both gate conditions now fail for ten frames, which shows that the gate is checked on
    // entering flight and not while flying.
    StepAt(5.0f, 10);
    EXPECT_TRUE(sw()->isFlying);
    EXPECT_FALSE(body()->useGravity());
    EXPECT_FLOAT_EQ(body()->mass(), 1000.0f);
}

TEST_F(FlyingMode, TheTakeOffEdgeIsTwentyMetresPerSecond) {
    // Only places the request; at 5 m/s it stays pending for the two speeds tried below.
    Jump(5.0f);
    // Set before the step: drag and gravity move the speed a little within it.
    StepAt(19.95f);
    EXPECT_FALSE(sw()->isFlying);
    StepAt(20.05f);
    EXPECT_TRUE(sw()->isFlying);
}

TEST_F(FlyingMode, ASecondJumpBeforeTakeOffIsCarModeAtOnce) {
    // Switched off so that finding it on at the end proves the second "Jump" enabled it, instead
    // of it never having been touched.
    carController()->setEnabled(false);  // a scene may start it off: the toggle's change still applies
    Jump(10.0f);
    // Withdraws the request. Going back to car mode has no speed gate, so nothing stays pending
    // even at 10 m/s.
    Jump(10.0f);
    EXPECT_FALSE(sw()->flyRequested());
    EXPECT_FALSE(sw()->modeChangePending());
    EXPECT_TRUE(carController()->enabled());
    EXPECT_TRUE(aeroplaneOff());
    EXPECT_FALSE(Find("Car/Wings")->GetComponent<Animator>()->GetBool("isFlyMode"));
    EXPECT_FALSE(flameFull("FlameL"));
}

TEST_F(FlyingMode, LeavingFlightRestoresTheCarAtAnySpeed) {
    Jump(25.0f);
    ASSERT_TRUE(sw()->isFlying);
    // Values unlike the car's 0.05 and 0.5, used twice: they must survive five frames of flight,
    // then be replaced when the car mode returns.
    body()->setDrag(3.0f);
    body()->setAngularDrag(4.0f);
    StepAt(25.0f, 5);
    EXPECT_FLOAT_EQ(body()->drag(), 3.0f) << "flight leaves the drag alone";
    // Far below take-off speed, as leaving flight does not depend on speed.
    Jump(3.0f);
    EXPECT_FALSE(sw()->isFlying);
    EXPECT_TRUE(body()->useGravity());
    EXPECT_FLOAT_EQ(body()->mass(), 1350.0f);
    EXPECT_FLOAT_EQ(body()->drag(), 0.05f);
    EXPECT_FLOAT_EQ(body()->angularDrag(), 0.5f);
    EXPECT_TRUE(carController()->enabled());
    EXPECT_TRUE(aeroplaneOff());
    EXPECT_NE(Find("CarPanel"), nullptr);
    EXPECT_EQ(Find("FlyPanel"), nullptr);
    for (AudioSource* s : car()->GetComponentsInChildren<AudioSource>())
        EXPECT_FALSE(s->mute) << s->clip()->name;
}

TEST_F(FlyingMode, InFlightOnlyTheJetAndWindOnTheCarItselfAreHeard) {
    Jump(25.0f);
    ASSERT_TRUE(sw()->isFlying);
    // GetComponents looks at the car object alone, so the children's sources are checked
    // separately below.
    for (AudioSource* s : car()->GetComponents<AudioSource>()) {
        const bool flightSound = s->clip()->name == "JetEngine " || s->clip()->name == "FlightWind";
        EXPECT_EQ(s->mute, !flightSound) << s->clip()->name;
    }
    // The same clip on a child is a car sound like any other.
    EXPECT_TRUE(Find("Car/Exhaust")->GetComponent<AudioSource>()->mute);
    // A hidden child's source is muted too, and heard again once the car drives.
    GameObject* horn = car()->transform()->Find("Horn")->gameObject();
    // Reached through the parent's transform because the object is inactive, and Find by name
    // returns null for inactive objects, as the panel checks rely on.
    EXPECT_TRUE(horn->GetComponent<AudioSource>()->mute);
    Jump(25.0f);
    EXPECT_FALSE(horn->GetComponent<AudioSource>()->mute);
}

TEST_F(FlyingMode, TheFlamesBlendFromTheirStoredLookByTheFrameTime) {
    ParticleSystem* ps = Find("Car/FlameL")->GetComponent<ParticleSystem>();
    const float t = frameDt;
    // Idle (not requested): short, small, near minColour.
    EXPECT_NEAR(ps->startLifetime, 0.5f * t, 1e-6f);
    // A blend from the small size 0.6 towards the stored 2 by t: with a frame of 0.02 s that is
    // 0.6 + 1.4 * 0.02 = 0.628. The colour goes the same way, from minColour towards the stored
    // colour.
    EXPECT_NEAR(ps->startSize, 0.6f + (2.0f - 0.6f) * t, 1e-5f);
    EXPECT_NEAR(ps->startColor.b, 1.0f + (0.0f - 1.0f) * t, 1e-5f);
    EXPECT_NEAR(ps->startColor.r, t, 1e-5f);
    Jump(5.0f);
    // Full: recomputed from the stored values, not accumulated.
    StepAt(5.0f, 3);
    // Five frames have passed since the request, yet the result is one frame's worth away from the
    // stored 0.5: at 0.02 s it is 0.49. Feeding each result into the next frame would have shrunk
    // it further every time.
    EXPECT_NEAR(ps->startLifetime, 0.5f * (1 - t), 1e-6f);
    EXPECT_NEAR(ps->startSize, 2.0f + (0.6f - 2.0f) * t, 1e-5f);
    EXPECT_NEAR(ps->startColor.r, 1.0f - t, 1e-5f);
}

TEST_F(FlyingMode, TheWingsOpenAndCloseByFixedSteps) {
    Transform* w = Find("Car/Wings")->transform();
    game::wings* mesh = Find("Car/Wings")->GetComponent<game::wings>();
    // Two calls open the wings fully and two close them. Closing them here also matters for the
    // second half, where the animation has to start from scale 1.
    mesh->Wingsopen();
    mesh->Wingsopen();
    EXPECT_FLOAT_EQ(w->localScale().x, 2.049754f);
    mesh->Wingsclose();
    mesh->Wingsclose();
    EXPECT_FLOAT_EQ(w->localScale().x, 1.0f);

    // The animation opens them over two frames when the request comes, and closes them after.
    Jump(5.0f);
    // With the two frames inside Jump this makes five, more than the two that opening takes, so an
    // animation that kept stepping would overshoot. At 5 m/s the car never flies: the request
    // alone moves the wings.
    StepAt(5.0f, 3);
    EXPECT_FLOAT_EQ(w->localScale().x, 2.049754f);
    Jump(5.0f);
    StepAt(5.0f, 3);
    EXPECT_NEAR(w->localScale().x, 1.0f, 1e-6f);
}

// Has no shared scene or input, because its test loads a deliberately incomplete hierarchy of its
// own.
class JetFlameFaults : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterFlyingTypes();
    }
};

TEST_F(JetFlameFaults, NoAeroplaneAboveFailsBeforeTheFirstFrameAndNoSystemIsLoggedOnce) {
    // Each object lacks one thing: "Loose" has a particle system but no aeroplane above it, and
    // "Bare" has an aeroplane as its parent but no particle system.
    ASSERT_TRUE(LoadScene(R"({"objects": [
      { "name": "Loose", "components": [ { "type": "ParticleSystem" }, { "type": "JetParticleEffect" } ] },
      { "name": "Plane", "components": [ { "type": "Aeroplane.AeroplaneController" } ],
        "children": [ { "name": "Bare", "components": [ { "type": "JetParticleEffect" } ] } ] } ]})"));
    // A full second of frames, so that a message repeated per frame would break the exact counts
    // below.
    Simulate(1.0f);
    EXPECT_TRUE(HasLog(" AeroplaneContoller not found in object hierarchy", LogType::Exception));
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    // The loose flame's system was never captured: it and the bare one are each logged once.
    EXPECT_EQ(CountLogs(LogType::Error), 2);
    EXPECT_TRUE(HasLog("Bare: JetParticleEffect drives no particle system", LogType::Error));
}

}  // namespace
