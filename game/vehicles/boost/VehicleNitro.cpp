/*
 * Pushes the car forward on a key, either once per press or steadily while held; both paths meet
 * in Push.
 */
#include "game/vehicles/boost/VehicleNitro.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

void VehicleNitro::OnEnable() { body = GetComponent<engine::Rigidbody>(); }

void VehicleNitro::Update() {
    // A key press lasts one frame, so it is read per frame; a physics step could miss it or see it
    // twice.
    if (mode == NitroMode::Impulse && engine::Input::GetKeyDown(key)) Push(engine::ForceMode::VelocityChange);
}

void VehicleNitro::FixedUpdate() {
    if (mode == NitroMode::Acceleration && engine::Input::GetKey(key)) Push(engine::ForceMode::Acceleration);
}

void VehicleNitro::Push(engine::ForceMode forceMode) {
    engine::Rigidbody* b = body.get();
    // Speed is tested before the push, so 49 m/s with an impulse of 10 can end at 59.
    if (b && b->velocity().magnitude() < maxVelocity) b->AddRelativeForce({0.0f, 0.0f, value}, forceMode);
}

void VehicleNitro::Reflect(engine::TypeBuilder<VehicleNitro>& t) {
    using N = VehicleNitro;
    t.Field("mode", &N::mode)
        .Field("value", &N::value)
        .Field("maxVelocity", &N::maxVelocity)
        .Field("key", &N::key);
}

}  // namespace game
