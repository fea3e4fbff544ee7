#pragma once
// An idle sway: every frame the heading turns by sin(real time since start) x rotate_amount
// degrees, so it swings with a period of 2 pi seconds and a width that grows with the frame rate.
//
// Scene fields: rotate_amount.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class scr_camera : public engine::Behaviour {
public:
    float rotate_amount = 0.0f;  ///< degrees per frame at the swing's peak

    void Update() override;

    static void Reflect(engine::TypeBuilder<scr_camera>& t);
};

}  // namespace game
