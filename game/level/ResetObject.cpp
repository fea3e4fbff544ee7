/*
 * Remembers a prop's pose at the start and, after a hit by the player's vehicle, puts it back once
 * a delay has passed.
 */
#include "game/level/ResetObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "game/level/LevelTags.h"

namespace game {

void ResetObject::Start() {
    originalPos = transform()->position();
    originalRot = transform()->rotation();
}

void ResetObject::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(std::string(LevelTag::Player)))
        StartRoutine(RestorePoseRoutine());
}

engine::Routine ResetObject::RestorePoseRoutine() {
    // The pose is read after this wait, not copied at the hit, so overlapping routines all restore
    // the same stored start pose.
    co_await engine::WaitForSeconds{kRestoreSeconds};
    transform()->setPosition(originalPos);
    transform()->setRotation(originalRot);
}

void ResetObject::Reflect(engine::TypeBuilder<ResetObject>& t) {
    t.Field("originalPos", &ResetObject::originalPos).Field("originalRot", &ResetObject::originalRot);
}

}  // namespace game
