#pragma once
// On "OnMouseDown" (a click or the touch bridge): restarts the particle system on its object and
// plays its audio source, each when present.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TriggerParticlesTouch : public engine::Behaviour {
public:
    void OnMouseDown();
    static void Reflect(engine::TypeBuilder<TriggerParticlesTouch>& t);
};

}  // namespace game
