#pragma once
// The vehicle sound switch shared by the mission controller and the odometer (both offer it as
// their operation SoundManager, with the same steps).
#include "engine/core/GameObject.h"

namespace game {

/// Switches `vehicle`'s sound and drive on or off:
///  1. the car-physics package's car controller on `vehicle`, when it has one, is enabled
///     exactly when `on` (no controller: this step does nothing);
///  2. every audio source on an object active in the hierarchy, except those on objects named
///     "MainSound" (the menu music), gets volume 1 when `on`, else 0, whatever it was before.
///     Sources on inactive objects keep their volume; disabled sources on active objects are set.
void SwitchVehicleSound(engine::GameObject& vehicle, bool on);

}  // namespace game
