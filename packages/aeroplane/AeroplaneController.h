#pragma once
// The sample aeroplane controller: flies the Rigidbody it sits on (or above) from four inputs
// handed to Move once per physics step by a user control.
//
// Move(roll, pitch, yaw, throttle, airBrakes), inputs clamped to -1..1 (throttle: change rate):
//   1. Attitude: PitchAngle (rad, nose up positive) and RollAngle (rad, right wing down
//      positive) against the horizon. With no roll input the wings level themselves by
//      autoRollLevel, with no pitch input the nose by autoPitchLevel; a bank turns the nose
//      (yaw += sin(RollAngle) x bankedTurnEffect).
//   2. Throttle moves by throttle x throttleChangeSpeed per second within 0..1; the thrust along
//      the nose is Throttle x maxEnginePower (N).
//   3. Drag: an extra deceleration of dragIncreaseFactor x speed² against the motion, times
//      airBrakesEffect while the air brakes are out.
//   4. Aerodynamics: the more the motion lines up with the nose (aeroFactor, the squared cosine
//      between them) the faster it turns onto the nose, by aerodynamicEffect x forward speed per
//      second; lift (m/s², across the motion and the wings) is lift x forward speed² x
//      aeroFactor, fading to 0 at zeroLiftSpeed.
//   5. Turning: angular accelerations of pitchEffect, yawEffect and rollEffect (rad/s² per unit
//      of input and per m/s of forward speed, times aeroFactor) about the wings, the up axis and
//      the nose (positive pitch lowers the nose, positive roll lowers the right wing), against a
//      rotation damping of angularDamping per second.
// A disabled controller, or one on an inactive object, ignores Move: the body then moves under
// whatever else pushes it (its wheels, gravity). No Rigidbody: Move does nothing.
//
// Scene fields: maxEnginePower, lift, zeroLiftSpeed, rollEffect, pitchEffect, yawEffect,
// bankedTurnEffect, aerodynamicEffect, autoRollLevel, autoPitchLevel, airBrakesEffect,
// throttleChangeSpeed, dragIncreaseFactor, angularDamping.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace Aeroplane {

class AeroplaneController : public engine::Behaviour {
public:
    float maxEnginePower = 15000.0f;    ///< N of thrust at full throttle
    float lift = 0.0005f;               ///< m/s² of lift per (m/s)² of forward speed
    float zeroLiftSpeed = 300.0f;       ///< m/s at which lift has faded to 0
    float rollEffect = 0.05f;           ///< rad/s² per input per m/s
    float pitchEffect = 0.04f;          ///< rad/s² per input per m/s
    float yawEffect = 0.04f;            ///< rad/s² per input per m/s
    float bankedTurnEffect = 1.0f;      ///< yaw input per unit of sin(roll angle)
    float aerodynamicEffect = 0.02f;    ///< 1/m: how fast the motion turns onto the nose
    float autoRollLevel = 0.5f;         ///< roll input per rad of bank while roll is let go
    float autoPitchLevel = 0.5f;        ///< pitch input per rad of nose angle while pitch is let go
    float airBrakesEffect = 3.0f;       ///< drag factor with the air brakes out
    float throttleChangeSpeed = 0.5f;   ///< throttle change per second at full input
    float dragIncreaseFactor = 0.004f;  ///< 1/m: deceleration per (m/s)²
    float angularDamping = 2.0f;        ///< 1/s rotation damping of the flight model

    // Read-outs of the last Move.
    float Throttle = 0.0f;  ///< 0..1
    bool AirBrakes = false;
    float ForwardSpeed = 0.0f;  ///< m/s along the nose, never negative
    float EnginePower = 0.0f;   ///< N
    float RollAngle = 0.0f;     ///< rad
    float PitchAngle = 0.0f;    ///< rad
    float RollInput = 0.0f;
    float PitchInput = 0.0f;
    float YawInput = 0.0f;
    float ThrottleInput = 0.0f;

    void Awake() override;
    void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);

    static void Reflect(engine::TypeBuilder<AeroplaneController>& t);

private:
    engine::Ref<engine::Rigidbody> body_;
};

/// Registers "Aeroplane.AeroplaneController", "Aeroplane.AeroplaneUserControl2Axis" and
/// "Aeroplane.AeroplaneAudio", the physics and audio types first. Null `registry`:
/// engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterAeroplaneTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace Aeroplane
