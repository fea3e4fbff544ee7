// The controller's tables, one step at a time: drive force over speed, steering limit and
// assist, balance helpers, combined slip, the suspension weight fit and the combined input of
// the tire model.
#include <cmath>
#include <limits>
#include <vector>

#include "CarTestSupport.h"
#include "game/vehicles/car/VehicleTools.h"

namespace cartest {
namespace {

using Kelmar::VehicleTools;
using Kelmar::WheelData;

using CarModel = SwitchedOffCarTest;

TEST(VehicleTools, PowerBiasAndForceCurve) {
    struct Row {
        float x, shape, curve;
    };
    const Row rows[] = {
        {0.0f, 0.5f, 0.0f},     {1.0f, 0.5f, 1.0f},  {0.3f, 0.5f, 0.3f}, {-0.3f, 0.5f, -0.3f},
        {0.5f, 0.25f, 0.25f},  // exponent ln(0.25) x -1.4427 = 2
        {0.5f, 0.75f, 0.75f},  // mirrored: 1 - bias(0.5, 0.25)
        {-0.5f, 0.25f, -0.25f}, {1.5f, 0.25f, 1.0f}, {0.5f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f},
    };
    for (const Row& r : rows) {
        VehicleTools::BiasCache cache;
        EXPECT_NEAR(VehicleTools::ForceCurve(r.x, r.shape, cache), r.curve, 1e-4f)
            << "x " << r.x << " shape " << r.shape;
    }

    // The cache is written only when an exponent is computed.
    VehicleTools::BiasCache cache;
    VehicleTools::PowerBias(0.5f, 0.5f, cache);
    EXPECT_EQ(cache.cachedBias, -1.0f);
    VehicleTools::PowerBias(0.5f, 0.25f, cache);
    EXPECT_EQ(cache.cachedBias, 0.25f);
    EXPECT_NEAR(cache.cachedExponent, 2.0f, 1e-4f);
    EXPECT_NEAR(VehicleTools::PowerBias(0.25f, 0.25f, cache), 0.0625f, 1e-5f);  // cached path
}

TEST(VehicleTools, LogScaleKeepsDirectionAndZero) {
    EXPECT_FLOAT_EQ(VehicleTools::LogScale(0.0f), 0.0f);
    EXPECT_NEAR(VehicleTools::LogScale(-(std::exp(2.0f) - 1.0f)), -2.0f, 1e-5f);
    const Vector3 v = VehicleTools::LogScale(Vector3(0, 0, std::exp(1.0f) - 1.0f));
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);
    EXPECT_TRUE(VehicleTools::LogScale(Vector3::zero()) == Vector3::zero());
}

TEST(VehicleBalance, RampAndPlainBalanceShareByAxle) {
    struct Row {
        float balance, rampFront, rampRear, plainFront, plainRear;
    };
    const Row rows[] = {
        {0.0f, 0, 100, 0, 200},    {0.25f, 50, 100, 50, 150}, {0.5f, 100, 100, 100, 100},
        {0.75f, 100, 50, 150, 50}, {1.0f, 100, 0, 200, 0},
    };
    for (const Row& r : rows) {
        EXPECT_NEAR(VehicleController::GetRampBalancedValue(100, r.balance, 1), r.rampFront, 1e-4f)
            << r.balance;
        EXPECT_NEAR(VehicleController::GetRampBalancedValue(100, r.balance, 0), r.rampRear, 1e-4f)
            << r.balance;
        EXPECT_NEAR(VehicleController::GetBalancedValue(100, r.balance, 1), r.plainFront, 1e-4f) << r.balance;
        EXPECT_NEAR(VehicleController::GetBalancedValue(100, r.balance, 0), r.plainRear, 1e-4f) << r.balance;
    }
}

TEST(VehicleBalance, CombinedSlip) {
    struct Row {
        Vector2 localVelocity, tireSlip;
        float combined;
    };
    const Row rows[] = {
        {{0, 0}, {3, 4}, 5.0f},                        // standing: plain length
        {{0.005f, 0}, {3, 4}, 5.0f},                   // below 0.01 m/s: plain length
        {{3, 4}, {2, 1}, std::sqrt(1.2f * 1.2f + 1)},  // sideways share of the slip by the velocity
        {{0, 10}, {5, -2}, 2.0f},                      // rolling straight: only forward slip counts
    };
    for (const Row& r : rows)
        EXPECT_NEAR(VehicleController::GetCombinedSlip(r.localVelocity, r.tireSlip), r.combined, 1e-4f);
}

TEST_F(CarModel, DriveForceOverSpeed) {
    struct Row {
        float speed, demand, curveShape, forward, force;
    };
    const float v = 27.78f;
    const Row rows[] = {
        {0, 2000, 0.5f, v, 2000},                           // full force from rest
        {v / 2, 2000, 0.5f, v, 1000},                       // linear fall with shape 0.5
        {v / 2, 2000, 0.25f, v, 500},                       // smaller shapes fall faster
        {v, 2000, 0.5f, v, 0},                              // nothing at the limit
        {30, 2000, 0.5f, v, -(30 / v - 1) * 2000},          // above it: against the motion
        {60, 2000, 0.5f, v, -2000},                         // at most the full force
        {10, -2000, 0.5f, v, -2000},                        // against the motion: no curve
        {30, -2000, 0.5f, v, -2000},                        // against the motion above the limit: clamped sum
        {-6, -2000, 0.5f, v, -1000},                        // reverse, half of maxSpeedReverse
        {-12, -2000, 0.5f, v, 0},                           // reverse limit
        {-13, -2000, 0.5f, v, (13.0f / 12.0f - 1) * 2000},  // beyond it, forward against the motion
        {0, -2000, 0.5f, v, -2000},                         // reverse from rest
        {0, 2000, 0.5f, 0, 0},                              // no speed range: no force, and no NaN
        {1, 2000, 0.5f, 0, -2000},                          // no speed range, moving: against the motion
    };
    for (const Row& r : rows) {
        car->forceCurveShape = r.curveShape;
        car->maxSpeedForward = r.forward;
        VehicleControllerProbe::SetMotion(*car, r.speed, 0);
        const float f = car->ComputeDriveForce(r.demand, 2000);
        EXPECT_NEAR(f, r.force, 0.5f)
            << "speed " << r.speed << " demand " << r.demand << " forward " << r.forward;
    }
    EXPECT_TRUE(HasLog("Vehicle Car: maxSpeedForward is 0", LogType::Warning));
}

TEST_F(CarModel, SteeringLimitAndAssist) {
    struct Row {
        bool limit, assist;
        float input, speed, speedAngle, steer;
    };
    const Row rows[] = {
        {true, false, 1, 10, 0, 35},        // asin(0.6) = 36.87: not cut
        {true, false, 1, 20, 0, 17.4576f},  // asin(0.3)
        {true, false, -1, 20, 0, -17.4576f},
        {true, false, 1, 20, 25, 25},    // the slip angle widens the limit
        {true, false, 1, 0.05f, 0, 35},  // standing: full lock
        {true, false, 1, -0.0f, 0, 35},  // standing with a speed of -0: full lock too
        {true, false, 1, -5, 180, 35},   // reverse: full lock
        {false, true, 0, 10, 2, 0},      // assist starts above 2 degrees
        {false, true, 0, 10, 2.5f, 0.625f},
        {false, true, 0, 10, 3, 1.5f},
        {false, true, 0, 10, -10, -5},
        {false, true, 0, 1.55f, 10, 2.5f},        // scaled by inverseLerp(0.1, 3, speed)
        {true, true, 1, 20, 3, 17.4576f + 1.5f},  // assist may pass the limit ...
        {false, true, 1, 10, 10, 35},             // ... but never maxSteerAngle
    };
    car->maxSteerAngle = 35;
    car->steeringLimitRatio = 0.5f;
    car->steeringAssistRatio = 0.5f;
    for (const Row& r : rows) {
        car->steeringLimit = r.limit;
        car->steeringAssist = r.assist;
        car->steerInput = r.input;
        VehicleControllerProbe::SetMotion(*car, r.speed, r.speedAngle);
        VehicleControllerProbe::ComputeSteerAngle(*car);
        EXPECT_NEAR(car->steerAngle(), r.steer, 1e-3f) << "limit " << r.limit << " assist " << r.assist
                                                       << " speed " << r.speed << " angle " << r.speedAngle;
    }
}

TEST_F(CarModel, SuspensionCarriesTheWeight) {
    struct Row {
        const char* name;
        float spring, distance, gravityY;
        bool enabled;
        float target, newSpring;
        const char* warning;  // nullptr: none expected
    };
    const float weight = 1200.0f * 9.81f / 4.0f;  // sprung mass of each of four balanced wheels
    const Row rows[] = {
        {"stiff spring", 35000, 0.3f, -9.81f, true, weight / 35000 / 0.3f, 35000, nullptr},
        {"soft spring raised", 5000, 0.3f, -9.81f, true, 1, weight / 0.3f, nullptr},
        {"no spring", 0, 0.3f, -9.81f, true, 1, weight / 0.3f, nullptr},
        {"gravity upward", 35000, 0.3f, 9.81f, true, 0, 35000, nullptr},
        {"no spring, no weight", 0, 0.3f, 0, true, 0, 0, "has no suspension spring and carries no weight"},
        {"no travel", 35000, 0, -9.81f, true, 0.77f, 35000, "has no suspension distance"},
        {"disabled collider", 35000, 0.3f, -9.81f, false, 0.77f, 35000, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto& wc = *VehicleControllerProbe::Wheel(*car, 0).collider;
        EXPECT_NEAR(wc.sprungMass(), 300.0f, 1.0f);
        wc.suspensionSpring = JointSpring{r.spring, 4500, 0.77f};
        wc.suspensionDistance = r.distance;
        wc.setEnabled(r.enabled);
        Physics::SetGravity(Vector3(0, r.gravityY, 0));
        ClearLogs();
        VehicleControllerProbe::SuspensionCarriesWeight(*car, wc);
        EXPECT_NEAR(wc.suspensionSpring.targetPosition, r.target, 2e-3f);
        EXPECT_NEAR(wc.suspensionSpring.spring, r.newSpring, 5.0f);
        EXPECT_EQ(wc.suspensionSpring.damper, 4500);
        if (r.warning) EXPECT_TRUE(HasLog(r.warning, LogType::Warning));
        else EXPECT_EQ(CountLogs(LogType::Warning), 0);
        wc.setEnabled(true);
    }
}

// One wheel, grounded or not, with the inputs of a row; what the tire model decides.
TEST_F(CarModel, CombinedInputAndBrakeChoice) {
    struct Row {
        const char* name;
        bool drive, brake, handbrake;
        float throttle, brakeIn, handbrakeIn;
        bool isBraking;
        float applied;
        float spinSlip;  // m/s: spinRate x radius; in the air it follows the unclamped drive slip
    };
    const Row rows[] = {
        {"full throttle", true, true, false, 1, 0, 0, false, 1, 4},
        {"half throttle", true, true, false, 0.5f, 0, 0, false, 0.475f, 4 * 0.95f},
        {"reverse", true, true, false, -1, 0, 0, false, -1, -4},
        {"coasting", true, true, false, 0, 0, 0, true, 0.05f, 0},
        {"a touch of throttle still rolls", true, true, false, 0.04f, 0, 0, true, 0.008f, 0},
        {"full brake", false, true, false, 0, 1, 0, true, 1, 0},
        {"throttle and brake", true, true, false, 1, 1, 0, false, 0.05f, 0.4f},
        {"handbrake wheel", false, false, true, 0, 1, 1, true, 1, 0},
        {"brake wheel ignores handbrake", false, true, false, 0, 0, 1, true, 0.05f, 0},
        {"no brakes at all", false, false, false, 0, 1, 1, true, 0.05f, 0},
        {"non-driven wheel ignores throttle", false, true, false, 1, 0, 0, true, 0.05f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WheelData& wd = VehicleControllerProbe::Wheel(*car, 0);
        wd.wheel.drive = r.drive;
        wd.wheel.brake = r.brake;
        wd.wheel.handbrake = r.handbrake;
        car->throttleInput = r.throttle;
        car->brakeInput = r.brakeIn;
        car->handbrakeInput = r.handbrakeIn;
        wd.grounded = false;
        wd.localVelocity = Vector2::zero();
        VehicleControllerProbe::SetMotion(*car, 0, 0);
        VehicleControllerProbe::ComputeTireForces(*car, wd);
        EXPECT_EQ(wd.isBraking, r.isBraking);
        EXPECT_NEAR(wd.appliedInput, r.applied, 1e-5f);
        EXPECT_NEAR(wd.spinRate * wd.collider->radius, r.spinSlip, 1e-4f);
        EXPECT_TRUE(wd.tireForce == Vector2::zero());  // airborne: no tire force
    }
}

// Brake modes show in the wheel spin: a locked wheel (Slip mode, full slip) against a wheel
// that keeps turning at the brake ratio. The ground carries no load here (L = 0), which also
// checks that 0 / 0 in the minimum slip leaves the slip alone instead of spreading NaN.
TEST_F(CarModel, BrakeModeOfTheStrongerInputApplies) {
    struct Row {
        const char* name;
        float brakeIn, handbrakeIn;
        float spinRate;  // rad/s at 10 m/s on a 0.35 m wheel
    };
    const float radius = 0.35f;
    const Row rows[] = {
        {"equal: handbrake (slip) locks", 1, 1, 0},
        {"handbrake stronger: locks", 0.5f, 1, 0},
        {"brake stronger: ratio 0.5 keeps it turning", 1, 0.5f, 5 / radius},
    };
    car->brakeMode = VehicleController::BrakeMode::Ratio;
    car->maxBrakeRatio = 0.5f;
    car->handbrakeMode = VehicleController::BrakeMode::Slip;
    car->maxHandbrakeSlip = 10;
    car->throttleInput = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WheelData& wd = VehicleControllerProbe::Wheel(*car, 2);
        wd.wheel.drive = false;
        wd.wheel.brake = true;
        wd.wheel.handbrake = true;
        car->brakeInput = r.brakeIn;
        car->handbrakeInput = r.handbrakeIn;
        wd.grounded = true;
        wd.supportForce = 0;
        wd.localVelocity = Vector2(0, 10);
        wd.stickForce = Vector2::zero();
        wd.spinRate = 10 / radius;
        VehicleControllerProbe::ComputeTireForces(*car, wd);
        EXPECT_NEAR(wd.spinRate, r.spinRate, 1e-3f);
        EXPECT_TRUE(Finite(wd.tireSlip) && Finite(wd.tireForce) && Finite(wd.rollingDrag));
        EXPECT_NEAR(wd.tireSlip.y, 0.0f, 1e-4f);  // 0 / 0 left the slip as it was
    }
}

// What holds a standing wheel: the force that stops the contact within a step, plus below
// 0.5 m/s the ground-plane part of a vertical force whose normal part is the suspension force.
TEST_F(CarModel, StickForceAndSlopeHold) {
    struct Row {
        const char* name;
        Vector3 normal, forward;
        Vector3 carVelocity;
        Vector2 stick;
    };
    const float load = 2000;
    const float c = 1 / std::sqrt(1.09f), s = 0.3f / std::sqrt(1.09f);  // 30 % slope, rising along +z
    const float m = load / 9.81f;  // carried mass, below the sprung 300 kg
    const Row rows[] = {
        {"flat and still", {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0}},
        {"30 % slope: load x 0.3 uphill", {0, c, -s}, {0, s, c}, {0, 0, 0}, {0, 600}},
        {"wall facing sideways: a vertical 100000 N", {0, 0, -1}, {0, 1, 0}, {0, 0, 0}, {0, 100000}},
        {"rolling at 1 m/s: no slope hold", {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, -m * 0.5f * 1 / 0.02f}},
        {"slow slide: stopped within the step",
         {0, 1, 0},
         {0, 0, 1},
         {0.4f, 0, 0},
         {-m * 0.5f * 0.4f / 0.02f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WheelData& wd = VehicleControllerProbe::Wheel(*car, 0);
        CarBody()->setVelocity(r.carVelocity);
        CarBody()->setAngularVelocity(Vector3::zero());
        wd.grounded = true;
        wd.groundHit.point = wd.anchorPoint - Vector3(0, 0.5f, 0);
        wd.groundHit.normal = r.normal;
        wd.groundHit.forwardDir = r.forward;
        wd.groundHit.sidewaysDir = Vector3::Cross(r.normal, r.forward);
        wd.groundHit.force = load;
        wd.groundHit.collider = nullptr;
        VehicleControllerProbe::UpdateWheelContact(*car, wd, 0.02f);
        EXPECT_NEAR(wd.stickForce.x, r.stick.x, 1.0f);
        EXPECT_NEAR(wd.stickForce.y, r.stick.y, 1.0f);
    }
}

TEST_F(CarModel, TireForceEdgeCases) {
    const float radius = 0.35f;
    WheelData& wd = VehicleControllerProbe::Wheel(*car, 2);  // rear left: drive, brake, handbrake
    car->brakeInput = 0;
    car->handbrakeInput = 0;
    VehicleControllerProbe::SetMotion(*car, 0, 0);

    // Full throttle at rest with no load: the whole drive force turns into maxDriveSlip.
    car->throttleInput = 1;
    wd.grounded = true;
    wd.supportForce = 0;
    wd.localVelocity = Vector2::zero();
    wd.stickForce = Vector2::zero();
    wd.spinRate = 0;
    VehicleControllerProbe::ComputeTireForces(*car, wd);
    EXPECT_NEAR(wd.tireSlip.y, car->maxDriveSlip, 1e-5f);  // unbounded quotient: its upper bound
    EXPECT_NEAR(wd.spinRate, car->maxDriveSlip / radius, 1e-3f);
    EXPECT_TRUE(wd.tireForce == Vector2::zero());

    // No slip at all: no tire force, whatever the stick force asks for.
    car->throttleInput = 0;
    wd.supportForce = 3000;
    wd.spinRate = 0;
    wd.stickForce = Vector2(500, 500);
    VehicleControllerProbe::ComputeTireForces(*car, wd);
    EXPECT_TRUE(wd.tireForce == Vector2::zero());

    // Sliding sideways: the sideways force holds within the friction limit (grip 1 x 3000 N).
    wd.localVelocity = Vector2(2, 0);
    wd.stickForce = Vector2(-100000, 0);
    VehicleControllerProbe::ComputeTireForces(*car, wd);
    EXPECT_LT(wd.tireForce.x, -2900.0f);
    EXPECT_LE(wd.tireForce.magnitude(), 3000.0f * 1.001f);
}

}  // namespace
}  // namespace cartest
