// Car dynamics on the TestDrive scene as the driver meets them: the ground the speed is measured
// against, aerodynamic load, wheel rest after a knock, braking and drive slip, and the centre of
// mass taken from a transform. Inputs go in every physics step as the vehicle input writes them;
// results are read from the controller, its wheel data and the bodies.
#include <cmath>
#include <vector>

#include "CarTestSupport.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace cartest {
namespace {

using Kelmar::WheelData;
using BrakeMode = VehicleController::BrakeMode;

constexpr float kG = 9.81f;

/// Moves its kinematic body at a constant velocity, one MovePosition per physics step.
class PlatformMover : public Behaviour {
public:
    Vector3 velocity;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        rb->MovePosition(rb->position() + velocity * Time::fixedDeltaTime());
    }
    static void Reflect(TypeBuilder<PlatformMover>& t) { t.ExecutionOrder(-200); }
};

/// Reads the car in the physics step after its controller: the speed it measured and the two
/// velocities it was measured from (forces wait for the physics world step, so both are as the
/// controller saw them).
class SpeedProbe : public Behaviour {
public:
    Rigidbody* platform = nullptr;
    float speed = 0;
    Vector3 carVelocity, platformVelocity;
    void FixedUpdate() override {
        speed = GetComponent<VehicleController>()->speed();
        carVelocity = GetComponent<Rigidbody>()->velocity();
        platformVelocity = platform ? platform->velocity() : Vector3::zero();
    }
    static void Reflect(TypeBuilder<SpeedProbe>& t) { t.ExecutionOrder(100); }
};

class CarDynamics : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        TypeRegistry& r = TypeRegistry::Get();
        if (!r.Find("PlatformMover")) r.Register<PlatformMover>("PlatformMover");
        if (!r.Find("SpeedProbe")) r.Register<SpeedProbe>("SpeedProbe");
        LoadTestDrive();
        ASSERT_NE(Car(), nullptr);
    }
    /// Settles the car at rest on the asphalt at `position`, facing +z, with the given inputs.
    void SettleAt(const Vector3& position, float brake = 0, float handbrake = 0) {
        PlaceCar(position, Quaternion::identity());
        Inputs(0, 0, brake, handbrake);
        Simulate(1.5f);
    }
    WheelData Wheel(std::size_t i) const { return Car()->wheelData().at(i); }
    float SupportSum() const {
        float sum = 0;
        for (const WheelData& wd : Car()->wheelData()) sum += wd.supportForce;
        return sum;
    }
    bool AllWheelsRest() const {
        for (const WheelData& wd : Car()->wheelData())
            if (wd.collider->motorTorque != 0.0f) return false;
        return true;
    }
};

// Indices of the TestDrive car's wheels.
constexpr std::size_t kFL = 0, kFR = 1, kRL = 2, kRR = 3;

// A kinematic platform of one pad under each chosen wheel, 3 cm above the asphalt, moving
// forward at 1 m/s. The speed is measured against the platform once more than half of the wheels
// stood on it in the step before; otherwise against the world.
TEST_F(CarDynamics, SpeedIsMeasuredAgainstAPlatformUnderMoreThanHalfTheWheels) {
    struct Row {
        const char* name;
        std::vector<std::size_t> padded;
        bool measuredAgainstPlatform;
    };
    const Row rows[] = {
        {"front pair: two of four", {kFL, kFR}, false},
        {"front pair and rear left: three of four", {kFL, kFR, kRL}, true},
        {"all four", {kFL, kFR, kRL, kRR}, true},
    };
    const Vector3 at(-120, 0.1f, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RestartWorld();
        LoadTestDrive();
        auto* platform = new GameObject("Platform");
        platform->transform()->setPosition(Vector3(at.x, 0, at.z));
        auto* body = platform->AddComponent<Rigidbody>();
        body->setIsKinematic(true);
        body->setUseGravity(false);
        for (std::size_t i : r.padded) {
            auto* pad = new GameObject("Pad");
            pad->transform()->setParent(platform->transform());
            const Vector3 wheel = Car()->wheels[i].wheelCollider->transform()->localPosition();
            pad->transform()->setLocalPosition(Vector3(wheel.x, 0, wheel.z));
            pad->AddComponent<BoxCollider>()->setSize(Vector3(1.0f, 0.06f, 1.6f));
        }
        auto* mover = platform->AddComponent<PlatformMover>();
        auto* probe = Car()->gameObject()->AddComponent<SpeedProbe>();
        probe->platform = body;

        SettleAt(at, 1, 1);
        mover->velocity = Vector3(0, 0, 1);
        Simulate(0.3f);
        const Vector3 forward = Car()->transform()->forward();
        ASSERT_GT(Vector3::Dot(probe->platformVelocity, forward), 0.9f) << "the platform moves";
        const Vector3 ground = r.measuredAgainstPlatform ? probe->platformVelocity : Vector3::zero();
        EXPECT_NEAR(probe->speed, Vector3::Dot(probe->carVelocity - ground, forward), 1e-3f);
    }
}

// Downforce (aeroDownforce N per (m/s)²) loads the tires going forwards and lifts the car going
// backwards, and acts only while a wheel is on the ground: in the air the car falls freely.
TEST_F(CarDynamics, DownforceLoadsForwardLiftsInReverseAndOnlyOnTheGround) {
    const float a = 10.0f;
    SettleAt(Vector3(0, 0.1f, -100));
    const float restLoad = SupportSum();
    Car()->aeroDownforce = a;

    struct Row {
        const char* name;
        float velocity;  // m/s along the car's forward axis
        float sign;      // of the load change
    };
    const Row rows[] = {{"forwards presses", 20, 1}, {"backwards lifts", -20, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SettleAt(Vector3(0, 0.1f, -100));
        PlaceCar(Car()->transform()->position(), Quaternion::identity(), Vector3(0, 0, r.velocity));
        Simulate(1.0f);  // the suspension takes up the new load
        float load = 0, v2 = 0;
        const int n = 10;
        for (int i = 0; i < n; ++i) {
            Step();
            load += SupportSum() / n;
            v2 += CarBody()->velocity().sqrMagnitude() / n;
        }
        EXPECT_NEAR(load - restLoad, r.sign * a * v2, 0.1f * a * v2);
    }

    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " in the air");
        PlaceCar(Vector3(0, 30, -100), Quaternion::identity(), Vector3(0, 0, r.velocity));
        Step();
        const float vy0 = CarBody()->velocity().y;
        Simulate(0.5f);
        for (const WheelData& wd : Car()->wheelData()) ASSERT_FALSE(wd.grounded);
        EXPECT_NEAR(CarBody()->velocity().y - vy0, -kG * 0.5f, 0.02f * kG * 0.5f);
    }
}

// A braked, parked car lets its wheels rest; a knock harder than 4 m/s keeps them awake for
// 0.2 s (the steps after the contact's), a softer one not at all.
TEST_F(CarDynamics, AHardKnockKeepsParkedWheelsAwakeForAFifthOfASecond) {
    struct Row {
        const char* name;
        float dropSpeed;  // m/s of the crate onto the roof
        int minAwakeSteps, maxAwakeSteps;
    };
    const Row rows[] = {{"hard knock", 6, 9, 11}, {"soft knock", 2, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RestartWorld();
        LoadTestDrive();
        SettleAt(Vector3(0, 0.1f, -50), 0, 1);
        ASSERT_TRUE(AllWheelsRest());

        auto* crate = new GameObject("Crate");
        // 5 cm above the roof (1.1 m above the car's origin).
        crate->transform()->setPosition(Car()->transform()->position() + Vector3(0, 1.4f, 0));
        auto* body = crate->AddComponent<Rigidbody>();
        body->setMass(100);
        body->setVelocity(Vector3(0, -r.dropSpeed, 0));
        crate->AddComponent<BoxCollider>()->setSize(Vector3(0.5f, 0.5f, 0.5f));

        int awake = 0;
        for (int i = 0; i < 100; ++i) {  // 2 s
            Step();
            if (!AllWheelsRest()) ++awake;
        }
        EXPECT_GE(awake, r.minAwakeSteps);
        EXPECT_LE(awake, r.maxAwakeSteps);
        EXPECT_TRUE(AllWheelsRest());
    }
}

// Braking from 20 m/s on the ground: how far a braked front wheel slides (ground speed - rim
// speed), by brake mode and brake assist.
TEST_F(CarDynamics, BrakedWheelSlideByModeAndAssist) {
    struct Row {
        const char* name;
        BrakeMode mode;
        float maxBrakeForce;  // N per wheel: 10000 is well past the grip of a wheel
        float brake, handbrake;
        bool assist;
        float slideShare;  // of the ground speed
        float slide;       // m/s, added
    };
    const Row rows[] = {
        {"past the grip: slides at maxBrakeSlip", BrakeMode::Slip, 10000, 1, 0, false, 0, 2.0f},
        {"within the grip: rolls", BrakeMode::Slip, 3000, 0.3f, 0, false, 0, 0},
        {"ratio mode: turns at half the ground speed", BrakeMode::Ratio, 10000, 1, 0, false, 0.5f, 0},
        {"brake assist: slides at 0.1 m/s", BrakeMode::Slip, 10000, 1, 0, true, 0, 0.1f},
        {"brake assist in ratio mode", BrakeMode::Ratio, 10000, 1, 0, true, 0, 0.1f},
        {"no assist when the handbrake is as strong", BrakeMode::Slip, 10000, 1, 1, true, 0, 2.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SettleAt(Vector3(0, 0.1f, -150));
        VehicleController* car = Car();
        car->brakeMode = r.mode;
        car->maxBrakeRatio = 0.5f;
        car->maxBrakeSlip = 2.0f;
        car->maxBrakeForce = r.maxBrakeForce;
        car->brakeAssist = r.assist;
        car->brakeAssistRatio = 1.0f;
        PlaceCar(car->transform()->position(), Quaternion::identity(), Vector3(0, 0, 20));
        Step();
        Inputs(0, 0, r.brake, r.handbrake);
        Step(5);
        const WheelData wd = Wheel(kFL);
        ASSERT_TRUE(wd.grounded);
        const float ground = wd.localVelocity.y;
        ASSERT_GT(ground, 15.0f);
        const float slide = ground - wd.spinRate * wd.collider->radius;
        EXPECT_NEAR(slide, r.slideShare * ground + r.slide, 0.01f);
    }
}

// The braking force of a tire is the lesser of its brake force and its grip, and it only ever
// stops the car: once standing, a held brake does not push it backwards.
TEST_F(CarDynamics, BrakingDeceleratesByTheLesserOfBrakeAndGripAndNeverReverses) {
    struct Row {
        const char* name;
        float maxBrakeForce, brake;
        float deceleration;  // m/s²
    };
    // 0.3 of the pedal over rolling resistance 0.05: 0.335 of 3000 N on each of four wheels.
    const float partial = 4 * 3000 * 0.335f / 1200;
    const Row rows[] = {{"brake-limited", 3000, 0.3f, partial}, {"grip-limited", 10000, 1, kG}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SettleAt(Vector3(0, 0.1f, -150));
        Car()->maxBrakeForce = r.maxBrakeForce;
        PlaceCar(Car()->transform()->position(), Quaternion::identity(), Vector3(0, 0, 20));
        Step();
        Inputs(0, 0, r.brake, 0);
        const float t0 = Time::time();
        ASSERT_TRUE([&] {
            for (int i = 0; i < 500; ++i) {
                if (Car()->speed() <= 10.0f) return true;
                Step();
            }
            return false;
        }());
        const float v = Car()->speed();
        const float measured = (20.0f - v) / (Time::time() - t0);
        EXPECT_NEAR(measured, r.deceleration, 0.1f * r.deceleration);

        float lowest = 1;
        for (int i = 0; i < 250; ++i) {  // to a stop and 5 s on
            Step();
            lowest = Mathf::Min(lowest, Car()->speed());
        }
        EXPECT_GT(lowest, -0.1f);  // the suspension unwinding after the stop, no more
        EXPECT_NEAR(Car()->speed(), 0.0f, 0.02f);
    }
}

// Full throttle from rest with four times the grip in drive force: the driven wheels spin up to
// maxDriveSlip, traction control brings that towards 0.1 m/s on the ground only.
TEST_F(CarDynamics, TractionControlLimitsWheelspinOnTheGroundOnly) {
    struct Row {
        const char* name;
        bool tractionControl;
        float ratio;
        bool airborne;
        float slip;  // m/s: rim speed - ground speed of a driven wheel
    };
    const Row rows[] = {
        {"off", false, 1, false, 4.0f},
        {"full", true, 1, false, 0.1f},
        {"half way", true, 0.5f, false, 2.05f},
        {"in the air", true, 1, true, 4.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SettleAt(Vector3(0, 0.1f, -150), 1, 0);
        VehicleController* car = Car();
        car->maxDriveForce = 12000;
        car->maxDriveSlip = 4;
        car->tractionControl = r.tractionControl;
        car->tractionControlRatio = r.ratio;
        if (r.airborne) {
            PlaceCar(car->transform()->position() + Vector3(0, 20, 0), Quaternion::identity());
            Step();
        }
        Inputs(0, 1, 0, 0);
        Step(5);
        for (std::size_t i : {kRL, kRR}) {
            const WheelData wd = Wheel(i);
            ASSERT_EQ(wd.grounded, !r.airborne);
            EXPECT_NEAR(wd.spinRate * wd.collider->radius - wd.localVelocity.y, r.slip, 0.01f) << i;
        }
    }
}

// In Transform mode the body's centre of mass sits at the transform, and follows it every physics
// step unless runtime changes are off; with no transform the body keeps the centre it has.
TEST_F(CarDynamics, CentreOfMassFollowsItsTransform) {
    VehicleController* car = Car();
    Simulate(0.5f);
    const Vector3 parametric = CarBody()->centerOfMass();

    auto* marker = new GameObject("CentreOfMass");
    marker->transform()->setParent(car->transform());
    marker->transform()->setLocalPosition(Vector3(0, 0.3f, 0.6f));
    car->centerOfMassMode = VehicleController::CenterOfMassMode::Transform;
    car->centerOfMassTransform = marker->transform();
    Step();
    EXPECT_LT(Vector3::Distance(CarBody()->centerOfMass(), Vector3(0, 0.3f, 0.6f)), 1e-4f);

    marker->transform()->setLocalPosition(Vector3(0.1f, 0.2f, -0.4f));
    Step();
    EXPECT_LT(Vector3::Distance(CarBody()->centerOfMass(), Vector3(0.1f, 0.2f, -0.4f)), 1e-4f);

    car->disallowRuntimeChanges = true;
    marker->transform()->setLocalPosition(Vector3(0, 0.45f, 0));
    Step(3);
    EXPECT_LT(Vector3::Distance(CarBody()->centerOfMass(), Vector3(0.1f, 0.2f, -0.4f)), 1e-4f);
    car->setEnabled(false);
    car->setEnabled(true);  // the set-up takes it
    EXPECT_LT(Vector3::Distance(CarBody()->centerOfMass(), Vector3(0, 0.45f, 0)), 1e-4f);

    car->disallowRuntimeChanges = false;
    car->centerOfMassTransform = nullptr;
    Step(3);
    EXPECT_LT(Vector3::Distance(CarBody()->centerOfMass(), Vector3(0, 0.45f, 0)), 1e-4f);
    EXPECT_FALSE(CarBody()->centerOfMass() == parametric);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

}  // namespace
}  // namespace cartest
