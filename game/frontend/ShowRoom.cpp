/*
 * Spins a parent object and steps through its children; keys and registered operations share Step,
 * which keeps currentIndex and the visible child matched.
 */
#include "game/frontend/ShowRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace game {

int ShowRoom::WrapIndex(int value, int min, int max) {
    // Also keeps the range above 0: a max one below min would otherwise make the remainder divide
    // by zero.
    if (max <= min) return min;
    // 64-bit so that value - min cannot overflow for any int.
    const long long range = static_cast<long long>(max) - min + 1;
    long long offset = (static_cast<long long>(value) - min) % range;
    // The remainder takes the sign of the dividend in C++. For -1 in 0..4 the range is 5 and the
    // offset -1, which becomes 4, the last index; 5 gives offset 0, the first.
    if (offset < 0) offset += range;
    return static_cast<int>(min + offset);
}

void ShowRoom::Update() {
    transform()->RotateAround(engine::Vector3::zero(), engine::Vector3::down(),
                              kDegreesPerSecond * engine::Time::deltaTime());
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) Next();
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) Previous();
}

void ShowRoom::Next() { Step(+1); }

void ShowRoom::Previous() { Step(-1); }

void ShowRoom::Step(int by) {
    engine::Transform* t = transform();
    const int count = t->childCount();
    // With no children WrapIndex would return 0, and there is no child 0 to show.
    if (count == 0) return;
    // A currentIndex set out of range in the scene has no child to hide; the step still wraps.
    if (currentIndex >= 0 && currentIndex < count) t->GetChild(currentIndex)->gameObject()->SetActive(false);
    // The old child is hidden before the new one is shown, so a lone child, being both, ends up
    // visible.
    currentIndex = WrapIndex(currentIndex + by, 0, count - 1);
    t->GetChild(currentIndex)->gameObject()->SetActive(true);
}

void ShowRoom::Reflect(engine::TypeBuilder<ShowRoom>& t) {
    t.Field("currentIndex", &ShowRoom::currentIndex)
        .Op("Next", &ShowRoom::Next)
        .Op("Previous", &ShowRoom::Previous);
}

}  // namespace game
