#pragma once
// Keeps its object looking along (own local position - target's local position + position):
// its local rotation is set every frame. Mended: with no target it does nothing.
//
// Scene fields: target, position.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RearLookAt : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 position;
    void Update() override;
    static void Reflect(engine::TypeBuilder<RearLookAt>& t);
};

}  // namespace game
