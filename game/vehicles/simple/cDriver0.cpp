/*
 * Binds the shared drive and tyre steps to the engine's callbacks.
 */
#include "game/vehicles/simple/cDriver0.h"

namespace game {

void cDriver0::Start() { SetUpBody(); }

void cDriver0::Update() { SyncWheelMeshes(); }

void cDriver0::FixedUpdate() {
    if (!canDrive) return;
    ReadAxes();
    speed = BodySpeed();
    // Must sit between ReadAxes, which overwrites the throttle, and ApplyDrive, which uses it: 450
    // N m becomes 4.5.
    if (speed > maxSpeed) throttleValue_ = throttleValue_ / 100.0f;
    ApplyDrive();
}

void cDriver0::Reflect(engine::TypeBuilder<cDriver0>& t) { ReflectShared(t); }

}  // namespace game
