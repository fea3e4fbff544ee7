#pragma once
// Spins its object about its own up axis at `speed` degrees per second of game time.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Rotate : public engine::Behaviour {
public:
    float speed = 0.0f;
    void Update() override;
    static void Reflect(engine::TypeBuilder<Rotate>& t);
};

}  // namespace game
