#pragma once
// The wing animation of the flying car, standing in for its animation clip and that clip's
// events: when the animator's bool "isFlyMode" turns on, it calls Wingsopen on the wings, one
// call per frame for `steps` frames; when it turns off, Wingsclose the same way. A change in the
// middle of a sequence plays the new one at once from where the wings are.
//
// Scene fields: animator, wingMesh, steps.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/vehicles/flying/wings.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class WingsAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<wings> wingMesh;
    int steps = 2;  ///< wing steps of one opening or closing

    void Update() override;
    static void Reflect(engine::TypeBuilder<WingsAnimation>& t);

private:
    int opened_ = 0;  // steps taken toward open (0 closed .. steps)
};

}  // namespace game
