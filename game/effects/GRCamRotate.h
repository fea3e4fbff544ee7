#pragma once
// Turns its object about its own up axis by a fixed 0.3 degrees every frame (also while paused).
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GRCamRotate : public engine::Behaviour {
public:
    static constexpr float kDegreesPerFrame = 0.3f;
    void Update() override;
    static void Reflect(engine::TypeBuilder<GRCamRotate>& t);
};

}  // namespace game
