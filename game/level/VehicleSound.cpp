/*
 * Enables or disables one vehicle's car controller, then sets the volume of audio sources found
 * across the scene, not just the vehicle's own.
 */
#include "game/level/VehicleSound.h"

#include "engine/audio/AudioSource.h"
#include "game/level/LevelTags.h"
#include "packages/car_physics/CarController.h"

namespace game {

void SwitchVehicleSound(engine::GameObject& vehicle, bool on) {
    if (auto* controller = vehicle.GetComponent<CarPhysics::CarController>()) controller->setEnabled(on);
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>()) {
        // Matched by object name, not by tag, so renaming that object would expose its volume to
        // this switch.
        if (source->gameObject()->name() == LevelTag::MainSound) continue;
        source->setVolume(on ? 1.0f : 0.0f);
    }
}

}  // namespace game
