/*
 * Drives a car around a list of waypoints by setting wheel steering, motor and brake torque. Each
 * physics step FixedUpdate picks the waypoint, derives a steering angle and a target speed from
 * its bearing, and turns the speed error into torque. Apply is the one place that writes to the
 * wheels, and Hold uses it to park the car. Enabling starts the route again from the first
 * waypoint.
 */
#include "packages/ai_driver/AIDriver.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace AICars {

using engine::Mathf;
using engine::Vector3;

namespace {
// Ignores height, so a waypoint placed above or below the road can still be reached.
float GroundDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

// The body is looked up again at each enable, and a finished car may drive again after being
// disabled and enabled.
void AIDriver::OnEnable() {
    body_ = GetComponent<engine::Rigidbody>();
    if (!body_)
        engine::Debug::LogError("AIDriver on '" + gameObject()->path() +
                                "' needs a Rigidbody on the same object; the car is held.");
    current_ = 0;
    finished_ = false;
}

void AIDriver::OnDisable() { Hold(); }

void AIDriver::FixedUpdate() {
    const engine::Transform* route = path.get();
    const int count = route ? route->childCount() : 0;
    // The hold is repeated every step, so the brakes stay on for as long as the condition lasts.
    // speed_ isn't updated meanwhile.
    if (!body_ || count == 0 || finished_) {
        Hold();
        return;
    }
    engine::Transform* self = transform();
    speed_ = Vector3::Dot(body_->velocity(), self->forward());

    Vector3 goal = route->GetChild(current_)->position();
    if (GroundDistance(self->position(), goal) < reachRadius) {
        // Moves on by at most one waypoint per step, even when several lie within reach.
        if (current_ + 1 < count) {
            ++current_;
        } else if (loop) {
            current_ = 0;
        } else {
            // current_ stays on the last waypoint, and the flag holds the car until the next
            // enable.
            finished_ = true;
            Hold();
            return;
        }
        goal = route->GetChild(current_)->position();
    }

    // In the car's own space x is to the side and z ahead: 3 m right and 4 m ahead is a bearing of
    // about 37 degrees, limited to 30 by default.
    const Vector3 local = self->InverseTransformPoint(goal);
    const float bearing = Mathf::Atan2(local.x, local.z) * Mathf::Rad2Deg;  // + to the right
    const float steer = Mathf::Clamp(bearing, -maxSteerAngle, maxSteerAngle);
    // Uses the unclamped bearing. With the defaults, 15 degrees gives 0.5 and a target of 8.5 m/s.
    // A zero maxSteerAngle selects cornerSpeed instead of dividing by zero.
    const float turn = maxSteerAngle > 0.0f ? Mathf::Abs(bearing) / maxSteerAngle : 1.0f;
    float wanted = Mathf::Lerp(cruiseSpeed, cornerSpeed, turn);
    if (!loop && current_ == count - 1) {
        // Plan the stop so that the car is slow by the time the waypoint counts as reached.
        const float left = Mathf::Max(GroundDistance(self->position(), goal) - 0.5f * reachRadius, 0.0f);
        // From v² = 2 x a x d: 8 m away with the default radius leaves 6 m, so the limit is sqrt(2
        // x 3 x 6) = 6 m/s.
        wanted = Mathf::Min(wanted, std::sqrt(2.0f * stopDeceleration * left));
    }

    const float error = wanted - speed_;
    float motor = 0.0f;
    float brake = 0.0f;
    // The gap between the two thresholds keeps the car from switching between motor and brake. By
    // default 1 m/s short gives 300 N m, and 3 m/s over gives 1500 N m of brake.
    if (error > 0.0f) motor = maxMotorTorque * Mathf::Clamp01(error / 2.0f);
    else if (error < -1.0f) brake = maxBrakeTorque * Mathf::Clamp01((-error - 1.0f) / 4.0f);
    Apply(steer, motor, brake);
}

// A wheel in both lists gets the same brake value twice. Wheels in neither list are never touched.
void AIDriver::Apply(float steer, float motor, float brake) {
    for (const auto& ref : steeredWheels)
        if (engine::WheelCollider* w = ref.get()) {
            w->steerAngle = steer;
            w->brakeTorque = brake;
        }
    for (const auto& ref : drivenWheels)
        if (engine::WheelCollider* w = ref.get()) {
            w->motorTorque = motor;
            w->brakeTorque = brake;
        }
}

void AIDriver::Reflect(engine::TypeBuilder<AIDriver>& t) {
    using A = AIDriver;
    t.Field("path", &A::path)
        .Field("steeredWheels", &A::steeredWheels)
        .Field("drivenWheels", &A::drivenWheels)
        .Field("maxSteerAngle", &A::maxSteerAngle)
        .Field("maxMotorTorque", &A::maxMotorTorque)
        .Field("maxBrakeTorque", &A::maxBrakeTorque)
        .Field("cruiseSpeed", &A::cruiseSpeed)
        .Field("cornerSpeed", &A::cornerSpeed)
        .Field("stopDeceleration", &A::stopDeceleration)
        .Field("reachRadius", &A::reachRadius)
        .Field("loop", &A::loop);
}

void RegisterAIDriverTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterAIDriverTypes);
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    r->Register<AIDriver>("AICars.AIDriver");
}

}  // namespace AICars
