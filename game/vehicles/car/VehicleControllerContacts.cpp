// Collision contacts of the vehicle body: impacts and drags, the onImpact event, the drag
// read-outs, and the ground-material lookups of wheels and contacts.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/vehicles/car/VehicleController.h"

namespace Kelmar {

using engine::Mathf;
using engine::Vector3;

namespace {
// Contacts add these weights up and only the sign of the sum is read: isHardImpact() and
// isHardDrag() test for >= 0. Two hard contacts and one soft one give +1 (hard), one hard and two
// soft give -1 (soft). A tie or ground without a material gives 0 and so counts as hard.
int SurfaceWeight(const GroundMaterial* gm) {
    if (!gm) return 0;
    return gm->surfaceType == SurfaceType::Soft ? -1 : 1;
}
}  // namespace

// A cache of one entry that the caller owns: key and result belong together and must be passed as
// the same pair each time. The manager is asked only when the material pointer differs from the
// key. The contact key starts as a material of its own, so even a first lookup with a null
// material differs from it and reaches the manager.
void VehicleController::LookupGroundMaterial(const std::shared_ptr<engine::PhysicMaterial>& material,
                                             std::shared_ptr<engine::PhysicMaterial>& key,
                                             std::shared_ptr<GroundMaterial>& result) {
    const GroundMaterialManager* manager = groundMaterialManager_.get();
    if (!manager) {
        result = nullptr;
        return;
    }
    if (material.get() != key.get()) {
        key = material;
        result = manager->GetGroundMaterial(material.get());
    }
}

void VehicleController::OnCollisionEnter(const engine::Collision& collision) {
    // Noted even with processContacts off, because UpdateWheelSleep keeps the wheels awake for 0.2
    // s after such a hit.
    if (collision.relativeVelocity.magnitude() > 4.0f) lastHardContactTime_ = engine::Time::fixedTime();
    if (processContacts) ProcessContacts(collision, true);
}

void VehicleController::OnCollisionStay(const engine::Collision& collision) {
    if (processContacts) ProcessContacts(collision, false);
}

// Sorts each contact into impact, drag or neither, then averages each group over this call.
// Impacts are added to the batches that ProcessPendingImpacts raises later; drag goes straight
// into the smoothed read-outs.
void VehicleController::ProcessContacts(const engine::Collision& collision, bool isFirstContact) {
    if (!cachedRigidbody_) return;
    static const std::shared_ptr<engine::PhysicMaterial> kNone;
    const engine::Transform& t = *cachedTransform_;
    const float relativeSpeedSqr = collision.relativeVelocity.sqrMagnitude();

    Vector3 impactPoints, impactVelocities, dragPoints, dragVelocities;
    int impactCount = 0, dragCount = 0, impactWeight = 0, dragWeight = 0;

    for (const engine::ContactPoint& c : collision.contacts) {
        engine::Collider* other = c.otherCollider;
        LookupGroundMaterial(other ? other->sharedMaterial() : kNone, contactMaterialKey_,
                             contactGroundMaterial_);
        const int w = SurfaceWeight(contactGroundMaterial_.get());

        // Velocity of the car at the contact relative to whatever it touches, so moving along with
        // another body does not count as motion. A negative d below means the car is moving into
        // the surface.
        Vector3 v = cachedRigidbody_->GetPointVelocity(c.point);
        if (other)
            if (engine::Rigidbody* body = other->attachedRigidbody()) v -= body->GetPointVelocity(c.point);
        const float d = Vector3::Dot(v, c.normal);

        // With the default thresholds d = -1 is an impact, d = 0.3 a drag, and d = 0.8 (moving
        // apart) neither. On the first contact a relative speed above impactMinSpeed makes every
        // contact of the collision an impact, however shallow the angle.
        if (d < -impactThreeshold || (isFirstContact && relativeSpeedSqr > impactMinSpeed * impactMinSpeed)) {
            impactPoints += c.point;
            impactVelocities += collision.relativeVelocity;
            ++impactCount;
            impactWeight += w;
            if (showCollisionGizmos)
                VehicleTools::DrawLine(c.point, c.point + VehicleTools::LogScale(v), engine::Color::red());
        } else if (d < impactThreeshold) {
            dragPoints += c.point;
            dragVelocities += v;
            ++dragCount;
            dragWeight += w;
            if (showCollisionGizmos)
                VehicleTools::DrawLine(c.point, c.point + VehicleTools::LogScale(v), engine::Color::cyan());
        }
        if (showCollisionGizmos)
            VehicleTools::DrawLine(c.point, c.point + c.normal * 0.25f, engine::Color::yellow());
    }

    // A call adds one mean, so a collision with many contact points weighs no more in position and
    // velocity than one with a single point. The sums are kept in the vehicle's frame because the
    // car moves on before the event is raised.
    if (impactCount > 0) {
        const float n = static_cast<float>(impactCount);
        ++impactBatchCount_;
        localImpactPosition_ += t.InverseTransformPoint(impactPoints / n);
        localImpactVelocity_ += t.InverseTransformDirection(impactVelocities / n);
        impactSurfaceSum_ += impactWeight;
    }
    if (dragCount > 0) {
        const float m = static_cast<float>(dragCount);
        SmoothContactState(t.InverseTransformPoint(dragPoints / m),
                           t.InverseTransformDirection(dragVelocities / m), dragWeight,
                           engine::Time::fixedDeltaTime());
    }
}

void VehicleController::SmoothContactState(const Vector3& localPosition, const Vector3& localVelocity,
                                           int surfaceWeight, float dt) {
    // Below about 0.03 m/s only the velocity fades; position and surface keep their last values.
    // With a step of 0.02 s the position moves 20% and the velocity 40% of the way to the new
    // value per call. The surface sum is replaced here, not accumulated as it is for impacts.
    if (localVelocity.sqrMagnitude() > 0.001f) {
        localDragPosition_ = Vector3::Lerp(localDragPosition_, localPosition, dt * 10.0f);
        localDragVelocity_ = Vector3::Lerp(localDragVelocity_, localVelocity, dt * 20.0f);
        dragSurfaceSum_ = surfaceWeight;
    } else {
        localDragVelocity_ = Vector3::Lerp(localDragVelocity_, Vector3::zero(), dt * 10.0f);
    }

    if (showCollisionGizmos && localDragVelocity_.sqrMagnitude() > 0.001f && cachedTransform_) {
        const Vector3 from = cachedTransform_->TransformPoint(localDragPosition_);
        VehicleTools::DrawLine(
            from, from + VehicleTools::LogScale(cachedTransform_->TransformDirection(localDragVelocity_)),
            engine::Color::cyan(), 0.05f);
    }
}

void VehicleController::ProcessPendingImpacts() {
    if (engine::Time::time() - impactTimeMark_ < impactInterval || impactBatchCount_ <= 0) return;

    // The early return guarantees at least one batch. impactSurfaceSum_ is left undivided since
    // only its sign matters.
    const float n = static_cast<float>(impactBatchCount_);
    localImpactPosition_ /= n;
    localImpactVelocity_ /= n;

    // Listeners read the impact through `current` and the read-outs during the call; whatever a
    // listener does, the batch is over afterwards.
    current = this;
    try {
        onImpact.Invoke();
    } catch (...) {
        // Without the reset the same batch would be raised again on the next call, with its means
        // divided a second time.
        current = nullptr;
        ResetImpactState();
        throw;
    }
    current = nullptr;

    if (showCollisionGizmos && localImpactVelocity_.sqrMagnitude() > 0.001f) {
        const Vector3 from = cachedTransform_->TransformPoint(localImpactPosition_);
        VehicleTools::DrawLine(
            from, from + VehicleTools::LogScale(cachedTransform_->TransformDirection(localImpactVelocity_)),
            engine::Color::red(), 0.2f);
    }
    ResetImpactState();
}

void VehicleController::ResetImpactState() {
    impactBatchCount_ = 0;
    localImpactPosition_ = Vector3::zero();
    localImpactVelocity_ = Vector3::zero();
    impactSurfaceSum_ = 0;
    // The jitter shifts the start of the next wait. With an interval of 0.2 s and a random share
    // of 0.4 the mark moves by up to 0.08 s either way, so the next event can come 0.12 to 0.28 s
    // from now at the earliest.
    impactTimeMark_ = engine::Time::time() +
                      impactInterval * engine::Random::Range(-impactIntervalRandom, impactIntervalRandom);
}

}  // namespace Kelmar
