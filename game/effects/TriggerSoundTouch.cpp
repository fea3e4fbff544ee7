/*
 * Looks the audio source up on each "OnMouseDown" rather than keeping it, so one added or removed
 * later is noticed at the next touch.
 */
#include "game/effects/TriggerSoundTouch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void TriggerSoundTouch::OnMouseDown() {
    if (engine::AudioSource* a = gameObject()->GetComponent<engine::AudioSource>()) a->Play();
}

void TriggerSoundTouch::Reflect(engine::TypeBuilder<TriggerSoundTouch>& t) {
    t.Op("OnMouseDown", &TriggerSoundTouch::OnMouseDown);
}

}  // namespace game
