#pragma once
// Private to engine/physics: the wheel solver of one body's wheels for one physics step. Pure:
// it reads the body's motion and the wheels' frames, contacts, settings and carried state from
// plain structs and writes loads, tyre impulses, slip speeds, spin and the forces for Bullet
// back into them; it touches neither components, Bullet nor the ground query (WheelVehicles
// fills the rows, casts the rays, applies the forces and carries the state over). World space,
// SI units throughout.
//
// Per step (WheelCollider.h has the model):
//   1. Suspension: spring + damper + the wheel's weight share along the wheel's up, per
//      grounded wheel, never pulling.
//   2. Free motion: the body's velocity at the end of the step without the tyres.
//   3. Tyres, per sub-step: caps and softness from the friction curves (or the static hold of
//      a resting car), warm-started from the last sub-step, then sequential impulses over all
//      wheels of the body with the wheel spin solved in the forward row.
//   4. Results: the force of each wheel for Bullet, slip speeds, spin.
//
// Trap: the floating-point operations and their order are part of the behaviour (the
// determinism hashes pin them); reorder nothing.
#include <cstddef>

#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelMath.h"

namespace engine {

/// The body the wheels push, read before the step.
struct WheelBody {
    bool present = false;           ///< a Bullet body carries the wheels (else they only cast and spin)
    bool dynamic = false;           ///< ... and it is dynamic: the tyres push it
    wheelmath::V3 centerOfMass;     ///< m
    wheelmath::V3 gravity;          ///< m/s², the body's own (the world's without a body)
    wheelmath::V3 velocity;         ///< m/s at the centre of mass; 0 without a body
    wheelmath::V3 angularVelocity;  ///< rad/s; 0 without a body
    // Dynamic bodies only (zero otherwise).
    float inverseMass = 0.0f;          ///< 1/kg
    wheelmath::Mat3 inverseInertia{};  ///< 1/(kg m²), world axes
    wheelmath::V3 linearFactor;        ///< Bullet's per-axis freeze of motion, 0 or 1
    wheelmath::V3 angularFactor;       ///< the same for rotation
    wheelmath::V3 appliedForce;        ///< N, added to the body this step so far
    wheelmath::V3 appliedTorque;       ///< N m, the same
};

/// One wheel of the body for one step. "In" fields are filled before Solve, "state" fields
/// carry over between steps (the caller keeps the row, or restores them), "out" fields are the
/// results; the rest is the solver's scratch.
struct WheelRow {
    // ---- in: frame and settings (copied: the solver reads them from the row, so its stores
    // never make the compiler reload them) ------------------------------------------------
    wheelmath::V3 top;                 ///< m, top of the suspension travel (the ray's origin)
    wheelmath::V3 right, up, forward;  ///< unit axes of the wheel, steer included
    float radius = 0.0f;               ///< m
    float spinInertia = 0.0f;          ///< kg m², about the axle
    float travel = 0.0f;               ///< m of suspension travel (>= 0)
    float sprungMass = 0.0f;           ///< kg of the body this wheel carries
    float forceHeight = 0.0f;          ///< m above the contact along up where the forces act
    float motorTorque = 0.0f;          ///< N m, positive drives forward
    float brakeTorque = 0.0f;          ///< N m as set (negative counts as 0)
    JointSpring spring;
    WheelFrictionCurve forwardCurve;   ///< over slip ratio
    WheelFrictionCurve sidewaysCurve;  ///< over slip angle (rad)

    // ---- in: contact of this step's ray ----------------------------------------------------
    bool grounded = false;
    wheelmath::V3 contactPoint;    ///< m
    wheelmath::V3 forwardDir;      ///< unit rolling direction in the ground plane
    wheelmath::V3 sidewaysDir;     ///< unit, to the right of forwardDir in the ground plane
    wheelmath::V3 groundVelocity;  ///< m/s of the ground at the contact point
    float compression = 0.0f;      ///< m of travel used, 0 fully extended
    float overlap = 0.0f;          ///< m the ground reaches above full compression (> 0: bump stop)
    float restFriction = 0.0f;     ///< static friction of tyre and ground, for a resting car

    // ---- state: carried between steps --------------------------------------------------------
    float spin = 0.0f;          ///< rad/s, positive rolls forward
    float warmForward = 0.0f;   ///< N, forward tyre force of the last sub-step
    float warmSideways = 0.0f;  ///< N, sideways tyre force of the last sub-step

    // ---- scratch: suspension --------------------------------------------------------------
    wheelmath::V3 contactOffset;       ///< m, contact point from the centre of mass
    wheelmath::V3 forceOffset;         ///< m, force point from the centre of mass
    float groundSpeedForward = 0.0f;   ///< m/s of the ground along forwardDir
    float groundSpeedSideways = 0.0f;  ///< m/s of the ground along sidewaysDir

    // ---- scratch: tyre rows (per unit impulse, N s) ------------------------------------------
    wheelmath::V3 forwardLever;             ///< contactOffset x forwardDir: the row's angular part, m
    wheelmath::V3 sidewaysLever;            ///< contactOffset x sidewaysDir, m
    wheelmath::V3 forwardLinearResponse;    ///< m/s of body velocity per N s of forward impulse
    wheelmath::V3 sidewaysLinearResponse;   ///< the same, sideways
    wheelmath::V3 forwardAngularResponse;   ///< rad/s of body spin per N s of forward impulse
    wheelmath::V3 sidewaysAngularResponse;  ///< the same, sideways
    float forwardInverseMass = 0.0f;        ///< 1/kg, contact speed change per N s along the row
    float sidewaysInverseMass = 0.0f;       ///< 1/kg
    float forwardCap = 0.0f;                ///< N s, the curve's limit of |forwardImpulse| this sub-step
    float sidewaysCap = 0.0f;               ///< N s
    float forwardSoftness = 0.0f;           ///< (m/s) / (N s): slip speed the row gives per impulse; 0 rigid
    float sidewaysSoftness = 0.0f;          ///< (m/s) / (N s)
    float brakeLimit = 0.0f;                ///< N m s, the brake's angular impulse this sub-step
    float startSpin = 0.0f;                 ///< rad/s, at the sub-step's start with the motor's push
    float forwardImpulse = 0.0f;            ///< N s, this sub-step's forward tyre impulse
    float sidewaysImpulse = 0.0f;           ///< N s, sideways
    float brakeImpulse = 0.0f;              ///< N m s, this sub-step's brake angular impulse

    // ---- out -------------------------------------------------------------------------------
    float load = 0.0f;                  ///< N, suspension force along up (never negative)
    float forwardImpulseTotal = 0.0f;   ///< N s over the whole step
    float sidewaysImpulseTotal = 0.0f;  ///< N s over the whole step
    float slipForward = 0.0f;           ///< m/s, contact speed along forwardDir relative to the ground
    float slipSideways = 0.0f;          ///< m/s, along sidewaysDir
    wheelmath::V3 force;                ///< N for Bullet at forceOffset (reaction on dynamic ground)
    bool pushes = false;                ///< `force` is to be applied (dynamic body, finite force)
};

/// Solves one step of dt s (> 0) for `rows[0..count)`, the wheels of one body in their order,
/// in `substeps` (1..64) sub-steps of the tyre and spin solve. `anyTorque`: some wheel of the
/// body has a motor torque other than exactly 0 (then the car never rests, WheelCollider.h).
void SolveWheels(const WheelBody& body, bool anyTorque, int substeps, float dt, WheelRow* rows,
                 std::size_t count);

}  // namespace engine
