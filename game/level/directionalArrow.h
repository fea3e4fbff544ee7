#pragma once
// Points an arrow from the player's vehicle toward the level's target point.
//
// Before the first frame, in this order: target = child 2 of child 0 of the object tagged
// "Level"; center = the object tagged "Player"; pivot is placed at center's position plus
// Adjustment (world) and turned to look at target; the arrow's own transform becomes a child of
// pivot, keeping its place in the world. Every frame after that pivot turns to look at target;
// only its rotation changes (a pivot that should follow the vehicle is a child of it in the
// scene).
//
// Content faults: without a pivot, a level (or its child 0 with a child 2) or a player the arrow
// does nothing; each missing link is logged once as an error.
//
// Scene fields: target, center (both found before the first frame), pivot, Adjustment.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class directionalArrow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  ///< the point shown: the level's child 0, its child 2
    engine::Ref<engine::Transform> center;  ///< the player's vehicle
    engine::Ref<engine::Transform> pivot;   ///< turns toward target; the arrow hangs under it
    engine::Vector3 Adjustment;             ///< m, pivot's offset from the vehicle (world axes)

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<directionalArrow>& t);
};

}  // namespace game
