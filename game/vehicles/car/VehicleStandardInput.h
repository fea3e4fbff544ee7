#pragma once
// The player's driving input: once per physics step it reads steering, the pedals and the
// handbrake from named axes and writes the four inputs of a VehicleController; a reset asked for
// by the reset key or by ResetCar() is carried out in the next physics step.
//
// Sources: steering, handbrake and the combined pedal axis (SingleAxis) come from the on-screen
// input layer (which falls back to the engine axis of the same name when no on-screen control
// drives it); the separate throttle and brake axes (SeparateAxes), the Control keys and the reset
// key come from the engine's input directly.
//
// Pedals, continuousForwardAndReverse on (v = target speed, m/s, forward positive):
//   v > 0.1                    throttle = forward, brake = back   (the back pedal brakes)
//   else back > 0.1            throttle = -back,   brake = 0      (the back pedal reverses)
//   else forward > 0.1, v < -0.1  throttle = 0,    brake = forward (rolling back: forward brakes)
//   else forward > 0.1         throttle = forward, brake = 0
//   else                       throttle = 0,       brake = 0
// All comparisons are strict: 0.1 m/s counts as standing and -0.1 m/s not as rolling back, and
// pedal amounts of 0.1 or less are ignored only at those speeds.
// Off: with a Control key held the back pedal reverses (throttle = -back), otherwise
// throttle = forward and brake = back.
//
// Traps:
// - A pending reset waits while target is null and is carried out once a controller is set;
//   the reset key itself is ignored while target is null.
// - Any number of requests before one physics step give one reset.
// - Runs before the controller's own physics step (execution order -10), so each step drives
//   with the inputs read in that step.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "game/vehicles/car/VehicleController.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace Kelmar {

class VehicleStandardInput : public engine::Behaviour {
public:
    enum class ThrottleAndBrakeInputMode : int { SingleAxis = 0, SeparateAxes = 1 };

    /// Receives the inputs; may be null. When null at enable time it becomes the controller on
    /// this object, if any. Anyone may point it elsewhere at any time.
    engine::Ref<VehicleController> target;
    bool continuousForwardAndReverse = true;  ///< one pedal axis drives, brakes and reverses by speed
    /// Where the pedals are read; any value other than SeparateAxes reads as SingleAxis.
    ThrottleAndBrakeInputMode throttleAndBrakeInput = ThrottleAndBrakeInputMode::SingleAxis;
    std::string steerAxis = "Horizontal";                       ///< on-screen layer, -1..1
    std::string throttleAndBrakeAxis = "Vertical";              ///< on-screen layer, -1..1 (SingleAxis)
    std::string throttleAxis = "Fire2";                         ///< engine axis, 0..1 (SeparateAxes)
    std::string brakeAxis = "Fire3";                            ///< engine axis, 0..1 (SeparateAxes)
    std::string handbrakeAxis = "Jump";                         ///< on-screen layer, 0..1
    engine::KeyCode resetVehicleKey = engine::KeyCode::Return;  ///< scene value: the key's integer code

    /// Asks for a reset at the next physics step that has a target (scene buttons call it).
    void ResetCar() { resetRequested_ = true; }
    /// A reset is waiting for the next physics step.
    bool resetRequested() const { return resetRequested_; }

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<VehicleStandardInput>& t);

private:
    bool resetRequested_ = false;
};

/// Registers "VehicleStandardInput" for scene files, the car types (CarTypes.h) first.
/// Null `registry`: engine::TypeRegistry::Get(). Harmless again
/// (TypeRegistry.h: modules).
void RegisterVehicleInputTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace Kelmar
