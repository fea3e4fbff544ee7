// Drives on the TestDrive scene through the engine: the scene loads, frames step, and the
// controller's four inputs are written every physics step as the vehicle input does.
#include <cmath>
#include <limits>

#include "CarTestSupport.h"
#include "engine/math/Random.h"
#include "game/console/DeviceConsole.h"

namespace cartest {
namespace {

using Kelmar::SurfaceType;
using Kelmar::WheelData;

// Drives a car in the loaded scene and checks poses, speeds, wheel contacts and logs against
// physical bounds. The fixture loads the scene before each test; a test then places the car, sets
// the four inputs and steps the world, so the order is place, input, step, read. Inputs stay in
// force until the next Inputs call, and one step is 0.02 s (750 steps make 15 s). Most tests use
// tolerances, while the last two compare pose hashes exactly and therefore need a fresh world and
// the same random seed for each run.
constexpr float kKmh = 1.0f / 3.6f;

class TestDrive : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        LoadTestDrive();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use Car() without checking it for null again.
        ASSERT_NE(Car(), nullptr);
    }
    int GroundedWheels() const {
        int n = 0;
        for (const WheelData& wd : Car()->wheelData()) n += wd.grounded ? 1 : 0;
        return n;
    }
    // Yaw in degrees from the forward vector: 0 faces +z and positive turns toward +x. The result
    // wraps at 180, so a right turn of 190 degrees reads as -170.
    float Heading() const {
        const Vector3 f = Car()->transform()->forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    /// Settles the car at rest at `position` (on the ground below it), facing `yaw`.
    void SettleAt(const Vector3& position, float yaw = 0) {
        // Inputs are cleared before simulating, so nothing left from an earlier phase drives the
        // car while the suspension comes to rest.
        PlaceCar(position, Quaternion::Euler(0, yaw, 0));
        Inputs(0, 0, 0, 0);
        Simulate(1.5f);
    }
};

TEST_F(TestDrive, SceneLoadsWithACarOnFourWheels) {
    VehicleController* car = Car();
    EXPECT_TRUE(car->isActiveAndEnabled());
    EXPECT_EQ(car->gameObject()->tag, "Player");
    ASSERT_EQ(car->wheelData().size(), 4u);
    Simulate(1.0f);
    EXPECT_EQ(GroundedWheels(), 4);
    // Checked after a second of simulation, so messages logged while driving code runs count as
    // well as those from loading.
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception) + CountLogs(LogType::Warning), 0);
    // The wheel colliders' own friction is off: the tire model does all of it.
    for (const WheelData& wd : car->wheelData()) {
        EXPECT_EQ(wd.collider->forwardFriction.stiffness, 0.0f);
        EXPECT_EQ(wd.collider->sidewaysFriction.extremumValue, 0.0f);
        ASSERT_NE(wd.groundMaterial, nullptr);
        EXPECT_EQ(wd.groundMaterial->physicMaterial, PhysicMaterial::Find("Asphalt"));
    }
}

TEST_F(TestDrive, TheDeveloperConsoleComesWithTheScene) {
    GameObject* console = Find("Console");
    ASSERT_NE(console, nullptr);
    EXPECT_NE(console->GetComponent<game::DeviceConsole>(), nullptr);
    Debug::LogWarning("a line for the console");
    Step();
    // Only exceptions are counted here, because the test itself has just logged a warning.
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(TestDrive, FullThrottleFromRestReachesAPlausibleSpeedBelowTheLimit) {
    SettleAt(Vector3(0, 0.1f, -180));
    Inputs(0, 1, 0, 0);
    float top = 0;
    for (int i = 0; i < 750; ++i) {  // 15 s
        Step(1);
        // The peak over the whole run is kept, so a brief overshoot of the limit fails even if the
        // car is slower at the end.
        top = Mathf::Max(top, Car()->speed());
    }
    EXPECT_LT(top, Car()->maxSpeedForward);
    EXPECT_GT(Car()->speed(), 60 * kKmh);
    EXPECT_NEAR(Car()->transform()->position().x, 0.0f, 1.0f);  // straight on
    EXPECT_GT(Car()->transform()->up().y, 0.99f);
}

TEST_F(TestDrive, FullBrakeFrom100KmhStopsWithoutSpinning) {
    SettleAt(Vector3(0, 0.1f, -150));
    const Vector3 start = Car()->transform()->position();
    // The settled position is reused so that the car starts at 27.8 m/s with its suspension
    // already near rest height, instead of dropping onto it while braking.
    PlaceCar(start, Quaternion::identity(), Vector3(0, 0, 100 * kKmh));
    // One step rolls without brakes. The distance is measured from `start`, so it includes this
    // step, about 27.8 x 0.02 = 0.56 m.
    Step(1);
    Inputs(0, 0, 1, 0);
    int frames = 0;
    float maxYawRate = 0;
    // The cap of 500 steps (10 s) ends the loop if the car never stops; the check on `frames`
    // below then reports it.
    while (Car()->speed() > 0.05f && frames < 500) {
        Step(1);
        ++frames;
        // The peak yaw rate reveals a full spin that happens to end near heading 0, which the
        // final heading alone would miss.
        maxYawRate = Mathf::Max(maxYawRate, Mathf::Abs(CarBody()->angularVelocity().y));
    }
    const Vector3 end = Car()->transform()->position();
    const float distance = end.z - start.z;
    EXPECT_LT(frames, 500) << "did not stop";
    // With v = 27.8 m/s, v² / (2 x distance) puts the mean deceleration between about 4.8 m/s² at
    // 80 m and 12.9 m/s² at 30 m.
    EXPECT_GT(distance, 30.0f);  // about 39 m at 1 g, tires at their limit
    EXPECT_LT(distance, 80.0f);
    EXPECT_NEAR(Heading(), 0.0f, 3.0f);
    EXPECT_LT(maxYawRate, 0.2f);
    EXPECT_NEAR(end.x, start.x, 0.5f);
}

TEST_F(TestDrive, ParkedCarOnTheSlopeDoesNotCreep) {
    // 30 % up the slope, facing uphill, handbrake on.
    const Quaternion slope = Quaternion::Euler(-16.69924f, 0, 0);
    // The 0.1 m clearance is rotated with the slope, so it lifts the car along the surface normal
    // and all four wheels start equally far from the ground.
    PlaceCar(Vector3(40, 4.3102f, 0) + slope * Vector3(0, 0.1f, 0), slope);
    Inputs(0, 0, 0, 1);
    Simulate(2.0f);
    EXPECT_EQ(GroundedWheels(), 4);
    // Taken after two seconds, so the drop onto the suspension does not count as creep.
    const Vector3 parked = Car()->transform()->position();
    Simulate(5.0f);
    EXPECT_LT(Vector3::Distance(Car()->transform()->position(), parked), 0.02f);
    for (const WheelData& wd : Car()->wheelData()) EXPECT_EQ(wd.collider->motorTorque, 0.0f);  // wheels rest
}

TEST_F(TestDrive, LandingFromOneMetreSettles) {
    SettleAt(Vector3(-10, 0.1f, 0));
    // The rest height is measured rather than written down, so the test follows changes to the
    // suspension or the wheels.
    const float restY = Car()->transform()->position().y;
    PlaceCar(Vector3(-10, restY + 1.0f, 0), Quaternion::identity());
    Simulate(3.0f);
    // A second sample half a second before the end separates two failures: resting at the wrong
    // height (`restY`) and still bouncing (`y`).
    const float y = Car()->transform()->position().y;
    Simulate(0.5f);
    EXPECT_EQ(GroundedWheels(), 4);
    EXPECT_NEAR(Car()->transform()->position().y, restY, 0.01f);
    EXPECT_NEAR(Car()->transform()->position().y, y, 0.002f);
    EXPECT_LT(CarBody()->velocity().magnitude(), 0.05f);
    EXPECT_GT(Car()->transform()->up().y, 0.999f);
    // Left alone, every wheel brakes with rolling resistance and rests.
    for (const WheelData& wd : Car()->wheelData()) EXPECT_EQ(wd.collider->motorTorque, 0.0f);
    // The visual wheels sit on the ground, 0.95 of a radius above the contact.
    for (const WheelData& wd : Car()->wheelData())
        EXPECT_NEAR(wd.wheel.wheelTransform->position().y, 0.95f * wd.collider->radius, 0.02f);
}

TEST_F(TestDrive, SteeringAtSpeedTurnsWithoutRollingOver) {
    SettleAt(Vector3(0, 0.1f, -150));
    PlaceCar(Car()->transform()->position(), Quaternion::identity(), Vector3(0, 0, 15));
    Inputs(0.6f, 0.3f, 0, 0);
    float lowestUp = 1;
    for (int i = 0; i < 200; ++i) {  // 4 s
        Step(1);
        lowestUp = Mathf::Min(lowestUp, Car()->transform()->up().y);
    }
    // An up.y of 0.9 is a tilt of about 26 degrees. The minimum over all steps also catches a car
    // that tips and falls back.
    EXPECT_GT(lowestUp, 0.9f);
    EXPECT_EQ(GroundedWheels(), 4);
    // Heading wraps at 180, so this holds only while the car turns between 30 and 180 degrees in
    // the four seconds.
    EXPECT_GT(Heading(), 30.0f);  // turned right
    EXPECT_GT(Car()->speed(), 5.0f);
}

TEST_F(TestDrive, ReactionMovesADynamicPlatformButNotAKinematicOne) {
    struct Row {
        const char* platform;
        bool moves;
    };
    const Row rows[] = {{"KinematicPlatform", false}, {"DynamicPlatform", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.platform);
        Transform* platform = GameObject::Find(r.platform)->transform();
        const Vector3 before = platform->position();
        PlaceCar(before + Vector3(0, 0.3f, -2.5f), Quaternion::identity());
        // The handbrake holds the car in place while it settles on the platform.
        Inputs(0, 0, 0, 1);
        Simulate(1.0f);
        // Movement is measured from here, so any push from the landing is left out.
        const Vector3 settled = platform->position();
        Inputs(0, 1, 0, 0);
        Simulate(1.0f);
        const float moved = platform->position().z - settled.z;
        // Speed is measured against the ground body the wheels stand on.
        const Vector3 relative = CarBody()->velocity() - platform->GetComponent<Rigidbody>()->velocity();
        EXPECT_NEAR(Car()->speed(), Vector3::Dot(relative, Car()->transform()->forward()), 0.1f);
        if (r.moves) {
            EXPECT_LT(moved, -0.1f);  // pushed back by the driving wheels
            // The platform slides backward, so speed over it must exceed the car's forward speed
            // in the world.
            EXPECT_GT(Car()->speed(),
                      Vector3::Dot(CarBody()->velocity(), Car()->transform()->forward()) + 0.1f);
        } else {
            // Compared exactly and with the pose before the car arrived, so neither landing nor
            // driving may shift it at all.
            EXPECT_EQ(platform->position(), before);
        }
    }
}

TEST_F(TestDrive, ImpactIntoTheWallRaisesOnImpact) {
    SettleAt(Vector3(0, 0.1f, 180));
    int calls = 0;
    bool hard = false, sawCurrent = false;
    float hitSpeed = 0;
    // The listener holds references to locals of this test, so every step that can raise an impact
    // has to run before they go out of scope. `hitSpeed` keeps the largest value, while the two
    // flags hold the answer of the last call.
    Car()->onImpact.AddListener([&] {
        ++calls;
        sawCurrent = VehicleController::current == Car();
        hard = Car()->isHardImpact();
        hitSpeed = Mathf::Max(hitSpeed, Car()->localImpactVelocity().magnitude());
    });
    PlaceCar(Car()->transform()->position(), Quaternion::identity(), Vector3(0, 0, 12));
    // At 12 m/s the 20 m from z = 180 to z = 200 take about 1.7 s, which leaves time for the
    // impact within three seconds.
    Simulate(3.0f);
    EXPECT_GE(calls, 1);
    EXPECT_TRUE(sawCurrent);
    EXPECT_TRUE(hard);  // concrete
    EXPECT_GT(hitSpeed, 5.0f);
    // `current` names the car only during the callback and must be null again afterwards.
    EXPECT_EQ(VehicleController::current, nullptr);
    EXPECT_LT(Car()->transform()->position().z, 200.0f - 0.5f);  // stopped by the wall
}

TEST_F(TestDrive, GrassWheelsKeepTheirGroundMaterialInTheAir) {
    SettleAt(Vector3(-40, 0.1f, 0));
    for (const WheelData& wd : Car()->wheelData()) {
        ASSERT_NE(wd.groundMaterial, nullptr);
        EXPECT_EQ(wd.groundMaterial->surfaceType, SurfaceType::Soft);
    }
    PlaceCar(Car()->transform()->position() + Vector3(0, 5, 0), Quaternion::identity());
    Step(3);
    // Confirms the wheels really are airborne; otherwise the material check below would show
    // nothing. Three steps (0.06 s) of falling use up only about 2 cm of the 5 m.
    EXPECT_EQ(GroundedWheels(), 0);
    for (const WheelData& wd : Car()->wheelData()) {
        ASSERT_NE(wd.groundMaterial, nullptr);
        EXPECT_EQ(wd.groundMaterial->surfaceType, SurfaceType::Soft);
    }
}

TEST_F(TestDrive, ResetPutsACarOnItsRoofBackOnItsWheels) {
    SettleAt(Vector3(-10, 0.1f, 20));
    const Vector3 at = Car()->transform()->position() + Vector3(0, 2, 0);
    PlaceCar(at, Quaternion::Euler(0, 30, 180));
    Step(1);
    // Read after the step, so the 1.6 m rise checked below is measured from the pose the reset
    // starts with.
    const Vector3 before = Car()->transform()->position();
    Car()->ResetVehicle();
    Step(1);
    const Transform* t = Car()->transform();
    EXPECT_GT(t->up().y, 0.9999f);
    EXPECT_NEAR(Heading(), 30.0f, 0.1f);
    EXPECT_NEAR(t->position().y, before.y + 1.6f, 0.05f);
    // At 9.81 m/s², one step adds about 0.2 m/s. Speed kept from the step before the reset would
    // make it about 0.39 and fail, so the reset must clear it.
    EXPECT_LT(CarBody()->velocity().magnitude(), 0.25f);  // one step of gravity at most
}

TEST_F(TestDrive, SameInputsGiveTheSamePose) {
    auto run = [&] {
        // Seeded before the scene loads, so random draws made during loading repeat too.
        Random::InitState(7);
        LoadTestDrive();
        for (int i = 0; i < 300; ++i) {
            // Steering depends only on the step index. It swings fully left and right about every
            // 126 steps, so 300 steps cover more than two cycles.
            Inputs(std::sin(static_cast<float>(i) * 0.05f), 1, 0, 0);
            Step(1);
        }
        return PoseHash();
    };
    const auto first = run();
    RestartWorld();
    const auto second = run();
    EXPECT_EQ(first, second);
#if defined(NDEBUG)
    // Pinned in the optimised build only (debug builds round differently). After a change that
    // is meant to move the car, re-record: run this test, take the hash it prints, paste it here.
    constexpr std::uint64_t kRecorded = 0x69ea4f60107aaec0ull;
    EXPECT_EQ(first, kRecorded) << "drive hash 0x" << std::hex << first;
#endif
    // Two cars that stand still would also have equal hashes, so this makes sure the run covered
    // some ground.
    EXPECT_GT(Car()->transform()->position().magnitude(), 10.0f);  // it did drive
}

TEST_F(TestDrive, ANonFiniteInputCountsAsZero) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        int input;  // 0 steer, 1 throttle, 2 brake, 3 handbrake; -1 all four
        float value;
    };
    const Case cases[] = {
        {"NaN throttle", 1, kNaN},   {"NaN brake", 2, kNaN},     {"infinite steer", 0, kInf},
        {"-inf throttle", 1, -kInf}, {"NaN handbrake", 3, kNaN}, {"all NaN", -1, kNaN},
    };
    // Driving at 7.5 m/s, steering a little on part throttle; one step gets `bad` in place of
    // the chosen inputs (0 for the reference run); the pose after a further half second.
    auto drive = [&](const Case& c, bool bad) {
        // Both runs of a case start from a new world with the same seed, so a difference in their
        // hashes can come only from the one changed step.
        RestartWorld();
        Random::InitState(7);
        LoadTestDrive();
        PlaceCar(Vector3(0, 0.1f, -150), Quaternion::identity());
        Inputs(0, 0, 0, 0);
        Simulate(1.5f);
        PlaceCar(Car()->transform()->position(), Quaternion::identity(), Vector3(0, 0, 7.5f));
        const float base[4] = {0.2f, 0.6f, 0.0f, 0.0f};
        float step[4] = {base[0], base[1], base[2], base[3]};
        // For "NaN throttle" the steps are {0.2, NaN, 0, 0} and, for the reference, {0.2, 0, 0,
        // 0}. The reference uses 0 and not the base 0.6, because a bad value must act as no input.
        for (int i = 0; i < 4; ++i)
            if (c.input == i || c.input == -1) step[i] = bad ? c.value : 0.0f;
        Inputs(base[0], base[1], base[2], base[3]);
        Step(5);
        Inputs(step[0], step[1], step[2], step[3]);
        Step(1);
        // Wheel state is read straight after the bad step, before good inputs return, so a
        // non-finite value is reported where it arises. The checks are EXPECT because ASSERT needs
        // a function returning void, and this lambda returns the hash.
        for (const WheelData& wd : Car()->wheelData()) {
            EXPECT_TRUE(Finite(wd.tireForce) && std::isfinite(wd.supportForce) && Finite(wd.stickForce))
                << c.name << ": force " << wd.tireForce.x << ", " << wd.tireForce.y;
            EXPECT_TRUE(std::isfinite(wd.spinRate) && std::isfinite(wd.spinAngle) &&
                        std::isfinite(wd.appliedInput))
                << c.name << ": spin " << wd.spinRate << " at " << wd.spinAngle;
        }
        EXPECT_TRUE(std::isfinite(Car()->steerAngle())) << c.name;
        Inputs(base[0], base[1], base[2], base[3]);
        Simulate(0.5f);
        EXPECT_TRUE(Finite(Car()->transform()->position()) && Finite(CarBody()->velocity())) << c.name;
        return PoseHash();
    };
    // Exact equality also rules out clamping: an infinite steer treated as full lock would be
    // finite but give another pose than zero steer.
    for (const Case& c : cases) EXPECT_EQ(drive(c, true), drive(c, false)) << c.name << " drives unlike 0";
}

}  // namespace
}  // namespace cartest
