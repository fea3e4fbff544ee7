/*
 * Compares the animator's bool with a step counter each frame and moves the wings one step toward
 * the wanted state.
 */
#include "game/vehicles/flying/WingsAnimation.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void WingsAnimation::Update() {
    const engine::Animator* a = animator.get();
    wings* w = wingMesh.get();
    if (!a || !w) return;
    const bool open = a->GetBool("isFlyMode");
    // The counter keeps closes equal to opens: with steps 2, a third open frame calls nothing.
    if (open && opened_ < steps) {
        w->Wingsopen();
        ++opened_;
    } else if (!open && opened_ > 0) {
        w->Wingsclose();
        --opened_;
    }
}

void WingsAnimation::Reflect(engine::TypeBuilder<WingsAnimation>& t) {
    t.Field("animator", &WingsAnimation::animator)
        .Field("wingMesh", &WingsAnimation::wingMesh)
        .Field("steps", &WingsAnimation::steps);
}

}  // namespace game
