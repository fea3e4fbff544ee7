/*
 * Holds the component side of a ray-cast wheel: its friction curve, its entry to and exit from the
 * wheel step, and the reads of its last contact. The forces themselves are not computed here;
 * WheelVehicles, a friend class, works on the wheel's private state. GetWorldPose and GetGroundHit
 * turn that stored contact and spin into poses and slips on demand. Calls that need the wheel step
 * go through Vehicles(), which is null without a physics system, so each of them handles that
 * case.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelMath.h"
#include "engine/physics/WheelVehicles.h"

namespace engine {

// ---- curve ---------------------------------------------------------------------------------

float WheelFrictionCurve::Evaluate(float slip) const {
    // Only the size of the slip counts; the sign is dropped. With the default forward curve, slip
    // 0.2 gives 0.5, slip 0.6 gives 0.75 and slip 1 gives 0.5.
    const float s = std::abs(slip);
    float v;
    if (s <= extremumSlip) {
        // With an extremumSlip of 0 this branch is reached only at zero slip, and the test avoids
        // 0 / 0.
        v = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        // The divisor is positive, because this branch needs extremumSlip < s < asymptoteSlip. The
        // easing below is flat at both ends, so the curve has no kink where it meets the
        // asymptote.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        v = asymptoteValue;
    }
    return v * stiffness;
}

// ---- component -------------------------------------------------------------------------------

namespace {
WheelVehicles* Vehicles() {
    PhysicsSystem* s = PhysicsSystem::current();
    return s ? &s->wheelVehicles() : nullptr;
}
}  // namespace

// The wheel step lists its wheels by raw pointer, so a live wheel must be taken out before its
// memory goes.
WheelCollider::~WheelCollider() {
    // The collider base can no longer tell a wheel once this body has run.
    if (live_)
        if (WheelVehicles* v = Vehicles()) v->Remove(this);
}

void WheelCollider::OnEnable() {
    Collider::OnEnable();  // joins the wheel step with the physics world
    // A resting car skips its wheels: a change of wheels must be seen.
    if (Rigidbody* rb = attachedRigidbody()) rb->WakeUp();
}

void WheelCollider::OnDisable() {
    // Done before Collider::OnDisable, while the wheel has not yet left the physics side.
    if (Rigidbody* rb = attachedRigidbody()) rb->WakeUp();
    // Clears the contact so that later reads report no ground. The spin is kept, so rpm() still
    // gives the last value.
    grounded_ = false;
    hit_ = WheelHit{};
    hitCollider_ = nullptr;
    compression_ = 0.0f;
    sprungMass_ = 0.0f;
    Collider::OnDisable();
}

// rad/s to turns per minute, 60 / (2 pi): a spin of 10 gives about 95.5.
float WheelCollider::rpm() const { return spin_ * 9.549296f; }

float WheelCollider::sprungMass() const {
    WheelVehicles* v = live_ ? Vehicles() : nullptr;
    return v ? v->SprungMass(*this) : 0.0f;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    const float travel = std::max(suspensionDistance, 0.0f);
    // Center is the top of the travel, so the wheel hangs below it by the travel not yet
    // compressed: 0.3 of travel with 0.1 compressed puts it 0.2 lower. In the air the full travel
    // is used.
    position = t->TransformPoint(center) - (q * Vector3::up()) * (travel - (grounded_ ? compression_ : 0.0f));
    rotation = q * Quaternion::Euler(spinAngle_ * Mathf::Rad2Deg, steerAngle, 0.0f);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        hit = WheelHit{};
        return false;
    }
    hit = hit_;
    // Taken from the Ref at each call, so the pointer copied with hit_ is not relied on.
    hit.collider = hitCollider_.get();
    // The floor keeps the slips finite at standstill. At ground speed 10 with spin 22 and radius
    // 0.5, the forward slip is (10 - 11) / 10 = -0.1, a driving wheel.
    const float denom = std::max(std::abs(slipForward_), wheelmath::kMinSlipSpeed);
    hit.forwardSlip = (slipForward_ - spin_ * radius) / denom;
    hit.sidewaysSlip = std::atan2(slipSideways_, denom);
    return true;
}

bool WheelCollider::GroundRaycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    PhysicsSystem* sys = PhysicsSystem::current();
    if (!sys) return false;
    const QueryFilter filter{layerMask, nullptr};
    // A wheel outside the wheel step uses the plain world query.
    if (!live_) return sys->Raycast(ray, maxDistance, filter, hit);
    return sys->wheelVehicles().Raycast(*this, *sys, ray, maxDistance, filter, hit);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    const int below = std::max(stepsBelowThreshold, 1);
    const int above = std::max(stepsAboveThreshold, 1);
    Rigidbody* rb = attachedRigidbody();
    // Gives the loop an empty list when there is no physics system.
    static const std::vector<WheelCollider*> none;
    WheelVehicles* v = Vehicles();
    for (WheelCollider* w : v ? v->live() : none) {
        // Without the !rb test, wheels that have no body would match each other, null being equal
        // to null.
        if (w != this && (!rb || w->attachedRigidbody() != rb)) continue;
        w->substepThreshold_ = speedThreshold;
        w->substepsBelow_ = below;
        w->substepsAbove_ = above;
    }
    // Set again outside the loop because a wheel that is not live is missing from the list.
    substepThreshold_ = speedThreshold;
    substepsBelow_ = below;
    substepsAbove_ = above;
}

// Contact state and sub-step counts are not fields; the counts are changed through
// ConfigureVehicleSubsteps.
void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("mass", &WheelCollider::mass)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle);
}

void RegisterWheelColliderType(TypeRegistry* registry) {
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterWheelColliderType);
    if (!r) return;
    // Passes r because registry may be null. It comes first so that the base type Collider is
    // registered before the wheel names it.
    RegisterPhysicsTypes(r);
    r->Register<WheelCollider, Collider>("WheelCollider");
}

}  // namespace engine
