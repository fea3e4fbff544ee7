#pragma once
// On "OnMouseDown": plays the audio source on its object, when there is one.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TriggerSoundTouch : public engine::Behaviour {
public:
    void OnMouseDown();
    static void Reflect(engine::TypeBuilder<TriggerSoundTouch>& t);
};

}  // namespace game
