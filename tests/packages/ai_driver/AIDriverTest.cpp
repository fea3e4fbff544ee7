// The opponent's waypoint driver on a plain four-wheel wheel-collider car: it follows its path
// in order, stops at the end of an open path, loops a closed one, and holds the car while off.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/ai_driver/AIDriver.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

// Drives a car along waypoints on flat ground and checks the driver's progress from outside, by
// its waypoint index, its finished flag and the body's position and speed. LoadCar builds the
// whole scene as JSON from a list of points, with this helper writing each vector as a
// three-number array. The tests then step the world and watch the index move on, wrap round or
// stay put. The driver's types must be registered before a scene that names them is loaded, which
// SetUp takes care of.
json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

class Driver : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        AICars::RegisterAIDriverTypes();
    }

    /// Flat ground, the path's points, and a 1200 kg car at rest at the origin heading +z.
    void LoadCar(const std::vector<Vector3>& points, bool loop, bool enabled = true) {
        // The points become children P0, P1 and so on, in list order, which is the order the
        // driver visits them. "Path" has no position of its own, so the given coordinates are also
        // world coordinates and can be compared with the car's position.
        json path = json::array();
        for (std::size_t i = 0; i < points.size(); ++i)
            path.push_back({{"name", "P" + std::to_string(i)}, {"position", Vec(points[i])}});
        json wheels = json::array();
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        // The car heads +z, so the wheels at z 1.4 are the front pair, which steers, and those at
        // -1.4 the rear pair, which drives.
        const Vector3 at[4] = {
            {-0.9f, -0.3f, 1.4f}, {0.9f, -0.3f, 1.4f}, {-0.9f, -0.3f, -1.4f}, {0.9f, -0.3f, -1.4f}};
        for (int i = 0; i < 4; ++i)
            wheels.push_back(
                {{"name", names[i]},
                 {"position", Vec(at[i])},
                 {"components",
                  json::array({{{"type", "WheelCollider"},
                                {"fields", {{"radius", 0.35}, {"suspensionDistance", 0.3}}}}})}});
        // "enabled" belongs to the component itself and so stands beside "fields", not inside it.
        // The wheels are given by scene path, so these names must match the ones built above.
        json driver = {{"type", "AICars.AIDriver"},
                       {"enabled", enabled},
                       {"fields",
                        {{"path", "Path"},
                         {"steeredWheels", json::array({"Car/FL", "Car/FR"})},
                         {"drivenWheels", json::array({"Car/RL", "Car/RR"})},
                         {"loop", loop}}}};
        // The ground box is 1 m thick and centred at -0.5, which puts its top at y = 0. The wheel
        // centres start at 0.81 - 0.3 = 0.51 m, less than radius plus suspension distance (0.65
        // m), so the wheels can reach the ground.
        json scene = {
            {"objects",
             json::array(
                 {{{"name", "Ground"},
                   {"position", json::array({0, -0.5, 0})},
                   {"components", json::array({{{"type", "BoxCollider"},
                                                {"fields", {{"size", json::array({300, 1, 300})}}}}})}},
                  {{"name", "Path"}, {"children", path}},
                  {{"name", "Car"},
                   {"position", json::array({0, 0.81, 0})},
                   {"components",
                    json::array({{{"type", "Rigidbody"}, {"fields", {{"mass", 1200}}}},
                                 {{"type", "BoxCollider"}, {"fields", {{"size", json::array({2, 1, 4})}}}},
                                 driver})},
                   {"children", wheels}}})}};
        ASSERT_TRUE(LoadScene(scene.dump())) << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    AICars::AIDriver* driver() { return Find("Car")->GetComponent<AICars::AIDriver>(); }
    Vector3 carPosition() { return Find("Car")->transform()->position(); }
    // Height is left out because the waypoints lie on the ground while the car's origin rides well
    // above it.
    static float GroundDistance(const Vector3& a, const Vector3& b) {
        return Vector2(a.x - b.x, a.z - b.z).magnitude();
    }
};

TEST_F(Driver, FollowsAnOpenPathInOrderAndStopsAtItsEnd) {
    const std::vector<Vector3> points = {{0, 0, 30}, {25, 0, 55}, {25, 0, 90}};
    LoadCar(points, false);
    // Starts with waypoint 0, the first target, and grows only when the index changes, so a
    // skipped or repeated waypoint shows up in the comparison.
    std::vector<int> visited{0};
    float closest[3] = {1e9f, 1e9f, 1e9f};
    // The limit of 3000 frames makes a car that never arrives fail the test instead of looping for
    // ever.
    for (int frame = 0; frame < 60 * 50 && !driver()->finished(); ++frame) {
        Step();
        const int now = driver()->currentWaypoint();
        if (now != visited.back()) visited.push_back(now);
        for (int i = 0; i < 3; ++i)
            closest[i] = std::min(closest[i], GroundDistance(carPosition(), points[i]));
    }
    ASSERT_TRUE(driver()->finished());
    // The index stays at 2 when the path is finished; it does not run on to 3.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) EXPECT_LT(closest[i], driver()->reachRadius) << "waypoint " << i;
    Simulate(3.0f);
    EXPECT_LT(Find("Car")->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f) << "held by the brakes";
    EXPECT_LT(GroundDistance(carPosition(), points[2]), 8.0f);
    // The body box is 1 m high, so lying flat on the ground its centre would be at 0.5 m.
    EXPECT_GT(carPosition().y, 0.5f) << "still on its wheels";
}

TEST_F(Driver, AClosedPathGoesRoundAgain) {
    LoadCar({{0, 0, 30}, {30, 0, 30}, {30, 0, 0}, {0, 0, 0}}, true);
    bool wrapped = false;
    int last = 0;
    for (int frame = 0; frame < 60 * 50 && !wrapped; ++frame) {
        Step();
        // Compared before last is updated, so only a direct step from 3 to 0 counts; the index 0
        // at the start does not.
        wrapped = last == 3 && driver()->currentWaypoint() == 0;
        last = driver()->currentWaypoint();
    }
    EXPECT_TRUE(wrapped);
    EXPECT_FALSE(driver()->finished());
}

TEST_F(Driver, DisabledTheCarStaysAndEnabledItSetsOff) {
    LoadCar({{0, 0, 40}}, false, /*enabled=*/false);
    Simulate(1.0f);  // settle on the suspension
    // Measured after the suspension has settled, so that this first movement is not taken for
    // creeping.
    const Vector3 parked = carPosition();
    Simulate(5.0f);
    EXPECT_LT(GroundDistance(carPosition(), parked), 0.05f);
    driver()->setEnabled(true);
    Simulate(3.0f);
    EXPECT_GT(carPosition().z - parked.z, 3.0f);
    driver()->setEnabled(false);  // switched off while rolling: the brakes stop it
    Simulate(4.0f);
    EXPECT_LT(Find("Car")->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
}

}  // namespace
