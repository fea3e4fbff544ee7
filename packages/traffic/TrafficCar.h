#pragma once
// The traffic package's car: drives its lane (the children of `lane`, in order, as a closed
// loop) at `cruiseSpeed`, turning toward the next waypoint and moving on once within
// `reachRadius`. It keeps its height and moves as a kinematic object (its transform); when a
// traffic car of the same lane or the player's vehicle (tag "Player") stands ahead of it within
// `stopDistance` (and within `laneHalfWidth` to the side) it brakes to a stop at
// `deceleration`, and drives on once the way is clear. A car on its roof (up axis below the
// horizon) cannot drive: it stands until the spawner puts it back.
//
// A car with a kinematic Rigidbody is solid: it drives in the physics step and moves its body
// (MovePosition / MoveRotation), so it pushes what stands in its way and blocks what runs into
// it. Without one it moves its transform every frame.
//
// Scene fields: lane, cruiseSpeed, deceleration, stopDistance, laneHalfWidth, reachRadius.
// Registered as "Traffic.TrafficCar".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Traffic {

class TrafficSpawner;

class TrafficCar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> lane;
    float cruiseSpeed = 8.0f;    ///< m/s
    float deceleration = 8.0f;   ///< m/s² when braking and accelerating
    float stopDistance = 9.0f;   ///< m between origins at which it stops
    float laneHalfWidth = 2.0f;  ///< m to the side that still counts as ahead
    float reachRadius = 2.0f;    ///< m

    float speed() const { return speed_; }
    int currentWaypoint() const { return waypoint_; }
    /// Is the way within stopDistance blocked (last step)?
    bool blocked() const { return blocked_; }

    /// Puts the car upright on waypoint `index` of its lane, facing the next one, at rest.
    void PlaceOnLane(int index);
    /// Advances the car by `seconds` (the frame's Update does it by the frame time).
    void Drive(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
    ~TrafficCar() override;

    /// Enabled traffic cars on active objects of the running world.
    static const std::vector<TrafficCar*>& all();

    static void Reflect(engine::TypeBuilder<TrafficCar>& t);

private:
    bool WayBlocked(const engine::Vector3& position, const engine::Vector3& forward) const;

    /// The kinematic body that carries the car, or null.
    engine::Rigidbody* kinematicBody() const;

    engine::Ref<engine::Transform> player_;  // looked up while missing
    engine::Ref<engine::Rigidbody> body_;    // this object's body, looked up when enabled
    float speed_ = 0.0f;
    int waypoint_ = 0;
    bool blocked_ = false;
};

}  // namespace Traffic
