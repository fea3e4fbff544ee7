#pragma once
// The car-physics package's car controller: turns the inputs of the player's controls (or of
// whatever writes them) into the torques and steering of its wheel colliders.
//
// Per physics step, while enabled:
//   - Keyboard controller type, on the active player vehicle that canControl and is not
//     externallyControlled: the inputs are first read from the engine axes "Vertical" (up: gas,
//     down: brake) and "Horizontal" (steer), handbrake from the key "left shift", boost "n".
//     Other controller types leave the inputs to their writers (the mobile panel).
//   - gas (clamped to 0..1) drives the drive wheels with maxMotorTorque, times boostTorqueFactor
//     while boost is held on a vehicle with useNOS; no drive above topSpeed.
//   - brake (0..1) brakes every wheel with maxBrakeTorque while the car rolls forward faster
//     than 1 m/s or gas is held; slower, with no gas, it drives backwards instead, up to
//     maxReverseSpeed.
//   - handbrake (0..1) adds handbrakeTorque on the rear wheels.
//   - steer (clamped to -1..1) turns the front wheels by up to maxSteerAngle.
// Disabling the controller (the level's sound switch, the flying mode) takes every motor and
// brake torque off the wheels, so the body rolls or flies freely.
//
// With playerVehicle set the controller makes itself the package's active player vehicle at
// creation (CarPhysicsSettings.h) and clears that when destroyed.
//
// Scene fields: gasInput, brakeInput, steerInput, handbrakeInput, boostInput, canControl,
// externallyControlled, useNOS, playerVehicle, frontWheels, rearWheels, frontWheelDrive,
// rearWheelDrive, wheelModels, maxMotorTorque, maxBrakeTorque, handbrakeTorque, maxSteerAngle,
// boostTorqueFactor, topSpeed, maxReverseSpeed. Registered as "CarPhysics.CarController" (the
// sample scripts have a car controller of their own).
#include <functional>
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

namespace CarPhysics {

class CarController : public engine::Behaviour {
public:
    float gasInput = 0.0f;              ///< 0..1 (writers may exceed it; the drive clamps)
    float brakeInput = 0.0f;            ///< 0..1
    float steerInput = 0.0f;            ///< -1 full left .. +1 full right
    float handbrakeInput = 0.0f;        ///< 0..1
    float boostInput = 0.0f;            ///< 0..1
    bool canControl = true;             ///< the player may drive this vehicle
    bool externallyControlled = false;  ///< something other than the player's controls drives it
    bool useNOS = false;                ///< the vehicle has a boost (nitrous) system
    bool playerVehicle = true;          ///< becomes the active player vehicle at creation

    std::vector<engine::Ref<engine::WheelCollider>> frontWheels;  ///< steered
    std::vector<engine::Ref<engine::WheelCollider>> rearWheels;   ///< take the handbrake
    bool frontWheelDrive = false;
    bool rearWheelDrive = true;
    /// Drawn wheels, in the order front wheels then rear wheels; each follows its collider.
    std::vector<engine::Ref<engine::Transform>> wheelModels;

    float maxMotorTorque = 1000.0f;   ///< N m per drive wheel at full gas
    float maxBrakeTorque = 3000.0f;   ///< N m per wheel at full brake
    float handbrakeTorque = 6000.0f;  ///< N m per rear wheel at full handbrake
    float maxSteerAngle = 30.0f;      ///< degrees at full steer
    float boostTorqueFactor = 1.6f;   ///< drive torque factor while boosting
    float topSpeed = 55.0f;           ///< m/s; no drive above it
    float maxReverseSpeed = 8.0f;     ///< m/s

    /// Forward speed of the body (m/s, negative backwards); 0 without a body.
    float speed() const;
    engine::Rigidbody* body() const { return body_.get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<CarController>& t);

private:
    void ReadKeyboard();
    void ForEachWheel(const std::function<void(engine::WheelCollider&, bool front)>& fn) const;

    engine::Ref<engine::Rigidbody> body_;
};

/// Registers "CarPhysics.CarController", "CarPhysics.FollowCamera" and the on-screen controls
/// ("CarPhysics.UIButton", "CarPhysics.SteeringWheel", "CarPhysics.Joystick"), the physics and
/// UI types first. Null `registry`: engine::TypeRegistry::Get(). Harmless again
/// (TypeRegistry.h: modules).
void RegisterCarPhysicsTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace CarPhysics
