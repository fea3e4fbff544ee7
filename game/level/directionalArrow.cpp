/*
 * Start resolves the links once, places the pivot and hangs the arrow under it. From then on
 * Update turns only the pivot, and the arrow follows as its child.
 */
#include "game/level/directionalArrow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/LevelTags.h"

namespace game {
namespace {

// Accepts a null parent and returns null for a missing child, so calls can be nested without a
// test between them.
engine::Transform* ChildOf(engine::Transform* parent, int index) {
    return parent && index < parent->childCount() ? parent->GetChild(index) : nullptr;
}

}  // namespace

void directionalArrow::Start() {
    const std::string who = "directionalArrow on '" + gameObject()->path() + "': ";
    engine::GameObject* level = engine::GameObject::FindWithTag(std::string(LevelTag::Level));
    // Reads from the inside out: the level's first child, then that child's third child, as
    // indices count from 0.
    target = level ? ChildOf(ChildOf(level->transform(), 0), 2) : nullptr;
    if (!target) engine::Debug::LogError(who + "no child 2 of child 0 of an object tagged \"Level\"");
    engine::GameObject* player = engine::GameObject::FindWithTag(std::string(LevelTag::Player));
    center = player ? player->transform() : nullptr;
    if (!center) engine::Debug::LogError(who + "no object tagged \"Player\"");
    if (!pivot) engine::Debug::LogError(who + "no pivot is set");
    // Placed after the three checks so that one start reports every missing link, not just the
    // first.
    if (!pivot || !target || !center) return;

    pivot->setPosition(center->position() + Adjustment);
    pivot->LookAt(*target);
    // Comes last because the arrow keeps the world pose it has at this moment; parented earlier,
    // it would be dragged along by the placing and turning above.
    transform()->SetParent(pivot.get(), true);
}

void directionalArrow::Update() {
    // Start may have returned early with a link missing, so the links are tested again before use.
    if (pivot && target && center) pivot->LookAt(*target);
}

void directionalArrow::Reflect(engine::TypeBuilder<directionalArrow>& t) {
    using A = directionalArrow;
    t.Field("target", &A::target)
        .Field("center", &A::center)
        .Field("pivot", &A::pivot)
        .Field("Adjustment", &A::Adjustment);
}

}  // namespace game
