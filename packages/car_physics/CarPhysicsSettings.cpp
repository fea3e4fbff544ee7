/*
 * Holds the choice of controls and the active player vehicle for the running world and tells
 * listeners when they change. Both setters return early on an equal value and store the new one
 * before raising the event, so handlers read the new state.
 */
#include "packages/car_physics/CarPhysicsSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "packages/car_physics/CarController.h"

namespace CarPhysics {

SceneManager* SceneManager::Get() { return engine::World::CurrentService<SceneManager>(); }

void SceneManager::SetActivePlayerVehicle(CarController* vehicle) {
    // A destroyed vehicle already reads as null, so setting null after it raises no event.
    if (activeVehicle_.get() == vehicle) return;
    activeVehicle_ = engine::Ref<CarController>(vehicle);
    activeVehicleChanged();
}

void SceneManager::SetControllerType(ControllerType type) {
    if (settings.controllerType == type) return;
    settings.controllerType = type;
    mainControllerChanged();
}

Settings* GetSettings() {
    SceneManager* m = SceneManager::Get();
    return m ? &m->settings : nullptr;
}

void SetMobileController(int value) {
    Settings* s = GetSettings();
    if (!s) return;
    if (value < 0 || value > 3) {
        engine::Debug::LogError("Mobile controller " + std::to_string(value) + " does not exist (0..3)");
        return;
    }
    // No event is raised here; code that cares about the layout has to read the setting.
    s->mobileController = value;
    engine::Debug::Log("Mobile controller set to " + std::to_string(value));
}

}  // namespace CarPhysics
