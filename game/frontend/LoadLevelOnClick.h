#pragma once
// Sends LoadLevel (receiver required: an error log when no component of the object has it) to
// its own object in every frame in which the primary mouse button goes down or a touch begins,
// once per frame; a press while loading sends it again.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LoadLevelOnClick : public engine::Behaviour {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<LoadLevelOnClick>& t);
};

}  // namespace game
