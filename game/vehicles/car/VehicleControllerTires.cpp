// The per-wheel steps of the physics step: ground hit, contact velocities, ground material,
// tire forces, force application, and the extended tire data.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/car/VehicleController.h"

namespace Kelmar {

using engine::Mathf;
using engine::Physics;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::WheelCollider;

void VehicleController::UpdateWheelGroundHit(WheelData& wd) {
    WheelCollider& wc = *wd.collider;
    const Transform& t = *wd.transform;
    const float radius = wc.radius;
    const float distance = wc.suspensionDistance;

    wd.grounded = wc.GetGroundHit(wd.groundHit);
    wd.anchorPoint = WheelCenterPoint(wc);

    if (wd.grounded && !disableWheelHitCorrection) {
        // The collider's contact may come from a sphere or the previous pose; the ray under the
        // wheel centre gives the point and normal the tire forces act at.
        engine::RaycastHit hit;
        if (wc.GroundRaycast(engine::Ray(wd.anchorPoint, -t.up()), hit, distance + radius,
                             Physics::kDefaultRaycastLayers)) {
            wd.groundHit.point = hit.point;
            wd.groundHit.normal = hit.normal;
        }
    }

    if (!wd.grounded) {
        wd.suspensionCompression = 0.0f;
        wd.supportForce = 0.0f;
        return;
    }

    const float y = t.InverseTransformPoint(wd.groundHit.point).y;
    // Without travel the suspension always sits at its stop.
    wd.suspensionCompression = distance > 0.0f ? 1.0f - (-y - radius) / distance : 1.0f;
    if (wd.groundHit.force < 0.0f) wd.groundHit.force = 0.0f;
    wd.supportForce = wd.groundHit.force;
}

void VehicleController::UpdateWheelContact(WheelData& wd, float dt) {
    const WheelCollider& wc = *wd.collider;
    const Transform& t = *wd.transform;
    engine::WheelHit& hit = wd.groundHit;

    if (!wd.grounded) {
        hit.point = wd.anchorPoint - t.up() * (wc.suspensionDistance + wc.radius);
        hit.normal = t.up();
        hit.collider = nullptr;
    }

    Vector3 v = cachedRigidbody_->GetPointVelocity(hit.point);
    if (engine::Collider* ground = hit.collider) {
        engine::Rigidbody* g = ground->attachedRigidbody();
        if (g) v -= g->GetPointVelocity(hit.point);
        if (g != referenceGroundBody_.get()) {
            candidateGroundBody_ = g;
            ++candidateGroundCount_;
        }
    }

    wd.contactVelocity = v - Vector3::Project(v, hit.normal);
    wd.localVelocity = Vector2(Vector3::Dot(hit.sidewaysDir, wd.contactVelocity),
                               Vector3::Dot(hit.forwardDir, wd.contactVelocity));

    if (!wd.grounded) {
        wd.stickForce = Vector2::zero();
        return;
    }

    // Below 0.5 m/s the tire also holds the share of the weight that pulls down the slope.
    const float h = Mathf::InverseLerp(1.0f, 0.25f, wd.contactVelocity.sqrMagnitude());
    Vector2 slopeHold = Vector2::zero();
    if (h > 0.0f) {
        const float c = Vector3::Dot(Vector3::up(), hit.normal);
        Vector3 f;
        if (c > 1e-6f) {
            f = Vector3::up() * hit.force / c;
            f -= Vector3::Project(f, hit.normal);
        } else {
            f = Vector3::up() * 100000.0f;
        }
        slopeHold = h * Vector2(Vector3::Dot(hit.sidewaysDir, f), Vector3::Dot(hit.forwardDir, f));
    }

    // Mass this wheel carries: force / g, at most the sprung mass.
    const float g = -Physics::gravity().y;
    float m;
    if (g != 0.0f) {
        m = Mathf::Clamp(hit.force / g, 0.0f, wc.sprungMass());
    } else {
        // Without gravity force / g is +inf (clamps to the sprung mass) or 0 / 0.
        WarnOnce(kWarnGravity, nullptr, "gravity has no vertical component; the wheels carry no weight.");
        m = hit.force > 0.0f ? wc.sprungMass() : 0.0f;
    }
    wd.stickForce = -(m * 0.5f) * wd.localVelocity / dt + slopeHold;
}

void VehicleController::UpdateWheelGroundMaterial(WheelData& wd) {
    if (!wd.grounded) return;
    static const std::shared_ptr<engine::PhysicMaterial> kNone;
    engine::Collider* ground = wd.groundHit.collider;
    LookupGroundMaterial(ground ? ground->sharedMaterial() : kNone, wd.lastMaterialKey, wd.groundMaterial);
}

void VehicleController::GetBrakeSlipAndRatio(BrakeMode mode, float maxSlip, float maxRatio,
                                             const WheelData& wd, float& brakeSlip, float& brakeRatio) const {
    if (mode == BrakeMode::Slip) {
        brakeSlip = maxSlip;
        brakeRatio = 1.0f;
    } else {
        brakeSlip = Mathf::Abs(wd.localVelocity.y);
        brakeRatio = maxRatio;
    }
}

void VehicleController::ComputeTireForces(WheelData& wd) {
    const Wheel& w = wd.wheel;
    const Vector2 lv = wd.localVelocity;

    // Drive input and the drive slip allowed; driving against the motion allows more.
    const float t = w.drive ? throttleInput : 0.0f;
    float ds = maxDriveSlip;
    if (Mathf::Sign(t) != Mathf::Sign(lv.y)) ds -= lv.y * Mathf::Sign(t);

    // Brake amount, slip and ratio.
    float b = 0.0f, bs = 0.0f, br = 0.0f;
    if (w.brake && w.handbrake) {
        b = Mathf::Max(brakeInput, handbrakeInput);
        if (handbrakeInput >= brakeInput)
            GetBrakeSlipAndRatio(handbrakeMode, maxHandbrakeSlip, maxHandbrakeRatio, wd, bs, br);
        else GetBrakeSlipAndRatio(brakeMode, maxBrakeSlip, maxBrakeRatio, wd, bs, br);
    } else if (w.brake) {
        b = brakeInput;
        GetBrakeSlipAndRatio(brakeMode, maxBrakeSlip, maxBrakeRatio, wd, bs, br);
    } else if (w.handbrake) {
        b = handbrakeInput;
        GetBrakeSlipAndRatio(handbrakeMode, maxHandbrakeSlip, maxHandbrakeRatio, wd, bs, br);
    }

    // Combined input: drive above 0, brake below; no input at all brakes by rollingResistance.
    const float rr = rollingResistance;
    const float r = Mathf::Abs(t) * (1.0f + rr) - rr - b * (1.0f - rr);
    float force;
    if (r >= 0.0f) {
        wd.isBraking = false;
        wd.appliedInput = r * Mathf::Sign(t);
        const float m = GetRampBalancedValue(maxDriveForce, driveBalance, wd.frontFactor);
        force = ComputeDriveForce(m * wd.appliedInput, m);
    } else {
        wd.isBraking = true;
        wd.appliedInput = -r;
        force = GetRampBalancedValue(maxBrakeForce, brakeBalance, wd.frontFactor) * -r;
    }

    const float radius = wd.collider->radius;
    if (wd.grounded) {
        if (tractionControl) ds = Mathf::Lerp(ds, 0.1f, tractionControlRatio);
        if (brakeAssist && brakeInput > handbrakeInput) {
            bs = Mathf::Lerp(bs, 0.1f, brakeAssistRatio);
            br = Mathf::Lerp(br, br * 0.1f, brakeAssistRatio);
        }

        wd.tireSlip = Vector2(lv.x, lv.y - wd.spinRate * radius);

        const GroundMaterial* gm = wd.groundMaterial.get();
        const float grip = gm ? gm->grip : defaultGroundGrip;
        const float drag = gm ? gm->drag : defaultGroundDrag;
        const float limit =
            grip * GetBalancedValue(tireFriction, tireFrictionBalance, wd.frontFactor) * wd.supportForce;

        // Minimum forward slip: a sliding tire also slips forward, so that the force direction
        // leaves room for the drive or brake force. A zero limit makes the quotient unbounded
        // (its upper bound), except 0 / 0 while braking, which leaves the slip as it is.
        const float q = Mathf::Abs(force * wd.tireSlip.x);
        bool raise = true;
        float ms;
        if (wd.isBraking) {
            const float upper = Mathf::Max(Mathf::Abs(lv.y * br), bs);
            if (limit != 0.0f) {
                ms = Mathf::Clamp(q / limit, 0.0f, upper);
            } else {
                ms = upper;
                raise = q != 0.0f;
            }
        } else {
            ms = limit != 0.0f ? Mathf::Min(q / limit, ds) : ds;
            if (force != 0.0f && ms < 0.1f) ms = 0.1f;
        }
        if (raise && Mathf::Abs(wd.tireSlip.y) < ms) wd.tireSlip.y = ms * Mathf::Sign(wd.tireSlip.y);

        const Vector2 f = -limit * wd.tireSlip.normalized();
        wd.tireForce.x = Mathf::Clamp(wd.stickForce.x, -Mathf::Abs(f.x), Mathf::Abs(f.x));
        if (wd.isBraking) {
            const float k = Mathf::Min(Mathf::Abs(f.y), force);
            wd.tireForce.y = Mathf::Clamp(wd.stickForce.y, -k, k);
        } else {
            wd.tireForce.y = Mathf::Clamp(force, -Mathf::Abs(f.y), Mathf::Abs(f.y));
        }
        wd.rollingDrag = -(drag * limit * lv.magnitude() * 0.001f) * lv;
    } else {
        wd.tireSlip = Vector2::zero();
        wd.tireForce = Vector2::zero();
        wd.rollingDrag = Vector2::zero();
    }

    // The force the tire does not transmit becomes wheel slip, read back next step.
    const float excess = Mathf::Abs(force) - Mathf::Abs(wd.tireForce.y);
    const float toMaxSlip = wd.isBraking ? brakeForceToMaxSlip : driveForceToMaxSlip;
    const float q = toMaxSlip > 0.0f ? Mathf::Clamp01(excess / toMaxSlip) : (excess > 0.0f ? 1.0f : 0.0f);
    const float slip = wd.isBraking ? Mathf::Clamp(-(q * lv.y * br), -bs, bs) : ds * q * Mathf::Sign(force);
    if (radius > 0.0f) {
        wd.spinRate = (slip + lv.y) / radius;
    } else {
        WarnOnce(kWarnRadius, wd.collider.get(), "has no radius; the wheel does not spin.");
        wd.spinRate = 0.0f;
    }
}

void VehicleController::ApplyTireForces(WheelData& wd) {
    if (!wd.grounded) return;
    if (!disallowRuntimeChanges) wd.restHeight = ComputeRestHeight(wd);

    const engine::WheelHit& hit = wd.groundHit;
    const Vector3 forwardForce = hit.forwardDir * (wd.tireForce.y + wd.rollingDrag.y);
    const Vector3 sidewaysForce = hit.sidewaysDir * (wd.tireForce.x + wd.rollingDrag.x);
    const Vector3 sidePoint = GetSidewaysForceAppPoint(wd, hit.point);

    cachedRigidbody_->AddForceAtPosition(forwardForce, hit.point);
    cachedRigidbody_->AddForceAtPosition(sidewaysForce, sidePoint);

    if (engine::Collider* ground = hit.collider) {
        engine::Rigidbody* g = ground->attachedRigidbody();
        if (g && !g->isKinematic()) {
            g->AddForceAtPosition(-forwardForce, hit.point);
            g->AddForceAtPosition(-sidewaysForce, sidePoint);
        }
    }
}

Vector3 VehicleController::GetSidewaysForceAppPoint(const WheelData& wd, const Vector3& contactPoint) const {
    const Transform& t = *wd.transform;
    Vector3 p = contactPoint + t.up() * (antiRoll * wd.restHeight);
    // A wheel steered against its slide: handlingBias moves its sideways force along the car.
    if (wd.wheel.steer && wd.wheelSteerAngle != 0.0f &&
        Mathf::Sign(wd.wheelSteerAngle) != Mathf::Sign(wd.tireSlip.x))
        p += t.forward() * ((axleGeometry_.frontAxleZ - axleGeometry_.rearAxleZ) * (handlingBias - 0.5f));
    return p;
}

void VehicleController::ComputeExtendedTireData(WheelData& wd, float staticLoad) {
    wd.combinedSlip = GetCombinedSlip(wd.localVelocity, wd.tireSlip);
    // No weight (zero gravity) gives no load ratio rather than inf.
    wd.loadRatio = staticLoad > 0.0f ? wd.groundHit.force / staticLoad : 0.0f;
}

float VehicleController::GetCombinedSlip(const Vector2& localVelocity, const Vector2& tireSlip) {
    const float speed = localVelocity.magnitude();
    if (speed > 0.01f) {
        const float sideways = localVelocity.x * tireSlip.x / speed;
        return std::sqrt(sideways * sideways + tireSlip.y * tireSlip.y);
    }
    return tireSlip.magnitude();
}

}  // namespace Kelmar
