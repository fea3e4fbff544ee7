// The traffic package: a car drives its lane, stops behind the car or the player ahead and goes
// on when the way clears; the spawner keeps its target number driving, counts far cars and puts
// upside-down cars back.
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTypes.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficSpawner.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;
using Traffic::TrafficCar;
using Traffic::TrafficSpawner;

namespace {

class TrafficTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        RegisterRenderTypes();
        Traffic::RegisterTrafficTypes();
    }
    /// A 100 m square lane and `objects` after it.
    void Load(const std::string& objects) {
        // The corners run along +x, +z and back along -x. A comma already follows the lane, so
        // `objects` must hold at least one object.
        ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Lane", "children": [
            {"name": "W0", "position": [0, 0, 0]}, {"name": "W1", "position": [100, 0, 0]},
            {"name": "W2", "position": [100, 0, 100]}, {"name": "W3", "position": [0, 0, 100]}]}, )" +
                              objects + "]}"))
            << (lastLoadError ? lastLoadError->message : std::string());
    }
    // Returns one car object without a trailing comma. It has no position of its own, so a test or
    // the spawner has to put it on the lane.
    static std::string Car(const std::string& name, float cruise = 8.0f) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Traffic.TrafficCar", "fields": {"lane": "Lane",
                   "cruiseSpeed": )" +
               std::to_string(cruise) + "}}]}";
    }
    TrafficCar* C(const std::string& name) { return Find(name)->GetComponent<TrafficCar>(); }
};

TEST_F(TrafficTest, ACarDrivesItsLaneRoundTheCorners) {
    Load(Car("A"));
    C("A")->PlaceOnLane(0);
    Simulate(5.0f);
    EXPECT_NEAR(C("A")->speed(), 8.0f, 1e-3f);
    const Vector3 p = Find("A")->transform()->position();
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    // At cruise speed the whole time it would cover 8 * 5 = 40 m. Gaining speed evenly over the
    // first second costs 0.5 * 8 * 1 = 4 m, which leaves about 36.
    EXPECT_NEAR(p.x, 8.0f * 5.0f - 0.5f * 8.0f * 1.0f, 0.5f) << "a second to reach cruise speed";
    Simulate(15.0f);
    // After 20 s the car has driven about 156 m, past the corner at 100 m. The current waypoint is
    // the one it heads for, so along the second side it is W2.
    EXPECT_EQ(C("A")->currentWaypoint(), 2) << "round the first corner";
    EXPECT_GT(Find("A")->transform()->position().z, 10.0f);
    EXPECT_NEAR(Find("A")->transform()->forward().z, 1.0f, 1e-3f) << "facing along the lane";
}

TEST_F(TrafficTest, ACarStopsBehindTheCarAheadAndGoesOnWhenItLeaves) {
    Load(Car("Front", 0.0f) + ", " + Car("Rear"));
    C("Front")->PlaceOnLane(0);
    // The move has to come after PlaceOnLane, which sets the car at its waypoint. With a cruise
    // speed of 0 it then stands at x = 40 as an obstacle.
    Find("Front")->transform()->setPosition(Vector3(40, 0, 0));
    C("Rear")->PlaceOnLane(0);
    Simulate(10.0f);
    // The gap is measured between the two origins and not between the bumpers.
    const float gap = Find("Front")->transform()->position().x - Find("Rear")->transform()->position().x;
    EXPECT_TRUE(C("Rear")->blocked());
    EXPECT_NEAR(C("Rear")->speed(), 0.0f, 1e-3f);
    EXPECT_GT(gap, 2.0f) << "no running into it";
    EXPECT_LE(gap, C("Rear")->stopDistance + 0.01f);
    // The rear car is not touched: it has to notice by itself that the way is clear.
    C("Front")->cruiseSpeed = 8.0f;
    Simulate(3.0f);
    EXPECT_GT(C("Rear")->speed(), 0.0f);
}

TEST_F(TrafficTest, ACarStopsForThePlayerStandingInItsWay) {
    // The player is a plain tagged object with neither a TrafficCar nor a collider, and half a
    // metre beside the lane's centre line it must still count as in the way.
    Load(Car("A") + R"(, {"name": "PlayerCar", "tag": "Player", "position": [30, 0, 0.5]})");
    C("A")->PlaceOnLane(0);
    Simulate(8.0f);
    EXPECT_TRUE(C("A")->blocked());
    EXPECT_LT(Find("A")->transform()->position().x, 30.0f);
    Find("PlayerCar")->transform()->setPosition(Vector3(30, 0, 20));  // off the lane
    Simulate(2.0f);
    EXPECT_FALSE(C("A")->blocked());
}

TEST_F(TrafficTest, TheSpawnerKeepsItsTargetDrivingAndCountsFarCars) {
    Load(Car("Car0") + ", " + Car("Car1") + ", " + Car("Car2") + ", " + Car("Car3") +
         R"(, {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Spawner", "components": [{"type": "Traffic.TrafficSpawner", "fields": {
                "numberOfCars": 2, "trafficCars": ["Car0", "Car1", "Car2", "Car3"], "farDistance": 1000}}]})");
    Step();
    auto* spawner = Find("Spawner")->GetComponent<TrafficSpawner>();
    EXPECT_TRUE(spawner->trafficCars[1]->activeSelf());
    EXPECT_FALSE(spawner->trafficCars[2]->activeSelf());
    // A far distance of 1000 is larger than the whole lane, so neither driving car counts, and the
    // 2 are the parked ones.
    EXPECT_EQ(spawner->farCars, 2) << "parked cars are far";
    // Three waypoints on from W0 is W3 at (0, 0, 100). The half metre allows for what the car
    // drives in its first frame.
    EXPECT_LT(Vector3::Distance(spawner->trafficCars[1]->transform()->position(), Vector3(0, 0, 100)), 0.5f)
        << "entered three waypoints along the lane";
    spawner->farDistance = 50;
    Step();
    // Two parked cars and car 1 make 3, while car 0 is still close to the camera at the origin.
    EXPECT_EQ(spawner->farCars, 3) << "car 1 stands 100 m from the camera";
    // The target may change while running: the next step brings in the parked cars.
    spawner->numberOfCars = 4;
    Step();
    EXPECT_TRUE(spawner->trafficCars[3]->activeSelf());
}

TEST_F(TrafficTest, UpsideDownCarsArePutBackAfterTheRespawnTimeWhenSwitchedOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Load(Car("Car0") +
             R"(, {"name": "Spawner", "components": [{"type": "Traffic.TrafficSpawner", "fields": {
                "numberOfCars": 1, "trafficCars": ["Car0"], "respawnTime": 2, "respawnUpsideDown": )" +
             (on ? "true" : "false") + "}}]}");
        Step();
        Transform* t = Find("Car0")->transform();
        // A standing car does not turn along its lane, so a change of its rotation can be put down
        // to the spawner.
        C("Car0")->cruiseSpeed = 0.0f;
        t->setRotation(Quaternion::Euler(Vector3(0, 0, 180)));
        // 1.5 s is short of the respawn time of 2, so the car is still upside down in both runs.
        // The next second brings it to 2.5, past the limit.
        Simulate(1.5f);
        EXPECT_LT(t->up().y, 0.0f);
        Simulate(1.0f);
        // Expecting `on` itself covers both runs: upright with the switch on, still overturned
        // with it off.
        EXPECT_EQ(t->up().y > 0.0f, on);
    }
}

// Traffic cars as the scenes build them: a kinematic body with a box of the car's size. They
// block what drives into them and push what stands in their way; nothing pushes them.
class SolidTrafficTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterRenderTypes();
        Traffic::RegisterTrafficTypes();
    }
    /// A straight lane along +x at car height over the ground, a solid traffic car "A" placed at
    /// its start, and a dynamic box "Box" (4 m long along x) at `boxX`.
    void Load(float cruise, float boxX, float boxMass) {
        // The car's box is 4.2 long on its local z, which lies along x once the car faces down the
        // lane.
        ASSERT_TRUE(LoadScene(R"({"objects": [)" + GroundJson(120.0f) + R"(,
            {"name": "Lane", "children": [{"name": "W0", "position": [0, 0.75, 0]},
                                          {"name": "W1", "position": [50, 0.75, 0]}]},
            {"name": "A", "components": [
                {"type": "Traffic.TrafficCar", "fields": {"lane": "Lane", "cruiseSpeed": )" +
                              std::to_string(cruise) + R"(}},
                {"type": "Rigidbody", "fields": {"mass": 1200, "isKinematic": true, "useGravity": false}},
                {"type": "BoxCollider", "fields": {"size": [1.8, 1.1, 4.2]}}]},
            {"name": "Box", "position": [)" +
                              std::to_string(boxX) +
                              R"(, 0.55, 0], "components": [
                {"type": "Rigidbody", "fields": {"mass": )" +
                              std::to_string(boxMass) + R"(}},
                {"type": "BoxCollider", "fields": {"size": [4, 1, 1.8]}}]}]})"))
            << (lastLoadError ? lastLoadError->message : std::string());
        // The scene gives "A" no position, so it is placed here, after loading.
        Find("A")->GetComponent<TrafficCar>()->PlaceOnLane(0);
    }
    float X(const char* name) { return Find(name)->transform()->position().x; }
};

TEST_F(SolidTrafficTest, ABodyDrivenIntoAStandingTrafficCarStopsAtItAndDoesNotMoveIt) {
    // The box's front starts at -15 + 2 = -13 and the car's rear at -2.1, a gap of 10.9 m.
    Load(0.0f, -15.0f, 1200.0f);
    Step();
    Find("Box")->GetComponent<Rigidbody>()->setVelocity(Vector3(12, 0, 0));
    Simulate(3.0f);
    // Half lengths of 2.1 and 2 put touching centres 4.1 apart, and 0.1 is allowed for overlap.
    EXPECT_LT(X("Box"), -2.1f - 2.0f + 0.1f) << "its front stays at the car's rear";
    // The car's body is kinematic, so the hit cannot push it.
    EXPECT_NEAR(X("A"), 0.0f, 1e-3f);
}

TEST_F(SolidTrafficTest, ADrivingTrafficCarPushesWhatStandsInItsWay) {
    Load(8.0f, 12.0f, 300.0f);
    Simulate(4.0f);
    // The car's front starts at 2.1 and the box's rear at 10, so they meet after 7.9 m. An x
    // beyond 14 means the car went on driving with the box before it.
    EXPECT_GT(X("A"), 14.0f) << "it kept driving";
    EXPECT_GT(X("Box"), X("A") + 2.1f + 2.0f - 0.1f) << "the box went ahead of it, not through it";
}

}  // namespace
