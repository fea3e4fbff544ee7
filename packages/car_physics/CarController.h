#pragma once
// The car-physics package's car controller, as far as the game reaches into it: the enabled flag
// (the level's vehicle sound switch and the flying mode turn it off and on) and the inputs that the
// package's mobile controls write into the active vehicle. Turning those inputs into wheel torques
// belongs to the package's drive model, which this stand-in does not carry yet: here the inputs are
// plain values that writers set and readers see unchanged.
//
// Scene fields: gasInput, brakeInput, steerInput, handbrakeInput, boostInput, canControl,
// externallyControlled, useNOS. Registered as "CarPhysics.CarController" (the sample scripts
// have a car controller of their own).
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace CarPhysics {

class CarController : public engine::Behaviour {
public:
    float gasInput = 0.0f;              ///< 0..1 (writers may exceed it; nothing clamps here)
    float brakeInput = 0.0f;            ///< 0..1
    float steerInput = 0.0f;            ///< -1 full left .. +1 full right
    float handbrakeInput = 0.0f;        ///< 0..1
    float boostInput = 0.0f;            ///< 0..1
    bool canControl = true;             ///< the player may drive this vehicle
    bool externallyControlled = false;  ///< something other than the player's controls drives it
    bool useNOS = false;                ///< the vehicle has a boost (nitrous) system

    static void Reflect(engine::TypeBuilder<CarController>& t);
};

/// Registers "CarPhysics.CarController" and "CarPhysics.FollowCamera". Null `registry`:
/// engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterCarPhysicsTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace CarPhysics
