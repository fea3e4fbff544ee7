// The traffic package: a car drives its lane, stops behind the car or the player ahead and goes
// on when the way clears; the spawner keeps its target number driving, counts far cars and puts
// upside-down cars back.
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderTypes.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficSpawner.h"
#include "tests/support/HeadlessFixture.h"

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
        ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Lane", "children": [
            {"name": "W0", "position": [0, 0, 0]}, {"name": "W1", "position": [100, 0, 0]},
            {"name": "W2", "position": [100, 0, 100]}, {"name": "W3", "position": [0, 0, 100]}]}, )" +
                              objects + "]}"))
            << (lastLoadError ? lastLoadError->message : std::string());
    }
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
    EXPECT_NEAR(p.x, 8.0f * 5.0f - 0.5f * 8.0f * 1.0f, 0.5f) << "a second to reach cruise speed";
    Simulate(15.0f);
    EXPECT_EQ(C("A")->currentWaypoint(), 2) << "round the first corner";
    EXPECT_GT(Find("A")->transform()->position().z, 10.0f);
    EXPECT_NEAR(Find("A")->transform()->forward().z, 1.0f, 1e-3f) << "facing along the lane";
}

TEST_F(TrafficTest, ACarStopsBehindTheCarAheadAndGoesOnWhenItLeaves) {
    Load(Car("Front", 0.0f) + ", " + Car("Rear"));
    C("Front")->PlaceOnLane(0);
    Find("Front")->transform()->setPosition(Vector3(40, 0, 0));
    C("Rear")->PlaceOnLane(0);
    Simulate(10.0f);
    const float gap = Find("Front")->transform()->position().x - Find("Rear")->transform()->position().x;
    EXPECT_TRUE(C("Rear")->blocked());
    EXPECT_NEAR(C("Rear")->speed(), 0.0f, 1e-3f);
    EXPECT_GT(gap, 2.0f) << "no running into it";
    EXPECT_LE(gap, C("Rear")->stopDistance + 0.01f);
    C("Front")->cruiseSpeed = 8.0f;
    Simulate(3.0f);
    EXPECT_GT(C("Rear")->speed(), 0.0f);
}

TEST_F(TrafficTest, ACarStopsForThePlayerStandingInItsWay) {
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
    EXPECT_EQ(spawner->farCars, 2) << "parked cars are far";
    EXPECT_LT(Vector3::Distance(spawner->trafficCars[1]->transform()->position(), Vector3(0, 0, 100)), 0.5f)
        << "entered three waypoints along the lane";
    spawner->farDistance = 50;
    Step();
    EXPECT_EQ(spawner->farCars, 3) << "car 1 stands 100 m from the camera";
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
        C("Car0")->cruiseSpeed = 0.0f;
        t->setRotation(Quaternion::Euler(Vector3(0, 0, 180)));
        Simulate(1.5f);
        EXPECT_LT(t->up().y, 0.0f);
        Simulate(1.0f);
        EXPECT_EQ(t->up().y > 0.0f, on);
    }
}

}  // namespace
