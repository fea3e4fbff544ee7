// Steering, the drive force limit, wheel sleep, aerodynamics, the visual wheel poses and the
// public helpers of VehicleController.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/car/VehicleController.h"

namespace Kelmar {

using engine::Mathf;
using engine::Physics;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::WheelCollider;

namespace {
constexpr float kTwoPi = 6.2831855f;
}  // namespace

// ---- steering and drive ---------------------------------------------------------------------

void VehicleController::ComputeSteerAngle() {
    float a = maxSteerAngle * steerInput;
    // Fades the steering aids in: 0 up to 0.1 m/s, 0.5 at 1.55 m/s and 1 from 3 m/s. A negative
    // speed gives 0, so the assist does nothing in reverse.
    const float s = Mathf::InverseLerp(0.1f, 3.0f, speed_);
    const float absSpeedAngle = Mathf::Abs(speedAngle_);

    if (steeringLimit) {
        const float d = s * speed_ * steeringLimitRatio;
        float limit;
        if (d > 0.0f) {
            // The allowed angle shrinks with speed: 20 m/s at a ratio of 0.5 gives d = 10 and
            // asin(0.3), about 17.5 degrees. At the same ratio nothing is limited up to 6 m/s,
            // where 3 / d reaches 1; the clamp keeps asin within its domain below that.
            limit = std::asin(Mathf::Clamp01(3.0f / d)) * Mathf::Rad2Deg;
        } else if (d == 0.0f) {
            // 3 / 0 is the whole quarter turn; written out so that a speed of -0 gives it too.
            limit = speed_ >= 0.0f ? 90.0f : 0.0f;
        } else {
            limit = 0.0f;
        }
        // The limit never falls below the angle of travel, so the driver can still steer into a
        // slide: at a speed angle of 25 degrees at least 25 are allowed, as far as maxSteerAngle
        // permits.
        limit = Mathf::Min(maxSteerAngle, Mathf::Max(limit, absSpeedAngle));
        a = Mathf::Clamp(a, -limit, limit);
    }

    // Turns the wheels towards the direction of travel. A speed angle of 10 degrees at full fade
    // and a ratio of 0.5 adds 5 degrees. The last factor leaves angles under 2 degrees alone and
    // blends in up to 3, so the aid does not set in with a jump.
    if (steeringAssist)
        a += s * speedAngle_ * steeringAssistRatio * Mathf::InverseLerp(2.0f, 3.0f, absSpeedAngle);

    // Clamped last because steerInput may exceed its range and the assist is added after the
    // limit.
    steerAngle_ = Mathf::Clamp(a, -maxSteerAngle, maxSteerAngle);
}

void VehicleController::SteerWheel(WheelData& wd) {
    // wheelSteerAngle keeps the plain angle, which UpdateWheelPose uses for the visuals; the
    // correction below reaches the collider only.
    wd.wheelSteerAngle = wd.wheel.steer ? steerAngle_ : 0.0f;
    float angle = wd.wheelSteerAngle;
    if (!disableSteerAngleCorrection) {
        // The collider may sit tilted in the body (camber, caster): steer so that the wheel's
        // heading, seen from the vehicle's up axis, turns by the wanted angle.
        const Transform& wt = *wd.transform;
        const Transform& vt = *cachedTransform_;
        Vector3 heading = Quaternion::AngleAxis(angle, wt.up()) * wt.forward();
        // Removing the part along the vehicle's up axis leaves the heading in the vehicle's own
        // plane. Vector3::Angle has no sign, so the side comes from the right axis.
        heading -= Vector3::Project(heading, vt.up());
        angle = Vector3::Angle(vt.forward(), heading) * Mathf::Sign(Vector3::Dot(vt.right(), heading));
    }
    wd.collider->steerAngle = angle;
}

// x is the share of the speed range still left: 1 at rest, 0 at the limit, negative beyond it. At
// half the limit with a linear curve, a maxForce of 2000 allows 1000 N. Demand against the motion
// skips the curve and may use the full maxForce.
float VehicleController::ComputeDriveForce(float demand, float maxForce) {
    const float v = speed_;
    const float vmax = v >= 0.0f ? maxSpeedForward : maxSpeedReverse;
    float x;
    if (vmax > 0.0f) {
        x = 1.0f - Mathf::Abs(v) / vmax;
    } else {
        // No speed range: standing still is the limit itself (no force), any motion is beyond it.
        if (v >= 0.0f)
            WarnOnce(kWarnMaxSpeedForward, nullptr, "maxSpeedForward is 0; no drive force forward.");
        else WarnOnce(kWarnMaxSpeedReverse, nullptr, "maxSpeedReverse is 0; no drive force backwards.");
        x = Mathf::Abs(v) > 0.0f ? -1.0f : 0.0f;
    }
    const bool opposes = (demand > 0.0f && v < 0.0f) || (demand < 0.0f && v > 0.0f);

    if (Mathf::Abs(v) < vmax) {
        if (!opposes) maxForce = VehicleTools::ForceCurve(x, forceCurveShape, driveCurveCache_) * maxForce;
        return Mathf::Clamp(demand, -maxForce, maxForce);
    }
    // Beyond the limit the force pushes back in proportion to the excess: 10% too fast with a
    // maxForce of 2000 gives -200 N going forward. Throttle in the direction of travel is ignored,
    // while an opposing demand of -500 makes it -700. The floor of -1 keeps the push within
    // maxForce at more than twice the limit.
    x = Mathf::Max(x, -1.0f);
    const float f = x * maxForce * Mathf::Sign(v);
    return opposes ? Mathf::Clamp(f + demand, -maxForce, maxForce) : f;
}

void VehicleController::UpdateWheelSleep(WheelData& wd) {
    const bool braked = wd.isBraking && wd.appliedInput > 0.01f;
    // Not tied to this wheel: the handbrake lets every slow wheel rest, including those it does
    // not brake.
    const bool handbraked = hasHandbrakeWheels_ && handbrakeInput > 0.1f;
    const bool rest = wd.localVelocity.magnitude() < sleepVelocity &&
                      engine::Time::time() - lastHardContactTime_ > 0.2f && (braked || handbraked);
    wd.collider->motorTorque = rest ? 0.0f : kAwakeMotorTorque;
}

void VehicleController::UpdateAerodynamics(int groundedCount) {
    engine::Rigidbody& rb = *cachedRigidbody_;
    const Transform& t = *cachedTransform_;
    const Vector3 v = rb.velocity();
    const float s = v.sqrMagnitude();
    const Vector3 n = v.normalized();
    const Vector3 drag = -(s * aeroDrag) * n;
    const Vector3 downforce = -(Vector3::Dot(t.forward(), n) * s * aeroDownforce) * t.up();
    // The point lies at the height of the centre of mass, so drag along the forward axis does not
    // pitch the car; aeroBalance only moves it between the axles.
    const Vector3 point = t.TransformPoint(
        Vector3(0.0f, rb.centerOfMass().y,
                Mathf::Lerp(axleGeometry_.rearAxleZ, axleGeometry_.frontAxleZ, aeroBalance)));
    // Drag acts in the air too, but downforce needs at least one grounded wheel. The downforce
    // follows the forward share of the motion, so a purely sideways slide creates none.
    rb.AddForceAtPosition(drag, point);
    if (groundedCount > 0) rb.AddForceAtPosition(downforce, point);
}

// ---- visual wheels -------------------------------------------------------------------------

void VehicleController::UpdateVisualsPerFrame() {
    // With interpolation the visual body lags the simulated one, so the wheel rays could hit
    // the car itself: its colliders leave the ray-cast layers while the wheels are placed.
    const bool hide = cachedRigidbody_->interpolation() != engine::RigidbodyInterpolation::None &&
                      wheelPositionMode == WheelPositionMode::Accurate;
    if (hide) {
        for (std::size_t i = 0; i < ownColliders_.size(); ++i) {
            if (engine::Collider* c = ownColliders_[i].get()) {
                // Saved anew each frame, so a layer changed elsewhere in the meantime survives.
                ownColliderLayers_[i] = c->gameObject()->layer();
                c->gameObject()->setLayer(Physics::kIgnoreRaycastLayer);
            }
        }
    }
    // Reverse order, so that an object with several colliders gets its first saved layer back.
    auto restore = [&] {
        if (!hide) return;
        for (std::size_t i = ownColliders_.size(); i-- > 0;)
            if (engine::Collider* c = ownColliders_[i].get())
                c->gameObject()->setLayer(ownColliderLayers_[i]);
    };
    // The layers must come back even on an exception: otherwise the car would stay invisible to
    // ray casts, and the next frame would save the ignore layer as its real one.
    try {
        // The order matters: SteerWheel reads the steerAngle_ set here, and UpdateWheelPose reads
        // the wheelSteerAngle that SteerWheel sets.
        ComputeSteerAngle();
        const float dt = engine::Time::deltaTime();
        for (WheelData& wd : wheelData_) {
            SteerWheel(wd);
            UpdateWheelPose(wd, dt);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void VehicleController::UpdateWheelPose(WheelData& wd, float dt) {
    Transform* wheelT = wd.wheel.wheelTransform.get();
    Transform* caliperT = wd.wheel.caliperTransform.get();
    // With nothing to place, the physics contact stands in as the visual one and the spin angle
    // does not advance.
    if (!wheelT && !caliperT) {
        wd.visualHit.point = wd.groundHit.point;
        wd.visualHit.normal = wd.groundHit.normal;
        return;
    }

    // Wrapping keeps the angle within one turn in either direction, so float precision does not
    // degrade over a long drive.
    wd.spinAngle = std::fmod(wd.spinAngle + wd.spinRate * dt, kTwoPi);

    const WheelCollider& wc = *wd.collider;
    const Transform& ct = *wd.transform;
    const float radius = wc.radius;
    const float distance = wc.suspensionDistance;
    // The collider's pose, read once: nothing below moves it before the caliper is turned.
    const Quaternion ctRotation = ct.rotation();
    const Vector3 ctUp = ctRotation * Vector3::up();
    float d;
    if (wheelPositionMode == WheelPositionMode::Fast) {
        wd.visualHit.point = wd.groundHit.point;
        wd.visualHit.normal = wd.groundHit.normal;
        // d is how far the wheel centre hangs below the collider's origin. The extra 5% of the
        // radius sinks the tire slightly into the ground. For a distance of 0.2, compression 0.25
        // and radius 0.3 it is 0.15 + 0.015 = 0.165; the ray branch gives the same for a hit at
        // 0.45.
        d = distance * (1.0f - wd.suspensionCompression) + 0.05f * radius;
    } else {
        engine::RaycastHit hit;
        if (wc.GroundRaycast(engine::Ray(wd.anchorPoint, -ctUp), hit, distance + radius,
                             Physics::kDefaultRaycastLayers)) {
            wd.visualHit = hit;
            d = hit.distance - 0.95f * radius;
        } else {
            // No ground within reach: the old hit is cleared and the wheel hangs at full droop.
            wd.visualHit = engine::RaycastHit{};
            d = distance + 0.05f * radius;
        }
    }

    const Vector3 p = ct.position() - ctUp * d;
    const float spinDegrees = wd.spinAngle * Mathf::Rad2Deg;
    // The caliper goes first, since a wheel below it takes its position and steering from it and
    // then needs only its own spin.
    if (caliperT) {
        caliperT->setPosition(p);
        caliperT->setRotation(ctRotation * Quaternion::Euler(0.0f, wd.wheelSteerAngle, 0.0f));
    }
    if (wheelT) {
        if (wd.wheelUnderCaliper) {
            wheelT->setLocalRotation(Quaternion::Euler(spinDegrees, 0.0f, 0.0f));
        } else {
            wheelT->setPosition(p);
            // A turned caliper may carry the collider: read its rotation again then.
            const Quaternion r = caliperT ? ct.rotation() : ctRotation;
            wheelT->setRotation(r * Quaternion::Euler(spinDegrees, wd.wheelSteerAngle, 0.0f));
        }
    }
}

// ---- operations -----------------------------------------------------------------------------

void VehicleController::ResetVehicle() {
    // The cached body may still be null before the set-up has run, hence the direct lookup.
    engine::Rigidbody* rb = cachedRigidbody_ ? cachedRigidbody_ : GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Debug::LogError("ResetVehicle: vehicle " + gameObject()->name() + " has no Rigidbody.");
        return;
    }
    const float yaw = transform()->localEulerAngles().y;
    rb->MoveRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    rb->MovePosition(rb->position() + Vector3::up() * 1.6f);
    rb->setVelocity(Vector3::zero());
    rb->setAngularVelocity(Vector3::zero());
}

// Neither axle gets more than the value: 3000 at balance 0.75 gives 3000 in front and 1500 at the
// rear. frontFactor is 1 for the front and 0 for the rear; values between blend the two.
float VehicleController::GetRampBalancedValue(float value, float balance, float frontFactor) {
    return value * (frontFactor * Mathf::Clamp01(2.0f * balance) +
                    (1.0f - frontFactor) * Mathf::Clamp01(2.0f * (1.0f - balance)));
}

// Here the two axles always add up to twice the value: 3000 at balance 0.75 gives 4500 in front
// and 1500 at the rear.
float VehicleController::GetBalancedValue(float value, float balance, float frontFactor) {
    return value * 2.0f * (balance * frontFactor + (1.0f - balance) * (1.0f - frontFactor));
}

}  // namespace Kelmar
