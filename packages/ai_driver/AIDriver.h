#pragma once
// The AI opponent-car package's driver: drives a plain wheel-collider car (one Rigidbody with
// WheelColliders below it) along a path of scene points. Each physics step it steers the steered
// wheels toward the current waypoint, holds a target speed with the driven wheels' motor torque
// and the brakes of all its wheels, and moves on to the next waypoint once it is within
// reachRadius (measured in the ground plane).
//
// Target speed: cruiseSpeed with the waypoint straight ahead, falling linearly to cornerSpeed as
// the waypoint's bearing reaches maxSteerAngle; toward the last waypoint of an open path it is
// also limited so that the car can stop there at stopDeceleration.
// Throttle: below the target speed the motor torque grows with the shortfall (full at 2 m/s
// short); more than 1 m/s above it the brakes grow with the excess (full at 5 m/s over); in
// between the car coasts.
//
// Disabled (the level's opponent countdown holds the car this way), and once an open path is
// finished: no motor torque, full brakes, wheels straight. A driver that was never enabled leaves
// the wheels as the scene set them.
//
// Content faults are logged once per enable and the car is held: no Rigidbody on the object.
// A null or childless path holds the car without a log (a parked opponent). Null wheel entries
// are skipped.
//
// Scene fields: path, steeredWheels, drivenWheels, maxSteerAngle, maxMotorTorque,
// maxBrakeTorque, cruiseSpeed, cornerSpeed, stopDeceleration, reachRadius, loop. Registered as
// "AICars.AIDriver".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace AICars {

class AIDriver : public engine::Behaviour {
public:
    /// The waypoints are this object's children, in child order (inactive ones included).
    engine::Ref<engine::Transform> path;
    std::vector<engine::Ref<engine::WheelCollider>> steeredWheels;
    std::vector<engine::Ref<engine::WheelCollider>> drivenWheels;  ///< brakes act on both lists
    float maxSteerAngle = 30.0f;                                   ///< degrees
    float maxMotorTorque = 600.0f;                                 ///< N m per driven wheel
    float maxBrakeTorque = 3000.0f;                                ///< N m per wheel
    float cruiseSpeed = 12.0f;                                     ///< m/s
    float cornerSpeed = 5.0f;       ///< m/s with the waypoint maxSteerAngle or more off the heading
    float stopDeceleration = 3.0f;  ///< m/s², planned braking toward the end of an open path
    float reachRadius = 4.0f;       ///< m, in the ground plane
    bool loop = true;               ///< after the last waypoint go on with the first

    /// Index of the waypoint driven toward (0 at enable; the last one once finished).
    int currentWaypoint() const { return current_; }
    /// An open path whose last waypoint has been reached.
    bool finished() const { return finished_; }
    /// m/s along the car's forward axis at the last physics step; negative backwards.
    float forwardSpeed() const { return speed_; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<AIDriver>& t);

private:
    /// Sets every wheel; a wheel in both lists gets the steer and motor of its roles.
    void Apply(float steer, float motor, float brake);
    void Hold() { Apply(0.0f, 0.0f, maxBrakeTorque); }

    engine::Rigidbody* body_ = nullptr;
    int current_ = 0;
    bool finished_ = false;
    float speed_ = 0.0f;
};

/// Registers "AICars.AIDriver", the wheel collider type (engine::RegisterWheelColliderType) first.
/// Null `registry`: engine::TypeRegistry::Get(). Harmless again
/// (TypeRegistry.h: modules).
void RegisterAIDriverTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace AICars
