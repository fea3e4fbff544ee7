#pragma once
// Restarts the particle system on its object (and plays its audio source, when there is one)
// `delay` seconds of game time after start and then every `interval` seconds; with interval 0
// every frame. Mended: with no particle system only the sound plays.
//
// Scene fields: delay, interval.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
}  // namespace engine

namespace game {

/// Stop and play again the particle system on `go`, and play its audio source; each when present.
void RestartParticlesAndSound(engine::GameObject& go);

class TriggerParticlesTimer : public engine::Behaviour {
public:
    float delay = 0.0f;
    float interval = 0.0f;

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<TriggerParticlesTimer>& t);

private:
    float timer_ = 0.0f;
};

}  // namespace game
