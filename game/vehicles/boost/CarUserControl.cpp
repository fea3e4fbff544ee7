/*
 * Feeds the on-screen axes to the car controller found at Awake, once per physics step.
 */
#include "game/vehicles/boost/CarUserControl.h"

#include "engine/core/TypeRegistry.h"
#include "packages/sample_input/OnScreenInput.h"

namespace KorvaStandardAssets::Vehicles::Car {

void CarUserControl::Awake() { m_Car = GetComponent<CarController>(); }

void CarUserControl::FixedUpdate() {
    const float h = SampleInput::OnScreenInput::GetAxis("Horiz");
    const float v = SampleInput::OnScreenInput::GetAxis("Vert");
    // v fills both pedals; Move's clamps use its positive half as throttle and its negative half
    // as brake.
    if (CarController* car = m_Car.get()) car->Move(h, v, v, 0.0f);
}

void CarUserControl::Reflect(engine::TypeBuilder<CarUserControl>&) {}

}  // namespace KorvaStandardAssets::Vehicles::Car
