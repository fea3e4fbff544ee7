/*
 * Drives a four-wheeled test car, and a two-wheeled one, through short simulations and compares
 * what the wheels report with hand-worked physics: load, slip, spin, braking, rest and sleep.
 * Scenes are assembled as JSON text, from a CarSpec through CarJson to LoadCar or Load, and the
 * fixture then looks the body and wheels up by name. Most tests settle the car first, then set
 * torque, brake or steering on the components and simulate again. Two helper behaviours run inside
 * the simulation and compare wheel ground queries with Physics::Raycast, leaving counters for the
 * test to read at the end. The last test checks the friction curve alone, without a scene.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/WheelCollider.h"

using namespace engine;
using namespace physicstest;

namespace {

// std::to_string writes fixed notation with six decimals, so 0.35f becomes 0.350000, which JSON
// accepts. Anything finer than 1e-6 is lost; the tiny torque of 1e-5 used further down is set on
// the components directly and does not pass through here.
std::string Num(float v) { return std::to_string(v); }
std::string Vec(const Vector3& v) { return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]"; }

// A MeshCollider's fields: a 40 m square of 20 x 20 cells, gently bumped (at most 8 cm).
std::string BumpyMeshFields() {
    // Both arrays are built as comma-separated text: 21 x 21 = 441 vertices, then 20 x 20 cells of
    // two triangles, 2400 indices. The empty() tests put a separator before every entry but the
    // first, as JSON allows no trailing comma.
    std::string vertices, triangles;
    const int cells = 20;
    // The loops include the last row and column (<=) because 20 cells need 21 vertices a side. The
    // index formula below relies on ix running fastest.
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix) {
            // Index 0 gives -20 and index 20 gives +20, so the mesh is centred on its origin with
            // vertices 2 m apart.
            const float x = -20.0f + 2.0f * ix, z = -20.0f + 2.0f * iz;
            vertices +=
                (vertices.empty() ? "" : ", ") + Vec(Vector3(x, 0.08f * std::sin(x) * std::cos(0.7f * z), z));
        }
    for (int iz = 0; iz < cells; ++iz)
        for (int ix = 0; ix < cells; ++ix) {
            // Vertex (ix, iz) sits at iz x 21 + ix; b is its neighbour in +x, c in +z and d in
            // both. The first cell has a = 0, b = 1, c = 21, d = 22 and gives the triangles 0, 21,
            // 22 and 0, 22, 1. Both keep the same winding; (c - a) x (d - a) points up, and
            // swapping two indices would turn that face over.
            const int a = iz * (cells + 1) + ix, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles += (triangles.empty() ? "" : ", ") + std::to_string(a) + ", " + std::to_string(c) +
                         ", " + std::to_string(d) + ", " + std::to_string(a) + ", " + std::to_string(d) +
                         ", " + std::to_string(b);
        }
    return R"({ "vertices": [)" + vertices + R"(], "triangles": [)" + triangles + "] }";
}

// The test car: a 2 x 1 x 4 m box of 1200 kg whose wheel tops sit inside the box (as on a real
// car), radius 0.35, travel 0.3, resting at half travel: origin 0.8 m above flat ground.
constexpr float kMass = 1200.0f;
// CarJson writes the radius 0.35, the mass 1200 and the box size as literals, so kRadius and kMass
// must be changed together with that text or the expected values no longer describe the loaded
// car.
constexpr float kRadius = 0.35f;
constexpr float kTravel = 0.3f;
// Comes to 0.8. The wheel tops are then 0.5 m above the ground, and 0.3 + 0.35 - 0.5 leaves 0.15 m
// of compression, half the travel. It holds for a targetPosition of 0.5.
constexpr float kRestHeight = 0.3f + 0.15f + kRadius;  // wheel top depth + half travel + radius
// Names and positions pair up by index. Tests count on 0 and 1 being the front wheels (z = +1.4),
// which they steer, and 2 and 3 the rear ones (z = -1.4), which they drive.
const char* kWheelNames[4] = {"FL", "FR", "RL", "RR"};
const Vector3 kWheelPos[4] = {
    {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};

// What varies between test cars. The string members are pasted into the JSON unchecked: spring is
// a whole object, while wheelFields and bodyFields follow an existing field and so must be empty
// or start with a comma.
struct CarSpec {
    // Starts 1 cm above the resting height, so the car drops gently onto its springs instead of
    // starting inside the ground or falling hard.
    Vector3 position{0.0f, kRestHeight + 0.01f, 0.0f};
    Vector3 rotation;        // Euler degrees
    float travel = kTravel;  // m, every wheel's suspensionDistance
    std::string spring = R"({ "spring": 35000, "damper": 4500, "targetPosition": 0.5 })";
    std::string wheelFields;  // further fields for every wheel, e.g. R"(, "mass": 30)"
    std::string bodyFields;   // further Rigidbody fields
};

// Builds the car as one scene object: Rigidbody and chassis box on the root, each wheel a child
// with its own WheelCollider. The children's positions are local, so they turn and move with the
// spec's pose.
std::string CarJson(const CarSpec& spec) {
    std::string wheels;
    for (int i = 0; i < 4; ++i) {
        if (i) wheels += ",";
        wheels +=
            R"({ "name": ")" + std::string(kWheelNames[i]) + R"(", "position": )" + Vec(kWheelPos[i]) +
            R"(, "components": [ { "type": "WheelCollider", "fields": { "radius": 0.35, "suspensionDistance": )" +
            Num(spec.travel) + R"(, "suspensionSpring": )" + spec.spring + spec.wheelFields + " } } ] }";
    }
    return R"({ "name": "Car", "position": )" + Vec(spec.position) + R"(, "rotation": )" +
           Vec(spec.rotation) + R"(, "components": [ { "type": "Rigidbody", "fields": { "mass": 1200 )" +
           spec.bodyFields +
           R"( } }, { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } } ], "children": [ )" + wheels +
           " ] }";
}

// Shared fixture. Its accessors look objects up by name at every call, so a test may load several
// scenes in a loop and still reach the current car; a pointer kept from an earlier load would
// belong to the earlier scene.
class Wheels : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Comes before any scene is loaded, because the scenes name the component type
        // "WheelCollider" in their text.
        RegisterWheelColliderType();
    }
    // Objects passed in more are placed straight after the car, so the text must start with its
    // own comma.
    void LoadCar(const CarSpec& spec = {}, const std::string& more = "") {
        Load(R"({"objects": [ )" + Ground() + ", " + CarJson(spec) + more + " ]}");
    }
    Rigidbody* body() { return Get<Rigidbody>("Car"); }
    WheelCollider* wheel(int i) { return Get<WheelCollider>(std::string("Car/") + kWheelNames[i]); }
    void ForEachWheel(const std::function<void(WheelCollider&)>& fn) {
        for (int i = 0; i < 4; ++i) fn(*wheel(i));
    }
    // Signed speed along the car's own nose: negative in reverse, and sideways sliding does not
    // count.
    float forwardSpeed() { return Vector3::Dot(body()->velocity(), Find("Car")->transform()->forward()); }
};

// targetPosition is the share of the travel that is compressed at rest. The same car is loaded
// with three targets and must settle at each, with the springs together carrying its weight.
TEST_F(Wheels, CarSettlesAtTheTargetOfItsSuspension) {
    for (float target : {0.2f, 0.5f, 0.8f}) {
        CarSpec spec;
        spec.spring =
            R"({ "targetPosition": )" + Num(target) + " }";  // spring and damper keep their defaults
        // Places the car 1 cm above the rest height for this target: 0.90 m for 0.2, 0.81 m for
        // 0.5 and 0.72 m for 0.8. A higher target means more compression, hence a lower car.
        spec.position.y = 0.3f + kTravel * (1.0f - target) + kRadius + 0.01f;
        LoadCar(spec);
        Simulate(3.0f);
        float totalForce = 0.0f;
        for (int i = 0; i < 4; ++i) {
            WheelHit hit;
            ASSERT_TRUE(wheel(i)->GetGroundHit(hit)) << kWheelNames[i];
            EXPECT_TRUE(wheel(i)->isGrounded());
            EXPECT_EQ(hit.collider, Get<Collider>("Ground"))
                << "the ray started inside the chassis and skipped it";
            // Compression from the contact: the wheel top is 0.3 m deep in the car.
            const float top = Find(std::string("Car/") + kWheelNames[i])->transform()->position().y;
            // Full reach of the ray (0.3 + 0.35 = 0.65 m) less the distance actually found. For
            // target 0.2 the wheel top rests 0.59 m up, so 0.06 m is compressed, and 0.06 / 0.3 =
            // 0.2.
            const float compression = kTravel + kRadius - (top - hit.point.y);
            EXPECT_NEAR(compression / kTravel, target, 0.02f) << "target " << target;
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
            EXPECT_TRUE(hit.normal == Vector3::up());
            EXPECT_NEAR(Vector3::Dot(hit.forwardDir, Vector3::forward()), 1.0f, 1e-4f);
            EXPECT_NEAR(Vector3::Dot(hit.sidewaysDir, Vector3::right()), 1.0f, 1e-4f);
            Vector3 pos;
            Quaternion rot;
            wheel(i)->GetWorldPose(pos, rot);
            EXPECT_NEAR(pos.y, kRadius, 0.01f) << "the drawn wheel stands on the ground";
            totalForce += hit.force;
        }
        // The four contact forces must add up to the weight, 1200 x 9.81 = 11772 N, within 1%. The
        // sum is used because the share of one wheel is the subject of the sprung mass tests.
        EXPECT_NEAR(totalForce, kMass * 9.81f, kMass * 9.81f * 0.01f);
        EXPECT_LT(body()->velocity().magnitude(), 0.01f);
        EXPECT_GT(Find("Car")->transform()->up().y, 0.9999f);
    }
}

// Sprung mass is the part of the body's mass each wheel carries. After the first Step no further
// step is run, so every change of mass, centre or enabled state below must show in the very next
// read.
TEST_F(Wheels, SprungMassSharesTheBodyMassAndFollowsTheCentreOfMass) {
    LoadCar();
    Step();
    auto total = [&] {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i) sum += wheel(i)->sprungMass();
        return sum;
    };
    EXPECT_NEAR(total(), kMass, 0.01f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(wheel(i)->sprungMass(), kMass / 4.0f, 0.01f);

    // Centre of mass 0.7 m forward of centre: front axle carries 2.1 / 2.8 of the mass, at once.
    body()->setCenterOfMass(Vector3(0.0f, 0.0f, 0.7f));
    EXPECT_NEAR(total(), kMass, 0.01f);
    // 0.75 of 1200 kg on the front axle, split between two wheels, is 450 kg each; the rear wheels
    // keep 150 kg each.
    EXPECT_NEAR(wheel(0)->sprungMass(), kMass * 0.375f, 0.5f);
    EXPECT_NEAR(wheel(2)->sprungMass(), kMass * 0.125f, 0.5f);
    body()->setMass(600.0f);
    EXPECT_NEAR(total(), 600.0f, 0.01f);

    // A centre of mass ahead of the front axle leaves nothing on the rear, never less.
    body()->setCenterOfMass(Vector3(0.0f, 0.0f, 2.0f));
    // By the lever rule the rear axle would get (1.4 - 2.0) / 2.8 of 600 kg, about -129 kg. The
    // rear is held at zero and the front takes the full 600, so the total still matches the body.
    EXPECT_NEAR(total(), 600.0f, 0.01f);
    EXPECT_EQ(wheel(2)->sprungMass(), 0.0f);

    // A disabled wheel carries nothing; the others share it all.
    body()->setCenterOfMass(Vector3::zero());
    wheel(3)->setEnabled(false);
    EXPECT_EQ(wheel(3)->sprungMass(), 0.0f);
    EXPECT_NEAR(wheel(0)->sprungMass() + wheel(1)->sprungMass() + wheel(2)->sprungMass(), 600.0f, 0.01f);
}

// With the wheels on one line there is no width to share over, so only the distances along z
// count. The masses are read straight after loading, without a physics step.
TEST_F(Wheels, TwoWheelsInLineShareByTheLeverRule) {
    Load(
        R"({"objects": [ { "name": "Bike", "components": [ { "type": "Rigidbody", "fields": { "mass": 200, "centerOfMass": [0, 0, 0.2] } },
        { "type": "BoxCollider", "fields": { "size": [0.3, 0.5, 1.6] } } ], "children": [
        { "name": "Front", "position": [0, -0.3, 0.7], "components": [ { "type": "WheelCollider" } ] },
        { "name": "Rear", "position": [0, -0.3, -0.7], "components": [ { "type": "WheelCollider" } ] } ] } ]})");
    // The centre of mass is 0.9 m from the rear wheel and 0.5 m from the front one, over a 1.4 m
    // base. The nearer wheel carries more: 128.6 kg in front, 71.4 kg behind.
    EXPECT_NEAR(Get<WheelCollider>("Bike/Front")->sprungMass(), 200.0f * 0.9f / 1.4f, 0.05f);
    EXPECT_NEAR(Get<WheelCollider>("Bike/Rear")->sprungMass(), 200.0f * 0.5f / 1.4f, 0.05f);
}

// Runs the same drive forward and backward. Checks multiply by the torque or use its size, so one
// set of expectations serves both signs.
TEST_F(Wheels, MotorTorqueDrivesAndRpmFollowsTheDirection) {
    for (float torque : {300.0f, -300.0f}) {
        LoadCar();
        // Lets the car settle on its springs first; torque applied during the drop would meet a
        // changing load and blur the expected speed.
        Simulate(1.0f);
        wheel(2)->motorTorque = torque;
        wheel(3)->motorTorque = torque;
        Simulate(2.0f);
        // 600 N m over 0.35 m on 1200 kg (plus a little for the wheels' spin inertia): ~1.4 m/s².
        const float expected = 2.0f * torque / kRadius / kMass * 2.0f;
        // For 300 N m a wheel this is 2 x 300 / 0.35 / 1200 x 2 s = 2.86 m/s. The 15% margin
        // leaves room for the wheels' own inertia, which the formula leaves out.
        EXPECT_NEAR(forwardSpeed(), expected, std::abs(expected) * 0.15f) << "torque " << torque;
        for (int i = 0; i < 4; ++i) {
            EXPECT_GT(wheel(i)->rpm() * torque, 0.0f) << "positive rpm rolls forward";
            WheelHit hit;
            ASSERT_TRUE(wheel(i)->GetGroundHit(hit));
            // The rpm of a wheel rolling without slip: speed over radius gives rad/s, and 60 / (2
            // pi) = 9.549296 turns that into rpm. At 2.86 m/s it is about 78 rpm.
            const float rolling = forwardSpeed() / kRadius * 9.549296f;
            if (i < 2) {
                EXPECT_NEAR(wheel(i)->rpm(), rolling, std::abs(rolling) * 0.01f) << "free wheels roll";
                EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.01f);
            } else {
                // A driven tyre slips by its share of the load on the rising part of the curve
                // (0.4 slip at the full load); the slip's sign is against its push.
                const float share = std::abs(torque) / kRadius / hit.force;
                // 300 N m push with 857 N; on a load of about 2943 N that is a share of 0.29, so
                // the slip is near -0.116, and +0.116 in reverse. The load is read from the hit
                // because acceleration shifts weight between the axles.
                EXPECT_NEAR(hit.forwardSlip, -share * 0.4f * (torque > 0 ? 1.0f : -1.0f), 0.02f)
                    << "torque " << torque;
                EXPECT_GT(std::abs(wheel(i)->rpm()), std::abs(rolling)) << "spins faster than it rolls";
            }
        }
        EXPECT_GT(Find("Car")->transform()->up().y, 0.99f);
        EXPECT_NEAR(body()->position().x, 0.0f, 0.05f) << "straight ahead";
    }
}

TEST_F(Wheels, RaysFromInsideTheOwnChassisFindTheGround) {
    // Wheel tops at the chassis centre, 0.5 m deep in it, on a box and on a mesh ground.
    const std::string grounds[] = {Ground(), R"({ "name": "Ground", "components": [ { "type": "MeshCollider",
        "fields": { "gridSize": [40, 40], "gridCells": 8 } } ] })"};
    for (const std::string& ground : grounds) {
        // The wheels' local y of -0.3 plus a center of 0.3 puts the ray starts level with the
        // car's origin. With 0.6 m of travel the ray is 0.95 m long: it leaves the box after 0.5 m
        // and still reaches the ground 0.65 m down.
        CarSpec spec;
        spec.wheelFields = R"(, "center": [0, 0.3, 0])";
        spec.travel = 0.6f;
        spec.position.y = 0.6f * 0.5f + kRadius + 0.01f;
        Load(R"({"objects": [ )" + ground + ", " + CarJson(spec) + " ]}");
        Simulate(2.0f);
        for (int i = 0; i < 4; ++i) {
            WheelHit hit;
            ASSERT_TRUE(wheel(i)->GetGroundHit(hit));
            EXPECT_EQ(hit.collider, Get<Collider>("Ground"));
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        }
        EXPECT_NEAR(body()->position().y, 0.6f * 0.5f + kRadius, 0.01f);
    }
}

// Drives the same car with 1 and then 6 sub-steps and compares the final speeds. Finer steps may
// smooth the result, but must not apply the motor's push more than once.
TEST_F(Wheels, SubStepsRefineWithoutChangingTheDrive) {
    float speeds[2];
    const int steps[2] = {1, 6};
    for (int k = 0; k < 2; ++k) {
        LoadCar();
        Simulate(1.0f);
        // The same count goes into both of the last arguments, so each run is meant to keep to one
        // count. It is set after the car has settled and before the torque is applied.
        wheel(3)->ConfigureVehicleSubsteps(100.0f, steps[k], steps[k]);  // any wheel sets the whole car
        wheel(2)->motorTorque = wheel(3)->motorTorque = 500.0f;
        Simulate(2.0f);
        speeds[k] = forwardSpeed();
    }
    // Guards the comparison below: two cars that both stood still would also agree. The expected
    // speed is about 2 x 500 / 0.35 / 1200 x 2 = 4.8 m/s.
    EXPECT_GT(speeds[0], 2.0f);
    EXPECT_NEAR(speeds[1], speeds[0], speeds[0] * 0.03f);
}

// Brakes hard from 15 m/s and checks that the car ends at rest, in a plausible distance, without
// drifting or spinning round.
TEST_F(Wheels, BrakesStopTheCarStraight) {
    CarSpec spec;
    // Starts well back because the car slides toward +z; the longest distance accepted, 30 m, ends
    // near z = +15.
    spec.position.z = -15.0f;
    LoadCar(spec);
    Simulate(1.0f);
    body()->setVelocity(Vector3(0.0f, 0.0f, 15.0f));
    Step();
    ForEachWheel([](WheelCollider& w) { w.brakeTorque = 3000.0f; });
    const float startZ = body()->position().z;
    // At half the load as grip the car slows by about 4.9 m/s², so 15 m/s is gone after about 3.1
    // s and 4 s leave time to come to rest.
    Simulate(4.0f);
    EXPECT_LT(body()->velocity().magnitude(), 0.05f);
    // Locked wheels slide on the asymptote (0.5 of the load): about 23 m from 15 m/s; a stop in
    // less than 11 m would mean more grip than the curves give.
    const float distance = body()->position().z - startZ;
    // The bounds follow from v² / (2 x grip x g): a grip of 0.5 gives 225 / 9.81 = 22.9 m, and a
    // grip equal to the whole load gives 11.5 m.
    EXPECT_GT(distance, 11.0f);
    EXPECT_LT(distance, 30.0f);
    EXPECT_NEAR(body()->position().x, 0.0f, 0.1f);
    EXPECT_GT(Vector3::Dot(Find("Car")->transform()->forward(), Vector3::forward()), 0.999f) << "no spin";
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(wheel(i)->rpm(), 0.0f, 1.0f);
}

TEST_F(Wheels, ParkedOnASlopeWithoutTorqueTheCarDoesNotCreep) {
    // A 10% slope rising toward +z, the car facing up it or across it.
    const float pitch = -std::atan(0.1f) * Mathf::Rad2Deg;
    // The three headings put the pull of the slope along the wheels' rolling direction, across it,
    // and along it the other way, so holding is tested both lengthwise and sideways.
    for (float yaw : {0.0f, 90.0f, 180.0f}) {
        const Quaternion slope = Quaternion::Euler(pitch, 0.0f, 0.0f);
        const Vector3 normal = slope * Vector3::up();
        CarSpec spec;
        // The yaw is the right-hand factor, so it turns the car about the slope's normal. In the
        // other order the car would be tilted against the surface at 90 and 180 degrees.
        spec.rotation = (slope * Quaternion::Euler(0.0f, yaw, 0.0f)).eulerAngles();
        spec.position = normal * (kRestHeight + 0.005f);
        // The ground box is 1 m thick and its centre lies 0.5 m below the origin along the normal,
        // so its top face passes through the origin. That is why the car can be placed at normal x
        // height.
        Load(R"({"objects": [ { "name": "Ground", "position": )" + Vec(normal * -0.5f) + R"(, "rotation": )" +
             Vec(Vector3(pitch, 0, 0)) +
             R"(, "components": [ { "type": "BoxCollider", "fields": { "size": [40, 1, 40] } } ] }, )" +
             CarJson(spec) + " ]}");
        Simulate(2.0f);
        const Vector3 settled = body()->position();
        float fastest = 0.0f, fastestTurn = 0.0f;
        // Takes the highest speed of every step instead of the last one, so a car that twitches
        // and calms down again is still caught.
        for (int frame = 0; frame < 150; ++frame) {
            Step();
            fastest = std::max(fastest, body()->velocity().magnitude());
            fastestTurn = std::max(fastestTurn, body()->angularVelocity().magnitude());
        }
        EXPECT_LT(fastest, 0.05f) << "yaw " << yaw;
        EXPECT_LT(fastestTurn, 0.05f) << "yaw " << yaw << ": no jitter";
        // The speed limit alone would let a slow, steady drift pass; comparing with the settled
        // position bounds its sum to 1 cm.
        EXPECT_LT(Vector3::Distance(body()->position(), settled), 0.01f) << "yaw " << yaw;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(wheel(i)->isGrounded());
    }
}

TEST_F(Wheels, WithFrictionCurvesOfZeroOnlyARestingCarHolds) {
    // The vehicle computes its own tyre forces; resting (all motor torques 0) is the wheels' job,
    // by the surfaces' static friction. 10% slope; ice has a static friction of 0.05.
    struct Case {
        // Set on every wheel, in N m. 1e-5 is far too small to move the car, but it is not zero,
        // which is what ends the resting hold.
        float torque;
        bool ice;
        // Whether the car must stay put. Holding on a 10% slope takes a friction of at least 0.1,
        // so the ice at 0.05 is too slippery even for a resting car.
        bool holds;
    } cases[] = {{0.0f, false, true}, {1e-5f, false, false}, {0.0f, true, false}};
    const float pitch = -std::atan(0.1f) * Mathf::Rad2Deg;
    const Quaternion slope = Quaternion::Euler(pitch, 0.0f, 0.0f);
    const Vector3 normal = slope * Vector3::up();
    for (const Case& c : cases) {
        CarSpec spec;
        spec.rotation = slope.eulerAngles();
        spec.position = normal * (kRestHeight + 0.005f);
        // Zero values and zero stiffness take away the tyre forces of the curves, so whatever
        // still holds the car must come from the resting state.
        spec.wheelFields =
            R"(, "forwardFriction": { "stiffness": 0, "extremumValue": 0, "asymptoteValue": 0 },
            "sidewaysFriction": { "stiffness": 0, "extremumValue": 0, "asymptoteValue": 0 })";
        const std::string material =
            c.ice ? R"(, "material": { "name": "Ice", "staticFriction": 0.05, "dynamicFriction": 0.05,
            "frictionCombine": 1 })"
                  : "";
        Load(R"({"objects": [ { "name": "Ground", "position": )" + Vec(normal * -0.5f) + R"(, "rotation": )" +
             Vec(Vector3(pitch, 0, 0)) +
             R"(, "components": [ { "type": "BoxCollider", "fields": { "size": [40, 1, 40] )" + material +
             R"( } } ] }, )" + CarJson(spec) + " ]}");
        // Applied after loading and before the first step, so the car with a torque does not get a
        // moment of rest at the start.
        ForEachWheel([&](WheelCollider& w) { w.motorTorque = c.torque; });
        Simulate(3.0f);
        // Compares two booleans, so sliding is demanded as strictly as holding. With no grip the
        // car gains about 0.98 m/s², near 2.9 m/s after 3 s, far above the 0.05 limit.
        EXPECT_EQ(body()->velocity().magnitude() < 0.05f, c.holds)
            << "torque " << c.torque << (c.ice ? " on ice" : "");
    }
}

// Sleep depends on the torque being exactly zero, not on the car being still: with 1e-5 N m it
// barely moves yet must stay awake for the whole 6 s.
TEST_F(Wheels, OnlyZeroMotorTorqueLetsTheCarSleep) {
    for (float torque : {0.0f, 1e-5f}) {
        LoadCar();
        ForEachWheel([&](WheelCollider& w) { w.motorTorque = torque; });
        Simulate(6.0f);
        EXPECT_EQ(body()->IsSleeping(), torque == 0.0f) << "torque " << torque;
        // The rest of the loop is about waking up, which makes sense just for the car that fell
        // asleep.
        if (torque != 0.0f) continue;
        // Asleep, the wheels keep their contact; a torque wakes the car and drives it.
        EXPECT_TRUE(wheel(0)->isGrounded());
        // Writes plain fields on a sleeping car, with no wake-up call; the wheels must notice the
        // torque themselves. Two wheels at 200 N m give about 0.95 m/s², so 0.3 m/s after 1 s is
        // an easy mark.
        wheel(2)->motorTorque = wheel(3)->motorTorque = 200.0f;
        Simulate(1.0f);
        EXPECT_FALSE(body()->IsSleeping());
        EXPECT_GT(forwardSpeed(), 0.3f);
    }
}

// Positive angles steer toward +x. Multiplying by steer lets the same checks cover left and right.
TEST_F(Wheels, SteeringRightTurnsTheCarRight) {
    for (float steer : {15.0f, -15.0f}) {
        LoadCar();
        Simulate(0.5f);
        wheel(0)->steerAngle = wheel(1)->steerAngle = steer;
        wheel(2)->motorTorque = wheel(3)->motorTorque = 300.0f;
        Simulate(4.0f);
        const Vector3 fwd = Find("Car")->transform()->forward();
        // Dividing out the steer angle leaves |fwd.x| > 0.3, a heading turned by more than about
        // 17 degrees toward the proper side.
        EXPECT_GT(fwd.x * steer, 0.3f * std::abs(steer)) << "heading turned toward the steer side";
        EXPECT_GT(body()->position().x * steer, 0.0f);
        EXPECT_GT(Find("Car")->transform()->up().y, 0.98f) << "no roll-over";
        WheelHit hit;
        ASSERT_TRUE(wheel(0)->GetGroundHit(hit));
        // Vector3::Angle has no sign, hence the absolute value; the side is covered by the heading
        // check above. The rolling direction must follow the steered wheel, not the chassis.
        EXPECT_NEAR(Vector3::Angle(hit.forwardDir, fwd), std::abs(steer), 1.0f)
            << "steered rolling direction";
    }
}

// With every curve number at zero, slips included, a moving car must keep its velocity both along
// and across the wheels while its motors run.
TEST_F(Wheels, FrictionCurvesOfZeroGiveNoTyreForce) {
    CarSpec spec;
    spec.wheelFields = R"(, "forwardFriction": { "extremumSlip": 0, "extremumValue": 0, "asymptoteSlip": 0,
        "asymptoteValue": 0, "stiffness": 0 }, "sidewaysFriction": { "extremumSlip": 0, "extremumValue": 0,
        "asymptoteSlip": 0, "asymptoteValue": 0, "stiffness": 0 })";
    LoadCar(spec);
    Simulate(1.0f);
    body()->setVelocity(Vector3(2.0f, 0.0f, 4.0f));
    // A non-zero torque also keeps the resting hold out of the test. After 1 s each wheel should
    // turn at 100 / 1.225 = 81.6 rad/s, about 780 rpm.
    ForEachWheel([](WheelCollider& w) { w.motorTorque = 100.0f; });
    Simulate(1.0f);
    EXPECT_NEAR(body()->velocity().x, 2.0f, 0.02f) << "nothing holds it sideways";
    EXPECT_NEAR(body()->velocity().z, 4.0f, 0.02f) << "the motor pushes nothing";
    // The wheels spin up freely: T / I x t with I = 0.5 x 20 kg x 0.35².
    EXPECT_NEAR(wheel(0)->rpm(), 100.0f / (0.5f * 20.0f * kRadius * kRadius) * 9.549296f, 5.0f);
    // Tyre grip and suspension are separate: the wheel still stands on the ground and carries its
    // load.
    EXPECT_TRUE(wheel(0)->isGrounded());
}

TEST_F(Wheels, WheelsInTheAirSpinWithTheirTorques) {
    CarSpec spec;
    // Without gravity the car hovers at its start height, so the wheels stay clear of the ground
    // and the pose check below can use an exact height.
    spec.bodyFields = R"(, "useGravity": false)";
    spec.position.y = 5.0f;
    LoadCar(spec);
    wheel(0)->motorTorque = 49.0f;  // I = 1.225 kg m²: 40 rad/s² forward
    wheel(1)->motorTorque = -49.0f;
    Simulate(1.0f);
    EXPECT_FALSE(wheel(0)->isGrounded());
    // 49 / 1.225 = 40 rad/s² for one second gives 40 rad/s, about 382 rpm.
    EXPECT_NEAR(wheel(0)->rpm(), 40.0f * 9.549296f, 1.0f);
    EXPECT_NEAR(wheel(1)->rpm(), -40.0f * 9.549296f, 1.0f);
    WheelHit hit;
    // A leftover value put in on purpose: the failed call must clear the struct, so that a caller
    // who ignores the result does not read an old contact.
    hit.force = 1.0f;
    EXPECT_FALSE(wheel(0)->GetGroundHit(hit));
    EXPECT_EQ(hit.force, 0.0f);
    EXPECT_EQ(hit.collider, nullptr);
    Vector3 pos;
    Quaternion rot;
    wheel(0)->GetWorldPose(pos, rot);
    // With nothing to press on, the wheel centre hangs the full travel below its top: 5 - 0.3 -
    // 0.3 = 4.4 m.
    EXPECT_NEAR(pos.y, 5.0f - 0.3f - kTravel, 1e-4f) << "hangs fully extended";
    // A brake stronger than the motor stops the spin, and never turns it backwards.
    wheel(0)->brakeTorque = 200.0f;
    // The motor still pushes with 49 N m, so 151 N m brake the wheel, about 123 rad/s². Its 40
    // rad/s are gone after a third of a second, and the rest of the time shows that it stays at
    // exactly zero.
    Simulate(1.0f);
    EXPECT_EQ(wheel(0)->rpm(), 0.0f);
}

// Takes one wheel out and puts it back while the car rests, checking that the load moves to the
// others and then returns.
TEST_F(Wheels, DisabledWheelHasNoHitAndNoForce) {
    LoadCar();
    Simulate(1.0f);
    wheel(0)->setEnabled(false);
    Simulate(2.0f);
    WheelHit hit;
    EXPECT_FALSE(wheel(0)->isGrounded());
    EXPECT_FALSE(wheel(0)->GetGroundHit(hit));
    EXPECT_EQ(wheel(0)->sprungMass(), 0.0f);
    // The other three carry the whole weight.
    float carried = 0.0f;
    // The centre of mass lies on the diagonal between wheels 1 and 2, so the load of wheel 3 alone
    // is hard to predict. The test checks that each of the three has contact and that their sum is
    // the weight.
    for (int i = 1; i < 4; ++i) {
        ASSERT_TRUE(wheel(i)->GetGroundHit(hit));
        carried += hit.force;
    }
    EXPECT_NEAR(carried, kMass * 9.81f, kMass * 9.81f * 0.02f);
    wheel(0)->setEnabled(true);
    Simulate(2.0f);
    ASSERT_TRUE(wheel(0)->GetGroundHit(hit)) << "enabling a wheel wakes a resting car";
    // An even quarter is 2943 N. The margin is 1% of the whole weight, 118 N, so about 4% of one
    // wheel's load.
    EXPECT_NEAR(hit.force, kMass * 9.81f / 4.0f, kMass * 9.81f * 0.01f);
    EXPECT_GT(Find("Car")->transform()->up().y, 0.9999f);
}

TEST_F(Wheels, ReactionPushesADynamicPlatformButNotAKinematicOne) {
    for (bool kinematic : {false, true}) {
        CarSpec spec;
        // The platform is 0.5 m thick with its centre at 0.25, so its top is 0.5 m above the
        // ground and the car must start that much higher.
        spec.position.y += 0.5f;
        // A frictionless platform resting on the ground: only the car's wheels can move it.
        const std::string platform = R"(, { "name": "Platform", "position": [0, 0.25, 0], "components": [
            { "type": "Rigidbody", "fields": { "mass": 800, "isKinematic": )" +
                                     std::string(kinematic ? "true" : "false") + R"( } },
            { "type": "BoxCollider", "fields": { "size": [8, 0.5, 12], "material": { "name": "Ice", "dynamicFriction": 0,
              "staticFriction": 0, "frictionCombine": 1 } } } ] })";
        LoadCar(spec, platform);
        Simulate(1.0f);
        auto* platformBody = Get<Rigidbody>("Platform");
        WheelHit hit;
        ASSERT_TRUE(wheel(2)->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, Get<Collider>("Platform"));
        const Vector3 start = platformBody->position();
        wheel(2)->motorTorque = wheel(3)->motorTorque = 400.0f;
        Simulate(1.0f);
        if (kinematic) {
            // Compares the position itself, without a tolerance of the test's own: a kinematic
            // body must not be moved by the wheels at all.
            EXPECT_TRUE(platformBody->position() == start);
        } else {
            // Momentum: the car's forward push is the platform's backward one.
            EXPECT_LT(platformBody->velocity().z, -0.3f);
            // The push is about 2 x 400 / 0.35 = 2286 N, so after 1 s each side has nearly 2286 kg
            // m/s, in opposite directions. The margin of 60 is under 3% of that.
            EXPECT_NEAR(platformBody->velocity().z * 800.0f, -body()->velocity().z * kMass, 60.0f);
        }
        EXPECT_GT(body()->velocity().z, 0.5f) << (kinematic ? "kinematic" : "dynamic");
    }
}

// A wheel created in code while the car is already simulated must find the body and take its part
// of the load at once, before the next step.
TEST_F(Wheels, WheelAddedAtRunTimeJoinsItsBody) {
    LoadCar();
    Simulate(1.0f);
    auto* extra = new GameObject("Extra");
    // Parented before the WheelCollider is added, so the body is already among the wheel's parents
    // when the component joins. The false keeps the local pose instead of the world pose.
    extra->transform()->SetParent(Find("Car")->transform(), false);
    extra->transform()->setLocalPosition(Vector3(0.0f, -0.3f, 0.0f));
    auto* w = extra->AddComponent<WheelCollider>();
    w->radius = kRadius;
    EXPECT_EQ(w->attachedRigidbody(), body());
    // The new wheel is in the middle, so the four corners still carry equal parts and one of them
    // times four stands for all of them.
    EXPECT_NEAR(wheel(0)->sprungMass() * 4.0f + w->sprungMass(), kMass, 0.01f);
    Simulate(0.5f);
    EXPECT_TRUE(w->isGrounded());
    EXPECT_GT(w->sprungMass(), 0.0f);
}

// Struct fields in scenes are JSON objects with named members. Members given are taken, members
// left out keep the component's default, and malformed ones make the load fail.
TEST_F(Wheels, SceneFileStructsAreObjectsOfNamedNumbers) {
    CarSpec spec;
    spec.wheelFields =
        R"(, "mass": 30, "forwardFriction": { "stiffness": 2 }, "sidewaysFriction": { "extremumSlip": 0.3 })";
    LoadCar(spec);
    EXPECT_EQ(wheel(0)->mass, 30.0f);
    EXPECT_EQ(wheel(0)->suspensionSpring.spring, 35000.0f);
    EXPECT_EQ(wheel(0)->suspensionSpring.targetPosition, 0.5f);
    EXPECT_EQ(wheel(0)->forwardFriction.stiffness, 2.0f);
    EXPECT_EQ(wheel(0)->forwardFriction.extremumSlip, 0.4f) << "missing keys keep their default";
    EXPECT_EQ(wheel(0)->sidewaysFriction.extremumSlip, 0.3f);

    // Three ways to be wrong: a key the struct does not have, text where a number belongs, and an
    // array in place of an object. Each must be refused, not skipped.
    const char* bad[] = {R"({ "sprung": 1 })", R"({ "spring": "stiff" })", "[1, 2, 3]"};
    for (const char* value : bad) {
        EXPECT_FALSE(
            LoadScene(std::string(R"({"objects": [ { "name": "W", "components": [ { "type": "WheelCollider",
            "fields": { "suspensionSpring": )") +
                      value + " } } ] } ]}"))
            << value;
    }
}

// Records, before each physics step, the ground each wheel's own ray cast finds, and checks that
// the wheels found the same in that step (on static meshes they share one query per car).
class GroundCheck : public Behaviour {
public:
    // To be filled before the first step and left alone afterwards, since expected is matched to
    // it by index.
    std::vector<WheelCollider*> wheels;
    int compared = 0, mismatches = 0, grounded = 0;
    // One call does two jobs: it first judges the last step against the rays cast just before that
    // step, then casts the rays for the coming one. The first call finds expected empty and only
    // casts.
    void FixedUpdate() override {
        if (!expected.empty()) {
            for (std::size_t i = 0; i < wheels.size(); ++i) {
                WheelHit hit;
                const bool got = wheels[i]->GetGroundHit(hit);
                const RaycastHit& want = expected[i];
                ++compared;
                grounded += got;
                // A mismatch is a different yes or no, or, when both hit, a point or normal more
                // than 1e-3 apart or another collider. Details of a miss are not compared.
                if (got != (want.collider != nullptr) ||
                    (got &&
                     (Vector3::Distance(hit.point, want.point) > 1e-3f ||
                      Vector3::Distance(hit.normal, want.normal) > 1e-3f || hit.collider != want.collider)))
                    ++mismatches;
            }
        }
        expected.clear();
        for (WheelCollider* w : wheels) {
            const Transform* t = w->transform();
            RaycastHit hit;
            const int mask = ~0 & ~(1 << 9);  // layer 9 is set not to collide with the wheels' layer 0
            // Repeats by hand what the wheel should see: from its centre straight down its own
            // axis, as long as travel plus radius. The filter leaves out the car's own body, as
            // the ray starts inside the chassis.
            if (!Physics::Raycast(Ray(t->TransformPoint(w->center), -t->up()),
                                  w->suspensionDistance + w->radius,
                                  QueryFilter{mask, w->attachedRigidbody()}, hit))
                hit = RaycastHit{};
            // Misses are stored too, with a null collider, so that entry i keeps belonging to
            // wheel i.
            expected.push_back(hit);
        }
    }

private:
    std::vector<RaycastHit> expected;
};

TEST_F(Wheels, OnStaticMeshesTheWheelsFindWhatARayCastFinds) {
    // A bumpy mesh, and a flat mesh 0.1 m above it on a layer the wheels do not collide with.
    const std::string ground = BumpyMeshFields();
    Physics::IgnoreLayerCollision(0, 9);
    CarSpec spec;
    // The extra 0.1 m keeps the start above the 8 cm bumps. The ghost mesh also lies at 0.1 m,
    // above every bump, so a wheel that failed to ignore it would hit it first.
    spec.position = Vector3(0.0f, kRestHeight + 0.1f, -12.0f);
    Load(R"({"objects": [ { "name": "Ground", "components": [ { "type": "MeshCollider", "fields": )" +
         ground +
         R"( } ] },
         { "name": "Ghost", "layer": 9, "position": [0, 0.1, 0], "components": [ { "type": "MeshCollider",
           "fields": { "gridSize": [40, 40], "gridCells": 4 } } ] }, )" +
         CarJson(spec) + " ]}");
    auto* check = Find("Car")->AddComponent<GroundCheck>();
    for (int i = 0; i < 4; ++i) check->wheels.push_back(wheel(i));
    Simulate(1.0f);
    wheel(2)->motorTorque = wheel(3)->motorTorque = 400.0f;
    wheel(0)->steerAngle = wheel(1)->steerAngle = 5.0f;
    Simulate(4.0f);
    // Makes sure the comparison really ran: with four wheels, more than 175 steps must have been
    // judged before zero mismatches means anything.
    EXPECT_GT(check->compared, 700);
    EXPECT_EQ(check->mismatches, 0);
    EXPECT_EQ(check->grounded, check->compared) << "every wheel stayed on the bumps";
    EXPECT_GT(body()->position().z, -5.0f) << "and the car drove";
    WheelHit hit;
    ASSERT_TRUE(wheel(0)->GetGroundHit(hit));
    EXPECT_EQ(hit.collider, Get<Collider>("Ground")) << "the ghost layer is not hit";
}

// Stricter than ==, since +0.0 and -0.0 count as different. The two queries are expected to agree
// to the last bit, not just closely.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Casts a table of rays around a car before and after every physics step, through its first
// wheel's GroundRaycast and through Physics::Raycast, and counts any difference in any bit.
class RayTwin : public Behaviour {
public:
    // The wheel whose GroundRaycast is tested, whatever the ray. It must be set before the first
    // step, as CompareAll starts from its body.
    WheelCollider* wheel = nullptr;
    std::vector<WheelCollider*> wheels;
    float gridStep = 0.0f;  // > 0: rays straight down onto the vertices and edges of a grid of this step
    int rays = 0, hits = 0, ownHits = 0, mismatches = 0;
    void FixedUpdate() override { CompareAll(); }
    void Update() override { CompareAll(); }

private:
    // Asks both queries the same question. Physics::Raycast is the reference: its hits are the
    // ones counted, and the details are compared only if it hit.
    void Compare(const Ray& ray, float length, int mask) {
        RaycastHit a, b;
        const bool gotA = wheel->GroundRaycast(ray, a, length, mask);
        const bool gotB = Physics::Raycast(ray, b, length, mask);
        ++rays;
        hits += gotB;
        ownHits += gotB && b.rigidbody == wheel->attachedRigidbody();
        if (gotA != gotB ||
            (gotB && (!SameBits(a.point, b.point) || !SameBits(a.normal, b.normal) ||
                      std::memcmp(&a.distance, &b.distance, sizeof a.distance) != 0 ||
                      a.collider != b.collider || a.rigidbody != b.rigidbody || a.transform != b.transform)))
            ++mismatches;
    }
    void CompareAll() {
        const Transform* car = wheel->attachedRigidbody()->transform();
        for (WheelCollider* w : wheels) {
            const Transform* t = w->transform();
            const Vector3 centre = t->TransformPoint(w->center);
            const float length = w->suspensionDistance + w->radius;
            Compare(Ray(centre, -t->up()), length, Physics::kDefaultRaycastLayers);  // a vehicle's own ray
            Compare(Ray(centre, -t->up()), length, 1 << 0);
            // Starts 1.5 m above the wheel's centre, over the chassis roof, and is lengthened to
            // match, so the car's own box comes first. Own hits must be reported here, unlike in
            // the wheels' contacts.
            Compare(Ray(centre + car->up() * 1.5f, -t->up()), length + 1.5f, Physics::kDefaultRaycastLayers);
            Compare(Ray(centre, -t->up() + car->right() * 0.5f), 3.0f, Physics::kDefaultRaycastLayers);
        }
        // Through the chassis from above, across it, and far beyond the car.
        Compare(Ray(car->position() + Vector3(0.3f, 3.0f, 0.2f), Vector3::down()), 6.0f, Physics::kAllLayers);
        Compare(Ray(car->position() + car->right() * 3.0f, -car->right()), 6.0f, Physics::kAllLayers);
        Compare(Ray(car->position(), Vector3(1.0f, -0.2f, 0.3f)), 30.0f, Physics::kAllLayers);
        if (gridStep > 0.0f) {
            // Points where two or more triangles meet: ties between triangles must go as they go
            // in the whole world's test.
            const Vector3 c = car->position();
            // Snaps to the grid vertex nearest the car, which is correct for a grid with a vertex
            // at the world origin.
            const float x0 = std::round(c.x / gridStep) * gridStep,
                        z0 = std::round(c.z / gridStep) * gridStep;
            for (int i = -4; i <= 4; ++i)
                for (int j = -4; j <= 4; ++j) {
                    // Moves in half cells: two even indices give a vertex, one odd index an edge
                    // midpoint, two odd ones a cell centre. The start is 0.4 m above the car's
                    // origin, and 9 x 9 points with two rays each add 162 rays a call.
                    const Vector3 at(x0 + 0.5f * gridStep * static_cast<float>(i), c.y + 0.4f,
                                     z0 + 0.5f * gridStep * static_cast<float>(j));
                    Compare(Ray(at, Vector3::down()), 2.0f, Physics::kDefaultRaycastLayers);
                    Compare(Ray(at, Vector3(0.3f, -1.0f, 0.3f)), 2.0f, Physics::kDefaultRaycastLayers);
                }
        }
    }
};

TEST_F(Wheels, GroundRaycastGivesExactlyWhatPhysicsRaycastGives) {
    // A bumpy mesh ground, turned and moved, a kerb box and a second car parked close by.
    const std::string ground = BumpyMeshFields();
    CarSpec spec;
    spec.position = Vector3(0.0f, kRestHeight + 0.3f, -8.0f);
    CarSpec parked;
    parked.position = Vector3(4.0f, kRestHeight + 0.3f, -2.0f);
    std::string other = CarJson(parked);
    // Renames the first "Car" with its quotes, which is the root object's name, so that
    // Find("Car") means the driven car. The 5 is the length of the quoted word.
    other.replace(other.find("\"Car\""), 5, "\"Parked\"");
    Load(R"({"objects": [ { "name": "Ground", "position": [0.5, 0.02, 0.3], "rotation": [0, 20, 1],
           "components": [ { "type": "MeshCollider", "fields": )" +
         ground + R"( } ] },
         { "name": "Kerb", "position": [2.2, 0.05, 4], "components": [ { "type": "BoxCollider",
           "fields": { "size": [0.4, 0.3, 6] } } ] }, )" +
         CarJson(spec) + ", " + other + " ]}");
    auto* twin = Find("Car")->AddComponent<RayTwin>();
    twin->wheel = wheel(0);
    for (int i = 0; i < 4; ++i) twin->wheels.push_back(wheel(i));
    Simulate(1.0f);
    wheel(2)->motorTorque = wheel(3)->motorTorque = 500.0f;
    wheel(0)->steerAngle = wheel(1)->steerAngle = 8.0f;
    Simulate(1.5f);
    // Layers read at query time: the chassis leaves the cast layers for a while.
    Find("Car")->setLayer(Physics::kIgnoreRaycastLayer);
    Simulate(0.5f);
    // Put back before braking, so the later rays meet the chassis on its usual layer again.
    Find("Car")->setLayer(0);
    // The car stops; the kerb moves under a resting wheel, then goes.
    wheel(2)->motorTorque = wheel(3)->motorTorque = 0.0f;
    ForEachWheel([](WheelCollider& w) { w.brakeTorque = 3000.0f; });
    Simulate(3.0f);
    const int before = twin->hits;
    const Transform* fl = wheel(0)->transform();
    // The kerb's centre goes 0.6 m below the wheel's start point and its half height is 0.15, so
    // its top is 0.45 m down: above the ground at rest and within the 0.65 m ray.
    Find("Kerb")->transform()->setPosition(fl->TransformPoint(wheel(0)->center) - fl->up() * 0.6f);
    Simulate(0.3f);
    EXPECT_GT(twin->hits, before);
    // The rays go on after the kerb is gone; a query that still reported it would differ from
    // Physics::Raycast and count as a mismatch.
    Object::Destroy(Find("Kerb"));
    Simulate(0.5f);
    // Each call casts 4 rays for each of 4 wheels and 3 for the car, 19 in all, so this asks for
    // more than 420 calls.
    EXPECT_GT(twin->rays, 8000);
    // Agreement on misses proves little, so more than half of the rays must have hit something.
    EXPECT_GT(twin->hits, twin->rays / 2);
    EXPECT_GT(twin->ownHits, 100) << "rays through the own chassis are part of the table";
    EXPECT_EQ(twin->mismatches, 0);
}

TEST_F(Wheels, GroundRaycastOnAFlatGridGivesExactlyWhatPhysicsRaycastGives) {
    // A flat grid ground like the city's, and rays onto its shared edges and corners.
    CarSpec spec;
    spec.position = Vector3(0.0f, kRestHeight + 0.3f, -8.0f);
    Load(R"({"objects": [ { "name": "Ground", "components": [ { "type": "MeshCollider",
           "fields": { "gridSize": [60.0, 60.0], "gridCells": 30 } } ] }, )" +
         CarJson(spec) + " ]}");
    auto* twin = Find("Car")->AddComponent<RayTwin>();
    twin->wheel = wheel(0);
    for (int i = 0; i < 4; ++i) twin->wheels.push_back(wheel(i));
    // Must equal the cell size of the ground, 60 m / 30 cells = 2 m, or the rays would miss the
    // shared edges and corners they are meant for.
    twin->gridStep = 2.0f;
    Simulate(0.5f);
    wheel(2)->motorTorque = wheel(3)->motorTorque = 400.0f;
    wheel(0)->steerAngle = wheel(1)->steerAngle = 5.0f;
    Simulate(2.0f);
    EXPECT_GT(twin->rays, 20000);
    EXPECT_GT(twin->hits, twin->rays / 2);
    EXPECT_EQ(twin->mismatches, 0);
}

TEST(WheelFrictionCurveShape, RisesToTheExtremumThenEasesToTheAsymptote) {
    // In order: extremum slip and value, asymptote slip and value, stiffness. The stiffness of 2
    // scales the result, so the peak is 2.0 and the tail 1.0. Slip 0.6 is halfway between 1.0 and
    // 0.5, and 0.75 x 2 = 1.5; slip -0.2 gives the same as 0.2.
    const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip, value;
    } cases[] = {{0.0f, 0.0f}, {0.2f, 1.0f}, {-0.2f, 1.0f}, {0.4f, 2.0f},
                 {0.6f, 1.5f}, {0.8f, 1.0f}, {5.0f, 1.0f}};
    for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << "slip " << k.slip;
    // A bare curve is all zeros, unlike a wheel's own forwardFriction, whose extremumSlip defaults
    // to 0.4. It must still evaluate to a plain zero.
    EXPECT_EQ(WheelFrictionCurve{}.Evaluate(0.3f), 0.0f) << "all zeros: no force";
}

}  // namespace
