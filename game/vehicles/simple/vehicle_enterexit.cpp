/*
 * Tracks whether a player is in the zone and moves it between the world and the car's seat. The
 * trigger callbacks record the player object and switch the prompt, and FixedUpdate acts on that
 * record when a key goes down. The car is reached only through SendMessage, so this code does not
 * depend on its type. `playerObject_` has to be kept during the ride, since R uses it to find the
 * deactivated player.
 */
#include "game/vehicles/simple/vehicle_enterexit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"

namespace game {

using engine::GameObject;

void vehicle_enterexit::Start() {
    // Overrides the value loaded from the scene; `controlling` is left as loaded.
    isPlayerVisible = false;
    ShowEnter(false);
}

void vehicle_enterexit::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    playerObject_ = other->gameObject();
    isPlayerVisible = true;
    ShowEnter(true);
}

void vehicle_enterexit::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    isPlayerVisible = false;
    ShowEnter(false);
    playerObject_ = nullptr;
}

void vehicle_enterexit::FixedUpdate() {
    // isPlayerVisible stays true during the ride and a seated player skips the touch test, so
    // another E seats it afresh, sends EnableDriving again and plays another sound.
    if (engine::Input::GetKeyDown(engine::KeyCode::E) && isPlayerVisible) {
        GameObject* player = playerObject_.get();
        if (!player) {
            isPlayerVisible = false;
            ShowEnter(false);
        } else if (controlling == 1 || PlayerTouchesZone(*player)) {
            player->SetActive(false);
            player->transform()->setPosition(seatPoint->position());
            player->transform()->setRotation(seatPoint->rotation());
            player->transform()->SetParent(seatPoint.get());
            controlling = 1;
            ShowEnter(false);
            car->SendMessage("EnableDriving");
            PlayRandomSound();
        }
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R) && controlling == 1) {
        if (GameObject* player = playerObject_.get()) {
            player->transform()->setPosition(exitPoint->position());
            player->transform()->setRotation(exitPoint->rotation());
            player->SetActive(true);
            player->transform()->SetParent(nullptr);
        }
        // Done even when the player object is gone, so the car still stops taking input and the
        // seat becomes free.
        controlling = 0;
        car->SendMessage("DisableDriving");
    }
}

// Once the player has an enabled collider other than a wheel, bounds alone decide; its position
// counts only when there is none. With no enabled trigger on this object the zone is empty and the
// result is false.
bool vehicle_enterexit::PlayerTouchesZone(GameObject& player) const {
    std::vector<engine::Bounds> zone;
    for (engine::Collider* c : GetComponents<engine::Collider>())
        if (c->isTrigger() && c->enabled()) zone.push_back(c->bounds());
    bool playerHasShape = false;
    for (engine::Collider* c : player.GetComponentsInChildren<engine::Collider>()) {
        if (dynamic_cast<engine::WheelCollider*>(c) || !c->enabled()) continue;
        playerHasShape = true;
        for (const engine::Bounds& b : zone)
            if (c->bounds().Intersects(b)) return true;
    }
    if (playerHasShape) return false;
    const engine::Vector3 position = player.transform()->position();
    for (const engine::Bounds& b : zone)
        if (b.Contains(position)) return true;
    return false;
}

void vehicle_enterexit::PlayRandomSound() {
    if (soundsystem.empty()) return;
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) return;
    const int count = static_cast<int>(soundsystem.size());
    // The index is used unchecked, so Range has to exclude its upper bound: three clips allow 0, 1
    // and 2.
    source->setClip(soundsystem[static_cast<std::size_t>(engine::Random::Range(0, count))]);
    source->Play();
}

void vehicle_enterexit::ShowEnter(bool on) {
    if (engine::Text* text = guiEnter.get()) text->setEnabled(on);
}

void vehicle_enterexit::Reflect(engine::TypeBuilder<vehicle_enterexit>& t) {
    using V = vehicle_enterexit;
    t.Field("car", &V::car)
        .Field("exitPoint", &V::exitPoint)
        .Field("seatPoint", &V::seatPoint)
        .Field("isPlayerVisible", &V::isPlayerVisible)
        .Field("controlling", &V::controlling)
        .Field("soundsystem", &V::soundsystem)
        .Field("guiEnter", &V::guiEnter);
}

}  // namespace game
