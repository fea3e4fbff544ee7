/*
 * Turns axes and keys into the four inputs of a car, split between two clocks. Update runs once
 * per frame and only records a press of the reset key. FixedUpdate runs once per physics step: it
 * samples the axes, chooses throttle and brake, writes the inputs and then serves the recorded
 * reset. The flag resetRequested_ links the two and is also set by ResetCar().
 */
#include "game/vehicles/car/VehicleStandardInput.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/car/CarTypes.h"
#include "packages/sample_input/OnScreenInput.h"

namespace Kelmar {

using engine::Input;
using engine::KeyCode;
using engine::Mathf;
using SampleInput::OnScreenInput;

void VehicleStandardInput::OnEnable() {
    if (!target) target = GetComponent<VehicleController>();
}

void VehicleStandardInput::Update() {
    // A key press is reported for one frame only, and a frame may hold no physics step, so the
    // press is stored until FixedUpdate picks it up.
    if (target && Input::GetKeyDown(resetVehicleKey)) resetRequested_ = true;
}

void VehicleStandardInput::FixedUpdate() {
    VehicleController* car = target.get();
    if (!car) return;

    const float steer = Mathf::Clamp(OnScreenInput::GetAxis(steerAxis), -1.0f, 1.0f);
    const float handbrake = Mathf::Clamp01(OnScreenInput::GetAxis(handbrakeAxis));

    float forward = 0.0f;
    float back = 0.0f;
    if (throttleAndBrakeInput == ThrottleAndBrakeInputMode::SeparateAxes) {
        forward = Mathf::Clamp01(Input::GetAxis(throttleAxis));
        back = Mathf::Clamp01(Input::GetAxis(brakeAxis));
    } else {
        forward = Mathf::Clamp01(OnScreenInput::GetAxis(throttleAndBrakeAxis));
        // The lower half of the same axis, negated: a reading of -0.6 gives forward 0 and back
        // 0.6, so at most one of the two is nonzero in this mode.
        back = Mathf::Clamp01(-OnScreenInput::GetAxis(throttleAndBrakeAxis));
    }

    float throttle = 0.0f;
    float brake = 0.0f;
    if (!continuousForwardAndReverse) {
        if (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl)) {
            // Brake stays 0 here and the forward pedal has no effect.
            throttle = -back;
        } else {
            throttle = forward;
            brake = back;
        }
    } else if (car->speed() > 0.1f) {
        throttle = forward;
        brake = back;
    } else if (back > 0.1f) {
        throttle = -back;
    } else if (forward > 0.1f) {
        if (car->speed() < -0.1f) brake = forward;
        else throttle = forward;
    }

    // Written even when zero, so a released pedal clears the value of the step before.
    car->steerInput = steer;
    car->throttleInput = throttle;
    car->brakeInput = brake;
    car->handbrakeInput = handbrake;

    if (resetRequested_) {
        car->ResetVehicle();
        resetRequested_ = false;
    }
}

void VehicleStandardInput::Reflect(engine::TypeBuilder<VehicleStandardInput>& t) {
    using V = VehicleStandardInput;
    t.Field("target", &V::target)
        .Field("continuousForwardAndReverse", &V::continuousForwardAndReverse)
        .Field("throttleAndBrakeInput", &V::throttleAndBrakeInput)
        .Field("steerAxis", &V::steerAxis)
        .Field("throttleAndBrakeAxis", &V::throttleAndBrakeAxis)
        .Field("throttleAxis", &V::throttleAxis)
        .Field("brakeAxis", &V::brakeAxis)
        .Field("handbrakeAxis", &V::handbrakeAxis)
        .Field("resetVehicleKey", &V::resetVehicleKey)
        .Op("ResetCar", &V::ResetCar)
        .ExecutionOrder(-10);
}

void RegisterVehicleInputTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterVehicleInputTypes);
    if (!r) return;
    RegisterCarTypes(r);
    r->Register<VehicleStandardInput>("VehicleStandardInput");
}

}  // namespace Kelmar
