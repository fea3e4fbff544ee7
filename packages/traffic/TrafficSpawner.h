#pragma once
// The traffic package's spawner: keeps `numberOfCars` of its pool `trafficCars` (scene objects
// carrying a TrafficCar) driving and the rest parked out of sight (inactive). A car is far when
// it is parked or farther than `farDistance` from the main camera; `farCars` counts them every
// frame (while hidden, all of them). With `respawnUpsideDown` a driving car whose up axis points below the
// horizon for `respawnTime` seconds of game time is put back upright on its lane.
//
// Cars enter at the waypoint of their lane given by their pool index times 3 (so the cars of
// one lane start spread out) the first time they are driven.
//
// Scene fields: numberOfCars, trafficCars, farDistance, respawnTime, respawnUpsideDown.
// Registered as "Traffic.TrafficSpawner".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace Traffic {

class TrafficSpawner : public engine::Behaviour {
public:
    int numberOfCars = 10;
    std::vector<engine::Ref<engine::GameObject>> trafficCars;
    int farCars = 0;             ///< counted every frame
    float farDistance = 150.0f;  ///< m from the main camera
    float respawnTime = 5.0f;    ///< s upside down before a respawn
    bool respawnUpsideDown = true;

    void Start() override;
    void Update() override;
    /// A hidden spawner's cars are all out of the scene: farCars becomes the pool size.
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<TrafficSpawner>& t);

private:
    std::vector<float> upsideDown_;  // s each pool car has been upside down
    std::vector<bool> placed_;       // put on its lane once
};

/// Registers "Traffic.TrafficCar" and "Traffic.TrafficSpawner". Null `registry`:
/// engine::TypeRegistry::Get(). Harmless again.
void RegisterTrafficTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace Traffic
