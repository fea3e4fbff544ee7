/*
 * Keeps one bike of a list under control and hands that control on. Start equips the wheels and
 * then applies the scene's selection. Later changes go through SelectBike, which checks the index
 * before Apply writes it out to the bikes and the camera.
 */
#include "game/vehicles/motorbike/BikeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "packages/motorbike/SkidMarks.h"

namespace game {

void BikeManager::Start() {
    if (skidMarks) {
        for (const engine::Ref<BikeControl>& bike : bikes) {
            if (!bike) continue;
            for (const BikeControl::WheelComponent& w : bike->wheelComponents()) {
                engine::GameObject* wheel = w.collider ? w.collider->gameObject() : nullptr;
                // A wheel that already carries one keeps it, so a bike listed twice gets no
                // second.
                if (wheel && !wheel->GetComponent<Motorbike::SkidMarks>())
                    wheel->AddComponent<Motorbike::SkidMarks>();
            }
        }
    }
    Apply();
}

void BikeManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) NextBike();
}

void BikeManager::SelectBike(int index) {
    if (index < 0 || index >= static_cast<int>(bikes.size())) return;
    current = index;
    Apply();
}

void BikeManager::NextBike() {
    if (bikes.empty()) return;
    // Wraps at the end: with 3 bikes, 2 goes to 0.
    SelectBike((current + 1) % static_cast<int>(bikes.size()));
}

void BikeManager::Apply() {
    // Writes every linked bike, so the former one need not be remembered. A scene's current
    // outside the list switches all of them off and leaves the camera's target alone.
    for (int i = 0; i < static_cast<int>(bikes.size()); ++i)
        if (BikeControl* bike = bikes[static_cast<std::size_t>(i)].get()) bike->activeControl = i == current;
    if (BikeCamera* cam = camera.get())
        if (current >= 0 && current < static_cast<int>(bikes.size()))
            cam->target = bikes[static_cast<std::size_t>(current)];
}

void BikeManager::Reflect(engine::TypeBuilder<BikeManager>& t) {
    t.Field("bikes", &BikeManager::bikes)
        .Field("camera", &BikeManager::camera)
        .Field("current", &BikeManager::current)
        .Field("skidMarks", &BikeManager::skidMarks)
        .Op("SelectBike", &BikeManager::SelectBike)
        .Op("NextBike", &BikeManager::NextBike);
}

}  // namespace game
