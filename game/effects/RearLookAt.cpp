/*
 * Faces its object away from its target, plus an offset.
 */
#include "game/effects/RearLookAt.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void RearLookAt::Update() {
    if (!target) return;
    // Own (0, 0, 5), target (0, 0, 2) and no offset give (0, 0, 3).
    const engine::Vector3 look = transform()->localPosition() - target->localPosition() + position;
    transform()->setLocalRotation(engine::Quaternion::LookRotation(look));
}

void RearLookAt::Reflect(engine::TypeBuilder<RearLookAt>& t) {
    t.Field("target", &RearLookAt::target).Field("position", &RearLookAt::position);
}

}  // namespace game
