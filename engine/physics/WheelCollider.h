#pragma once
// A ray-cast wheel: suspension, tyre friction and wheel spin for a vehicle made of one Rigidbody
// and wheel colliders on its object or below it. Each physics step, before the world steps, every
// live wheel casts one ray from the top of its suspension travel straight down its object's -y,
// suspensionDistance + radius long (the wheel's own body and triggers are skipped; layers follow
// the collision matrix of the wheel object's layer; on static meshes the wheels of one body share
// one query for the ground under them), and pushes the body with:
//
//  - suspension: along the wheel object's up, at the contact point raised by
//    forceAppPointDistance; spring x (compression - targetPosition x suspensionDistance)
//    + damper x compression speed + the wheel's share of the body's weight (sprungMass x gravity
//    along up), never pulling. A car left alone therefore rests with every suspension at its
//    targetPosition, whatever the spring.
//  - tyre friction: forward and sideways forces from the two friction curves times the
//    suspension force, solved together for all wheels of the body so that they never overshoot
//    (no jitter at low speed), bounded by an ellipse of the two curves' values (a spinning or
//    locked wheel loses side grip). Below the extremum the force follows the curve's straight
//    rise; a slow tyre gives less and less, so a braked car holds on a slope.
//  - wheel spin: motorTorque and brakeTorque against the ground's reaction, with the spin
//    inertia 0.5 x mass x radius² (a brake strong enough locks the wheel). A wheel in the air
//    spins freely with its torques.
//
// Resting: when every wheel collider of a body has a motorTorque of exactly 0 and every grounded
// wheel's contact moves slower than kRestSpeed, the tyres hold the car still (e.g. parked on a
// slope) by static friction: the curves' peak, or, for curves of zero (a vehicle that computes
// its own tyre forces and only hands the resting car over), the static friction of the wheel's
// and the ground's physics materials. The body may then fall asleep; while it sleeps the wheels
// keep their last contact (a wheel enabled or disabled wakes it). Any other motorTorque (even
// 1e-5) keeps the body awake and the tyres to the curves alone.
//
// The reaction of every wheel force goes onto the touched collider's body when it is dynamic
// (a car pushes a dynamic platform down and back); kinematic and static ground takes nothing.
// A wheel on a kinematic body, or on no body, still casts and reports contacts, and spins.
//
// Traps: radius and distances are metres whatever the transforms' scale (`center` is a point of
// the object and scales with it). Settings may be read and written at any time; they take effect
// at the next physics step. Needs a PhysicsSystem in the world; without one nothing is cast.
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

class Rigidbody;

/// A spring-damper: for WheelCollider::suspensionSpring.
struct JointSpring {
    float spring = 0.0f;          ///< N/m, force per metre of compression away from the target
    float damper = 0.0f;          ///< N s/m, force per m/s of compression speed
    float targetPosition = 0.0f;  ///< 0..1 of the suspension travel: 0 fully extended, 1 fully compressed
};

/// Tyre force over slip, as a share of the wheel's load: a straight line from (0, 0) to the
/// extremum, then an eased fall (or rise) to the asymptote, flat beyond it. Slip is the size of
/// the slip the curve is used for (forward: slip ratio; sideways: slip angle in radians).
/// All zeros (the default) gives no force at all (a resting car still holds: see above).
struct WheelFrictionCurve {
    float extremumSlip = 0.0f;    ///< slip of the peak
    float extremumValue = 0.0f;   ///< force / load at the peak
    float asymptoteSlip = 0.0f;   ///< slip from which the force stays at asymptoteValue
    float asymptoteValue = 0.0f;  ///< force / load when sliding far
    float stiffness = 0.0f;       ///< multiplies the whole curve (a grip factor); 0 = no force

    /// Force / load for the slip size |slip|, stiffness included.
    float Evaluate(float slip) const;
};

/// A wheel's contact of the last physics step.
struct WheelHit {
    Vector3 point;        ///< world, where the ray met the ground
    Vector3 normal;       ///< world unit ground normal
    Vector3 forwardDir;   ///< world unit rolling direction (steer included), in the ground plane
    Vector3 sidewaysDir;  ///< world unit, to the right of forwardDir in the ground plane
    float force = 0.0f;   ///< N, suspension force along the wheel's up (never negative)
    /// Slip ratio in the rolling direction: (ground speed - wheel surface speed) / max(|ground
    /// speed|, 1 m/s). Its sign is against the tyre's push: negative while the wheel drives the
    /// car forward (or brakes it going backwards), positive while braking forward motion.
    float forwardSlip = 0.0f;
    /// Slip angle, radians: atan(sideways contact speed / max(|forward contact speed|, 1 m/s));
    /// positive while the contact slides toward sidewaysDir.
    float sidewaysSlip = 0.0f;
    /// The ground touched; valid until the next physics step (null once it is destroyed).
    Collider* collider = nullptr;
};

class WheelCollider : public Collider {
public:
    /// Contact speed (m/s) under which a car with all motor torques at 0 holds still.
    static constexpr float kRestSpeed = 0.25f;

    WheelCollider() = default;
    ~WheelCollider() override;

    // ---- settings (take effect at the next physics step) ---------------------------------
    /// Object-local wheel centre at full compression: the top of the suspension travel and the
    /// origin of the wheel's ray. Fully extended, the centre hangs suspensionDistance below.
    Vector3 center = Vector3::zero();
    float radius = 0.5f;              ///< m; 0 or less: the wheel casts nothing
    float mass = 20.0f;               ///< kg, of the wheel; spin inertia = 0.5 x mass x radius²
    float suspensionDistance = 0.3f;  ///< m of suspension travel, downward along the object's -y
    /// Read, changed and written back freely (a vehicle may retune it every step).
    JointSpring suspensionSpring{35000.0f, 4500.0f, 0.5f};
    /// m above the contact point (along the wheel's up) where suspension and tyre forces act:
    /// 0 gives the full roll of contact forces; higher points roll the body less.
    float forceAppPointDistance = 0.0f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};    ///< over slip ratio
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};  ///< over slip angle (rad)
    /// N m on the wheel's axle, positive drives forward. Exactly 0 on every wheel of a body lets
    /// the slow car rest and sleep; any other value keeps it awake.
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;  ///< N m, >= 0 (negative counts as 0), opposes the wheel's spin
    float steerAngle = 0.0f;   ///< degrees about the object's up; positive turns to the right

    // ---- state (read-only) ----------------------------------------------------------------
    /// Wheel spin, revolutions per minute; positive rolls forward.
    float rpm() const;
    /// The ray found ground within suspensionDistance + radius at the last physics step.
    bool isGrounded() const { return grounded_; }
    /// kg of the body's mass this wheel carries: the body's mass shared over its enabled wheel
    /// colliders so that their centres balance about the centre of mass (in the body's x-z
    /// plane), as evenly as that allows; the shares sum to the mass. Current at every read (a
    /// new centerOfMass or mass counts at once); 0 for a disabled wheel or one without a body.
    float sprungMass() const;

    /// Wheel centre (world, m) and rotation (steer and spin included) for drawing the wheel,
    /// from the suspension travel of the last physics step and the current transform.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// True while grounded, with the contact of the last physics step; otherwise false and
    /// `hit` is reset to a default WheelHit (all zero, no collider).
    bool GetGroundHit(WheelHit& hit) const;
    /// Physics::Raycast(ray, hit, maxDistance, layerMask)'s very result (the own body included),
    /// for a vehicle's own rays under its wheels: the objects around this wheel's body and its
    /// wheels' reach are gathered once while nothing in the physics world moves, so such rays
    /// skip the broadphase, and the own body when they cannot reach it. A ray elsewhere, or near
    /// anything but static meshes and the own body, costs what Physics::Raycast does.
    bool GroundRaycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                       int layerMask = Physics::kDefaultRaycastLayers) const;
    /// Vehicle-wide sub-stepping of the tyre and spin solve (the ray is cast once per step):
    /// below `speedThreshold` (m/s, body speed) each physics step is split into
    /// `stepsBelowThreshold` sub-steps, at or above it into `stepsAboveThreshold` (at least 1
    /// each). Applies to every wheel collider on the same body at the time of the call; wheels
    /// added later start with the defaults (5 m/s, 1, 1).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    // ---- engine plumbing -------------------------------------------------------------------
    /// A disabled wheel (or one on an inactive object) casts nothing and pushes nothing.
    void OnEnable() override;
    void OnDisable() override;
    /// Wheels never join the Bullet world: no shape.
    btCollisionShape* BuildShape(const Vector3&) const override { return nullptr; }
    Vector3 ShapeCenter() const override { return center; }

    static void Reflect(TypeBuilder<WheelCollider>& t);

private:
    friend class WheelVehicles;

    // Contact of the last step (also the solver's per-step scratch).
    bool grounded_ = false;
    WheelHit hit_;
    Ref<Collider> hitCollider_;
    float compression_ = 0.0f;   // m of travel, 0 fully extended
    float slipForward_ = 0.0f;   // m/s, contact speed along forwardDir relative to the ground
    float slipSideways_ = 0.0f;  // m/s, along sidewaysDir
    float warmForward_ = 0.0f;   // N, tyre forces of the last sub-step (the solver's start)
    float warmSideways_ = 0.0f;
    float spin_ = 0.0f;       // rad/s, positive rolls forward
    float spinAngle_ = 0.0f;  // rad, within one turn
    mutable float sprungMass_ = 0.0f;

    float substepThreshold_ = 5.0f;
    int substepsBelow_ = 1;
    int substepsAbove_ = 1;

    Rigidbody* body_ = nullptr;  // body at the last regroup
    int group_ = 0;              // its index in the wheel groups of that regroup
    bool live_ = false;          // in its physics system's wheel step
};

/// Registers "WheelCollider", the physics types (RegisterPhysicsTypes) first. Null `registry`:
/// TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterWheelColliderType(TypeRegistry* registry = nullptr);

/// Scene files: {"spring": 35000, "damper": 4500, "targetPosition": 0.5}; missing keys keep
/// their value, unknown keys are errors.
template <>
struct FieldCodec<JointSpring> {
    static std::string Name() { return "JointSpring {spring, damper, targetPosition}"; }
    static bool Read(const nlohmann::json& v, JointSpring& out, LinkResolver& links, std::string& err);
    static void Remap(JointSpring&, const RemapFn&) {}
};

/// Scene files: {"extremumSlip": 0.4, "extremumValue": 1, "asymptoteSlip": 0.8,
/// "asymptoteValue": 0.5, "stiffness": 1}; missing keys keep their value, unknown keys are errors.
template <>
struct FieldCodec<WheelFrictionCurve> {
    static std::string Name() {
        return "WheelFrictionCurve {extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, stiffness}";
    }
    static bool Read(const nlohmann::json& v, WheelFrictionCurve& out, LinkResolver& links, std::string& err);
    static void Remap(WheelFrictionCurve&, const RemapFn&) {}
};

}  // namespace engine
