// Riding: the bike on keys stays up on a straight and in a turn, the BikeTest scene's loop ends
// upright, and the package's parts (chase camera hooks and display, bike switch, rider) work on
// the bike's fields.
#include <string>

#include "engine/render/Camera.h"
#include "game/console/ConsoleTypes.h"
#include "game/vehicles/motorbike/BikeAnimation.h"
#include "game/vehicles/motorbike/BikeCamera.h"
#include "game/vehicles/motorbike/BikeManager.h"
#include "game/vehicles/police/PoliceLights.h"
#include "packages/car_physics/MobileControls.h"
#include "packages/motorbike/SkidMarks.h"
#include "tests/game/vehicles/motorbike/BikeTestSupport.h"

namespace biketest {
namespace {

// Begins with a comma because Load splices it into the BikeControl fields after bikeSetting. It
// leaves controlMode at its default, unlike the tests that pass 2 for touch input.
constexpr const char* kRider = R"(, "activeControl": true)";

// The tilt is taken after every step and the largest kept, so a wobble that rights itself before
// the end still fails the test. At 0.02 s a step, 300 steps are 6 s of riding.
TEST_F(BikeTest, KeysRideAStraightUpright) {
    Load(kRider);
    Hold(KeyCode::UpArrow);
    float worst = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Step(1);
        worst = std::max(worst, Tilt());
    }
    EXPECT_LT(worst, 5.0f);
    // Speed is 2.7 times the body's velocity, the factor SetSpeed divides by, so 40 here means
    // about 14.8 units per second.
    EXPECT_GT(bike->speed, 40.0f);
    EXPECT_GE(bike->currentGear, 2) << "the automatic gearbox shifts up";
    EXPECT_GT(bike->transform()->position().z, 30.0f);
    EXPECT_TRUE(bike->grounded);
    // The bike starts at x = 0 facing along z, so x is its sideways drift. With no steering key
    // held it has to stay within one unit.
    EXPECT_LT(std::abs(bike->transform()->position().x), 1.0f);
}

TEST_F(BikeTest, KeysRideATurnUprightAndLeanTheBodyOnly) {
    Load(kRider);
    Hold(KeyCode::UpArrow);
    // Two seconds of straight throttle come first, so that the turn starts at riding speed and not
    // from a standstill.
    Simulate(2.0f);
    Hold(KeyCode::RightArrow);
    float worst = 0.0f;
    float lean = 0.0f;
    for (int i = 0; i < 250; ++i) {
        Step(1);
        worst = std::max(worst, Tilt());
        // Lean is read from the controller, while Tilt reads the rigid body's transform. Keeping
        // both maxima shows that the lean goes to the visual body and does not tip the physics
        // body.
        lean = std::max(lean, std::abs(bike->leanAngle()));
    }
    EXPECT_LT(worst, 8.0f) << "the rigid body keeps upright";
    EXPECT_GT(lean, 1.0f) << "the visual body leans";
    EXPECT_GT(bike->transform()->position().x, 3.0f) << "turned right";
    EXPECT_TRUE(bike->grounded);
}

TEST_F(BikeTest, BrakeButtonStopsTheBike) {
    Load(kRider);
    Hold(KeyCode::UpArrow);
    Simulate(3.0f);
    Let(KeyCode::UpArrow);
    Hold(KeyCode::Space);
    // Both key changes are scheduled for the next frame, so this step applies them before the
    // reference speed is read.
    Step(1);
    const float moving = bike->speed;
    // Stops the test if the bike never got going, because the later check against moving - 5 needs
    // speed to lose: from 20 the bike must be below 15 after two seconds.
    ASSERT_GT(moving, 20.0f);
    Simulate(2.0f);
    EXPECT_LT(bike->speed, moving - 5.0f) << "the rear brake alone";
    EXPECT_EQ(Rear().brakeTorque, 8000.0f);
    Simulate(10.0f);
    EXPECT_LT(bike->speed, 1.0f);
    // Checked again at a standstill, where the bike must stay up with no forward motion.
    EXPECT_LT(Tilt(), 5.0f);
}

TEST_F(BikeTest, BikeTestSceneRidesALoopAndEndsUpright) {
    // Has to come before the load: SetUp registers the motorbike types only, and this scene is
    // read from the assets and not built by Load.
    game::RegisterConsoleTypes();
    ASSERT_TRUE(LoadSceneFile("BikeTest")) << (lastLoadError ? lastLoadError->ToString() : std::string());
    // Load is not called here, so bike is set by hand and body stays null. SetSpeed writes through
    // body and cannot be used in this test.
    bike = Find("Bike")->GetComponent<BikeControl>();
    ASSERT_TRUE(bike->activeControl);
    EXPECT_FALSE(Find("Bike2")->GetComponent<BikeControl>()->activeControl);
    const Vector3 start = bike->transform()->position();
    Hold(KeyCode::UpArrow);
    Simulate(2.0f);
    Hold(KeyCode::LeftArrow);
    float worst = 0.0f;
    float farthest = 0.0f;
    float turned = 0.0f;  // degrees of heading, summed
    float heading = bike->transform()->eulerAngles().y;
    for (int i = 0; i < 1500; ++i) {
        Step(1);
        worst = std::max(worst, Tilt());
        // The distance from the start shows a real loop; a bike spinning on the spot would also
        // collect degrees of heading.
        farthest = std::max(farthest, (bike->transform()->position() - start).magnitude());
        const float now = bike->transform()->eulerAngles().y;
        // DeltaAngle gives the signed shortest difference, so passing north does not break the
        // sum: from 1 to 359 degrees it adds -2, not 358. Left turns therefore add up to a
        // negative total.
        turned += Mathf::DeltaAngle(heading, now);
        heading = now;
    }
    Let(KeyCode::LeftArrow);
    Let(KeyCode::UpArrow);
    // With both keys released the bike gets three seconds to come out of the turn, and the
    // stricter 5 degree limit applies to how it ends.
    Simulate(3.0f);
    EXPECT_LT(worst, 10.0f);
    EXPECT_LT(Tilt(), 5.0f);
    EXPECT_GT(farthest, 15.0f);
    EXPECT_LT(turned, -360.0f) << "at least one full loop to the left";
    EXPECT_FALSE(bike->crash);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
    // The bike switch gave the wheels skid marks, laid while they rolled.
    auto* marks = Find("Bike/WheelBackWheelCollider")->GetComponent<Motorbike::SkidMarks>();
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->enabled());
    EXPECT_FALSE(marks->segments().empty());
}

// The scene's on-screen buttons, pressed by fingers: the chase camera hands them to the bike.
TEST_F(BikeTest, BikeTestSceneRidesOnItsOnScreenButtons) {
    game::RegisterConsoleTypes();
    ASSERT_TRUE(LoadSceneFile("BikeTest")) << (lastLoadError ? lastLoadError->ToString() : std::string());
    bike = Find("Bike")->GetComponent<BikeControl>();
    ASSERT_EQ(bike->controlMode, game::ControlMode::touch);
    // Looks up a control under Controls by name and returns its screen position, so the test
    // follows the scene's layout and holds no coordinates of its own.
    auto at = [&](const char* control) {
        const Vector3 p = CarPhysics::ControlPosition(*Find(std::string("Controls/") + control));
        return Vector2{p.x, p.y};
    };
    auto touch = [&](int finger, const char* control) {
        const Vector2 p = at(control);
        // The lambda runs on a later frame, after this call has returned, so finger and p are
        // captured by value.
        script.At(Time::frameCount() + 1, [finger, p](ScriptInput& s) { s.BeginTouch(finger, p); });
    };
    auto lift = [&](int finger) {
        script.At(Time::frameCount() + 1, [finger](ScriptInput& s) { s.EndTouch(finger); });
    };

    touch(1, "Accel");
    Simulate(3.0f);
    EXPECT_FLOAT_EQ(bike->accelFwd, 1.0f);
    EXPECT_EQ(bike->accelBack, 0.0f);
    EXPECT_GT(bike->speed, 20.0f) << "the GO button drives";
    const float heading = bike->transform()->eulerAngles().y;
    // A second finger id leaves finger 1 on the throttle, so steering and driving are held
    // together. Each lift must name the id that its touch used.
    touch(2, "Left");
    Simulate(1.5f);
    EXPECT_LT(bike->steerAmount, -0.9f);
    EXPECT_LT(Mathf::DeltaAngle(heading, bike->transform()->eulerAngles().y), -10.0f) << "turned left";
    lift(2);
    lift(1);
    touch(3, "Brake");
    // The lifts and the new touch arrive on the next frame; the second step leaves time for the
    // changed values to reach the bike.
    Step(2);
    EXPECT_TRUE(bike->brake);
    EXPECT_LT(bike->accelFwd, 1.0f) << "let go, the throttle falls at the button's gravity";
    Simulate(8.0f);
    EXPECT_EQ(bike->accelFwd, 0.0f);
    EXPECT_EQ(bike->steerAmount, 0.0f);
    EXPECT_LT(bike->speed, 1.0f) << "the BRAKE button stops the bike";
    EXPECT_LT(Tilt(), 5.0f);
    lift(3);
    Step(2);
    EXPECT_FALSE(bike->brake);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(BikeTest, ChaseCameraHooksWriteTheBikesTouchInputs) {
    Load(
        R"(, "controlMode": 2, "activeControl": true)", "",
        R"(,{"name": "Cam", "components": [{"type": "Camera"}, {"type": "BikeCamera", "fields": {"target": "Bike"}}]})");
    auto* cam = Find("Cam")->GetComponent<game::BikeCamera>();
    const TypeInfo* info = TypeRegistry::Get().Find("BikeCamera");
    ASSERT_NE(info, nullptr);
    // The hooks are called by their registered names, and the fields are checked before any step
    // runs, so each hook must write to the target bike at once. The differing axis values would
    // expose two hooks that were swapped.
    info->FindOperation("AccelForward")->call(cam, MessageArg(0.5f));
    info->FindOperation("AccelBack")->call(cam, MessageArg(-1.0f));
    info->FindOperation("Steer")->call(cam, MessageArg(-0.4f));
    info->FindOperation("Brake")->call(cam, MessageArg(true));
    info->FindOperation("Nitro")->call(cam, MessageArg(true));
    EXPECT_FLOAT_EQ(bike->accelFwd, 0.5f);
    EXPECT_FLOAT_EQ(bike->accelBack, -1.0f);
    EXPECT_FLOAT_EQ(bike->steerAmount, -0.4f);
    EXPECT_TRUE(bike->brake);
    EXPECT_TRUE(bike->shift);
    Step(1);
    EXPECT_FLOAT_EQ(bike->throttle(), 0.5f) << "the forward hook wins while it is not 0";
    // Steer starts at 0 and the hook's target is -0.4, so one step gives -0.07 and the target
    // would be reached on the sixth.
    EXPECT_FLOAT_EQ(bike->steer, -0.07f) << "steering moves toward the hook's target by 0.07 a step";
    EXPECT_TRUE(bike->brake) << "touch mode keeps what the hook wrote";

    info->FindOperation("Brake")->call(cam, MessageArg(false));
    info->FindOperation("Nitro")->call(cam, MessageArg(false));
    // The hooks' 0.5 throttle is still in place, so releasing the brake lets the bike pick up
    // speed for the display and field of view checks.
    Simulate(3.0f);
    // The cast drops the fraction, as the display does: a speed of 43.9 has to read 43.
    EXPECT_NE(cam->DisplayText().find("Speed " + std::to_string(static_cast<int>(bike->speed))),
              std::string::npos);
    EXPECT_NE(cam->DisplayText().find("Gear " + std::to_string(bike->currentGear) + " A"), std::string::npos)
        << cam->DisplayText();
    EXPECT_GT(Find("Cam")->GetComponent<Camera>()->fieldOfView, 60.0f) << "widens with speed";
    EXPECT_LT((Find("Cam")->transform()->position() - bike->transform()->position()).magnitude(), 12.0f);
}

TEST_F(BikeTest, ChaseCameraKeysStepTheViewsAndToggleThePoliceLights) {
    // With a single entry in cameraSwitchView, C has two states to step through: view 0 at the
    // rider's transform and -1 for the chase view.
    Load(
        "", R"(, "cameraSwitchView": ["Bike/MainBody/Rider"])",
        R"(,{"name": "Cam", "components": [{"type": "Camera"}, {"type": "BikeCamera", "fields": {"target": "Bike"}}]})",
        R"(,{"type": "PoliceLights", "fields": {"activeLight": false}})");
    auto* cam = Find("Cam")->GetComponent<game::BikeCamera>();
    auto* lights = bike->GetComponent<game::PoliceLights>();
    // Press and release each get their own frame. Without the release step the key would still be
    // down at the next tap, which would then not count as a new press.
    auto tap = [&](KeyCode key) {
        Hold(key);
        Step(1);
        Let(key);
        Step(1);
    };
    tap(KeyCode::C);
    EXPECT_EQ(cam->view(), 0);
    EXPECT_LT((Find("Cam")->transform()->position() - Find("Bike/MainBody/Rider")->transform()->position())
                  .magnitude(),
              1e-3f);
    tap(KeyCode::C);
    EXPECT_EQ(cam->view(), -1) << "back to the chase view";
    tap(KeyCode::E);
    EXPECT_TRUE(lights->activeLight) << "the first press writes true";
    tap(KeyCode::E);
    EXPECT_FALSE(lights->activeLight);
}

TEST_F(BikeTest, BikeSwitchHandsTheControlOver) {
    // No activeControl is passed, so choosing the first entry of bikes is left to BikeManager.
    // Other has nothing but a BikeControl, which is what brings up the Rigidbody warning once it
    // takes over.
    Load("", "",
         R"(,{"name": "Other", "components": [{"type": "BikeControl"}]},
             {"name": "Switch", "components": [{"type": "BikeManager", "fields": {"bikes": ["Bike", "Other"]}}]})");
    Step(1);
    auto* other = Find("Other")->GetComponent<BikeControl>();
    EXPECT_TRUE(bike->activeControl);
    EXPECT_FALSE(other->activeControl);
    Hold(KeyCode::N);
    Step(2);
    EXPECT_FALSE(bike->activeControl);
    EXPECT_TRUE(other->activeControl);
    EXPECT_TRUE(HasLog("needs a Rigidbody", LogType::Warning)) << "the bare bike warns and stands still";
}

TEST_F(BikeTest, RiderIsThrownOffOnlyAboveSpeedFiftyAndRestored) {
    struct Case {
        float speed;
        bool thrown;
    };
    // The speeds lie on either side of 50, and Load builds a new scene for each, so no state
    // carries over from one case to the next.
    for (const Case c : {Case{45.0f, false}, Case{70.0f, true}}) {
        SCOPED_TRACE(c.speed);
        Load(R"(, "controlMode": 2, "activeControl": true, "accelFwd": 1)", "",
             R"(,{"name": "Wall", "position": [0, 1, 8], "components": [
                  {"type": "BoxCollider", "fields": {"size": [10, 2, 1]}}]})",
             R"(,{"type": "BikeAnimation", "fields": {"rider": "Bike/MainBody/Rider"}})");
        // Taken while the rider is still seated: once thrown off it has no parent, and this path
        // would no longer lead to it.
        Transform* rider = Find("Bike/MainBody/Rider")->transform();
        Simulate(0.6f);
        bool crashed = false;
        for (int i = 0; i < 100 && !crashed; ++i) {
            // Set again before every step, so that the bike meets the wall at the case's speed
            // whatever the throttle and drag do. The wall's near face is at z = 7.5; at 45 the
            // bike covers about 0.33 units a step, so 100 steps are plenty.
            SetSpeed(c.speed);
            Step(1);
            crashed = bike->crash;
        }
        EXPECT_EQ(crashed, c.thrown);
        if (!c.thrown) continue;
        // The loop ends on the step that sets crash; one more step lets the effects of the crash
        // take hold before they are checked.
        Step(1);
        EXPECT_FALSE(Rear().enabled()) << "crashed: the wheel colliders are off";
        EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
        EXPECT_EQ(rider->parent(), nullptr) << "the rider is left behind";
        EXPECT_EQ(body->centerOfMass(), Vector3(0.0f, 0.2f, 0.0f))
            << "no wheel reports contact: the air centre";
        EXPECT_EQ(bike->bikeSetting.MainBody->localRotation(), Quaternion::identity());
        EXPECT_EQ(bike->wheelieAngle(), 0.0f);
        Simulate(3.5f);
        EXPECT_FALSE(bike->crash) << "restored";
        EXPECT_EQ(rider->parent(), bike->bikeSetting.MainBody.get()) << "back in the seat";
        // The scene gives Rider no position of its own, so a local offset of zero is exactly the
        // seat it started from.
        EXPECT_LT(rider->localPosition().magnitude(), 1e-4f);
        EXPECT_TRUE(Rear().enabled());
        // Another second on the re-enabled wheels shows that the restored bike can stand and not
        // merely that its fields were reset.
        Simulate(1.0f);
        EXPECT_LT(Tilt(), 5.0f);
    }
}

}  // namespace
}  // namespace biketest
