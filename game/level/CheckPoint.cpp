#include "game/level/CheckPoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void CheckPoint::OnTriggerEnter(engine::Collider* other) {
    if (other->gameObject()->tag != kPassengerTag) return;
    // Two colliders of the vehicle may enter in the same step: the first one counts.
    if (gameObject()->isDestroyPending()) return;
    if (engine::Transform* point = SpawnPoint.get()) {
        point->setPosition(transform()->position());
        point->setRotation(transform()->rotation());
    } else {
        engine::Debug::LogError("CheckPoint on '" + gameObject()->path() +
                                "' has no SpawnPoint: the continue point stays where it was");
    }
    engine::Object::Destroy(gameObject());
}

void CheckPoint::Reflect(engine::TypeBuilder<CheckPoint>& t) {
    t.Field("SpawnPoint", &CheckPoint::SpawnPoint);
}

}  // namespace game
