/*
 * Makes one pass over the car pool per frame, switching each entry on or off by its index, placing
 * it on its lane once, timing how long it lies on its roof and counting the far ones. Two private
 * vectors run parallel to trafficCars and hold the timer and the placed flag for the same index.
 * Start clears both and runs the first pass itself, so farCars is counted by the time it returns.
 */
#include "packages/traffic/TrafficSpawner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "packages/traffic/TrafficCar.h"

namespace Traffic {

void TrafficSpawner::Start() {
    upsideDown_.assign(trafficCars.size(), 0.0f);
    placed_.assign(trafficCars.size(), false);
    Update();
}

void TrafficSpawner::OnDisable() { farCars = static_cast<int>(trafficCars.size()); }

void TrafficSpawner::Update() {
    // The pool is a public field and may change size between frames; resizing keeps the state of
    // the remaining indices and starts new ones at zero and unplaced.
    if (upsideDown_.size() != trafficCars.size()) upsideDown_.resize(trafficCars.size(), 0.0f);
    if (placed_.size() != trafficCars.size()) placed_.resize(trafficCars.size(), false);
    const engine::Camera* camera = engine::Camera::main();
    const float dt = engine::Time::deltaTime();
    // A pool of 10 with 12 wanted drives 10; a negative number drives none.
    const int wanted = std::clamp(numberOfCars, 0, static_cast<int>(trafficCars.size()));
    int far = 0;
    for (std::size_t i = 0; i < trafficCars.size(); ++i) {
        engine::GameObject* car = trafficCars[i].get();
        if (!car) {
            ++far;
            continue;
        }
        const bool drive = static_cast<int>(i) < wanted;
        if (car->activeSelf() != drive) car->SetActive(drive);
        if (!drive) {
            ++far;
            continue;
        }
        TrafficCar* driver = car->GetComponent<TrafficCar>();
        if (driver && !placed_[i]) {
            // PlaceOnLane wraps the index: on a lane of 8 waypoints, pool entries 0, 1, 2 and 3
            // start at 0, 3, 6 and 1.
            driver->PlaceOnLane(static_cast<int>(i) * 3);
            placed_[i] = true;
        }
        if (respawnUpsideDown && car->transform()->up().y < 0.0f) {
            upsideDown_[i] += dt;
            if (upsideDown_[i] >= respawnTime && driver) {
                // The current waypoint is the one the car was heading for, so it comes back there
                // rather than at the one it had passed.
                driver->PlaceOnLane(driver->currentWaypoint());
                upsideDown_[i] = 0.0f;
            }
        } else {
            // Time on the roof must be unbroken: one upright frame starts the count again.
            upsideDown_[i] = 0.0f;
        }
        // Without a main camera only parked cars and empty entries count as far.
        if (camera && engine::Vector3::Distance(camera->transform()->position(),
                                                car->transform()->position()) > farDistance)
            ++far;
    }
    farCars = far;
}

void TrafficSpawner::Reflect(engine::TypeBuilder<TrafficSpawner>& t) {
    t.Field("numberOfCars", &TrafficSpawner::numberOfCars)
        .Field("trafficCars", &TrafficSpawner::trafficCars)
        .Field("farDistance", &TrafficSpawner::farDistance)
        .Field("respawnTime", &TrafficSpawner::respawnTime)
        .Field("respawnUpsideDown", &TrafficSpawner::respawnUpsideDown);
}

void RegisterTrafficTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterTrafficTypes);
    if (!r) return;
    r->Register<TrafficCar>("Traffic.TrafficCar");
    r->Register<TrafficSpawner>("Traffic.TrafficSpawner");
}

}  // namespace Traffic
