/*
 * Counts a timer down by each frame's time and, at zero or below, restarts the object's effects
 * through a helper that the touch trigger shares.
 */
#include "game/effects/TriggerParticlesTimer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void RestartParticlesAndSound(engine::GameObject& go) {
    if (engine::ParticleSystem* p = go.GetComponent<engine::ParticleSystem>()) {
        p->Stop();
        p->Play();
    }
    if (engine::AudioSource* a = go.GetComponent<engine::AudioSource>()) a->Play();
}

void TriggerParticlesTimer::Start() { timer_ = delay; }

void TriggerParticlesTimer::Update() {
    timer_ -= engine::Time::deltaTime();
    if (timer_ > 0.0f) return;
    RestartParticlesAndSound(*gameObject());
    // Set, not added: time past zero is dropped, so at interval 1 a frame ending at -0.02 still
    // waits a full second.
    timer_ = interval;
}

void TriggerParticlesTimer::Reflect(engine::TypeBuilder<TriggerParticlesTimer>& t) {
    t.Field("delay", &TriggerParticlesTimer::delay).Field("interval", &TriggerParticlesTimer::interval);
}

}  // namespace game
