/*
 * Turns one set of pilot inputs per call into a velocity change, forces and a torque on the
 * Rigidbody found in Awake. Move works in order: the attitude feeds the self-levelling inputs, the
 * throttle feeds the thrust, and the forward speed and nose alignment scale both lift and turning.
 * Throttle carries over from call to call, while the other inputs are set afresh. The results stay
 * in public fields, which the sound component reads.
 */
#include "packages/aeroplane/AeroplaneController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsSystem.h"
#include "packages/aeroplane/AeroplaneAudio.h"
#include "packages/aeroplane/AeroplaneUserControl2Axis.h"

namespace Aeroplane {

using engine::ForceMode;
using engine::Mathf;
using engine::Vector3;

void AeroplaneController::Awake() {
    body_ = engine::Ref<engine::Rigidbody>(GetComponentInParent<engine::Rigidbody>());
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput, float throttleInput,
                               bool airBrakes) {
    engine::Rigidbody* body = body_.get();
    // Returning here leaves the read-outs at their last values, Throttle included.
    if (!body || !isActiveAndEnabled()) return;
    const float dt = engine::Time::deltaTime();
    const engine::Transform* t = transform();
    const Vector3 forward = t->forward(), right = t->right(), up = t->up();

    RollInput = std::clamp(rollInput, -1.0f, 1.0f);
    PitchInput = std::clamp(pitchInput, -1.0f, 1.0f);
    YawInput = std::clamp(yawInput, -1.0f, 1.0f);
    ThrottleInput = std::clamp(throttleInput, -1.0f, 1.0f);
    AirBrakes = airBrakes;

    // Attitude against the horizon.
    Vector3 flatForward{forward.x, 0.0f, forward.z};
    // With the nose almost straight up or down its ground projection has no usable direction, so
    // both angles keep their previous values.
    if (flatForward.sqrMagnitude() > 1e-8f) {
        flatForward = flatForward.normalized();
        // The dot product is the cosine of the climb angle and forward.y its sine: a nose 30
        // degrees up gives atan2(0.5, 0.866), about 0.52 rad.
        PitchAngle = std::atan2(forward.y, Vector3::Dot(forward, flatForward));
        const Vector3 flatRight = Vector3::Cross(Vector3::up(), flatForward);
        // Seen from the aeroplane, the level right-hand direction lies above a lowered right wing,
        // so its local y and the angle are then positive.
        const Vector3 localFlatRight = t->InverseTransformDirection(flatRight);
        RollAngle = std::atan2(localFlatRight.y, localFlatRight.x);
    }
    // The raw arguments are tested, so only an exact 0 counts as let go. The signs differ because
    // positive roll adds to the bank while positive pitch lowers the nose: a bank of 0.4 rad gives
    // roll input -0.2.
    if (rollInput == 0.0f) RollInput = -RollAngle * autoRollLevel;
    if (pitchInput == 0.0f) PitchInput = PitchAngle * autoPitchLevel;
    YawInput += std::sin(RollAngle) * bankedTurnEffect;

    // At the default 0.5 per second, full input takes the throttle from 0 to 1 in two seconds.
    Throttle = Mathf::Clamp01(Throttle + ThrottleInput * throttleChangeSpeed * dt);
    EnginePower = Throttle * maxEnginePower;

    Vector3 velocity = body->velocity();
    ForwardSpeed = std::max(0.0f, Vector3::Dot(velocity, forward));
    const float speed = velocity.magnitude();

    float aeroFactor = 0.0f;
    // Guards the division by speed below; at rest aeroFactor stays 0, so no steering torque acts.
    if (speed > 1e-3f) {
        // Squaring makes control fall off quickly with misalignment: 60 degrees off the nose
        // leaves a quarter.
        const float c = Vector3::Dot(forward, velocity * (1.0f / speed));
        aeroFactor = c * c;
        const Vector3 aligned = forward * ForwardSpeed;
        // The target keeps just the part of the motion along the nose, so sideways drift is bled
        // off rather than turned into forward speed.
        velocity = Vector3::Lerp(velocity, aligned, aeroFactor * ForwardSpeed * aerodynamicEffect * dt);
        body->setVelocity(velocity);

        // Uses the speed from before the realignment: 50 m/s gives 0.004 x 2500 = 10 m/s², or 30
        // with the air brakes out.
        const float drag = dragIncreaseFactor * speed * speed * (AirBrakes ? airBrakesEffect : 1.0f);
        body->AddForce(velocity.normalized() * -drag, ForceMode::Acceleration);

        const Vector3 liftDir = Vector3::Cross(velocity.normalized(), right).normalized();
        // The reversed bounds make this 1 at rest and 0 at zeroLiftSpeed; 150 of 300 m/s gives
        // 0.5.
        const float zeroLift = Mathf::InverseLerp(zeroLiftSpeed, 0.0f, ForwardSpeed);
        body->AddForce(liftDir * (ForwardSpeed * ForwardSpeed * lift * zeroLift * aeroFactor),
                       ForceMode::Acceleration);
    }
    // Kept outside the speed check so that thrust can move an aeroplane standing still. It is a
    // force, so a heavier body gains speed more slowly.
    body->AddForce(forward * EnginePower, ForceMode::Force);

    const Vector3 turn = right * (PitchInput * pitchEffect) + up * (YawInput * yawEffect) +
                         forward * (-RollInput * rollEffect);
    // Damping isn't scaled by speed, so it also stops a spin at rest. Full pitch at 50 m/s, well
    // aligned, gives 0.04 x 50 = 2 rad/s², which the default damping balances at 1 rad/s.
    body->AddTorque(turn * (ForwardSpeed * aeroFactor) - body->angularVelocity() * angularDamping,
                    ForceMode::Acceleration);
}

void AeroplaneController::Reflect(engine::TypeBuilder<AeroplaneController>& t) {
    using A = AeroplaneController;
    t.Field("maxEnginePower", &A::maxEnginePower)
        .Field("lift", &A::lift)
        .Field("zeroLiftSpeed", &A::zeroLiftSpeed)
        .Field("rollEffect", &A::rollEffect)
        .Field("pitchEffect", &A::pitchEffect)
        .Field("yawEffect", &A::yawEffect)
        .Field("bankedTurnEffect", &A::bankedTurnEffect)
        .Field("aerodynamicEffect", &A::aerodynamicEffect)
        .Field("autoRollLevel", &A::autoRollLevel)
        .Field("autoPitchLevel", &A::autoPitchLevel)
        .Field("airBrakesEffect", &A::airBrakesEffect)
        .Field("throttleChangeSpeed", &A::throttleChangeSpeed)
        .Field("dragIncreaseFactor", &A::dragIncreaseFactor)
        .Field("angularDamping", &A::angularDamping);
}

// A null from BeginModule ends the call before anything is registered. Later calls use r because
// registry itself may be null.
void RegisterAeroplaneTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterAeroplaneTypes);
    if (!r) return;
    engine::RegisterPhysicsTypes(r);
    engine::RegisterAudioTypes(r);
    r->Register<AeroplaneController>("Aeroplane.AeroplaneController");
    r->Register<AeroplaneUserControl2Axis>("Aeroplane.AeroplaneUserControl2Axis");
    r->Register<AeroplaneAudio>("Aeroplane.AeroplaneAudio");
}

}  // namespace Aeroplane
