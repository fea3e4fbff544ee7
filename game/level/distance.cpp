/*
 * Measures the distance to a remembered object and searches by tag only when there is none or it
 * has become inactive, so a replacement is picked up while the level runs.
 */
#include "game/level/distance.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/LevelTags.h"

namespace game {

void distance::Update() {
    engine::GameObject* target = target_.get();
    if (!target || !target->activeInHierarchy()) {
        target = engine::GameObject::FindWithTag(std::string(LevelTag::Exploding));
        // Stored even when the search finds nothing, which drops the inactive object and makes the
        // next frame search again.
        target_ = target;
    }
    if (!target) {
        if (!warned_) {
            engine::Debug::LogWarning(
                "distance on '" + gameObject()->path() +
                "': no active object tagged \"Exploding\"; distanceCar keeps its value");
            // Never cleared, so losing the object again later logs nothing more.
            warned_ = true;
        }
        return;
    }
    distanceCar = engine::Vector3::Distance(transform()->position(), target->transform()->position());
}

void distance::Reflect(engine::TypeBuilder<distance>& t) { t.Field("distanceCar", &distance::distanceCar); }

}  // namespace game
