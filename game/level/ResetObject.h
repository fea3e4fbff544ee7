#pragma once
// A prop that the player's vehicle can knock over (a lamp post, a cone): 10 s of game time after
// each hit it stands again at the pose it had before the first frame.
//
// Before the first frame originalPos and originalRot take the prop's world position and rotation.
// On first contact with a collider of the object tagged "Player" (the other side's object: its
// body's object when it has one, so a car whose colliders sit on children counts), a restore
// routine begins: wait 10 s of game time, then set the position to originalPos and the rotation
// to originalRot. The body's velocity is not changed. Each hit starts its own routine, so two
// hits 4 s apart restore the prop 10 s after each.
//
// Scene fields: originalPos, originalRot (both overwritten before the first frame).
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ResetObject : public engine::Behaviour {
public:
    static constexpr float kRestoreSeconds = 10.0f;  ///< game time from a hit to the restore

    engine::Vector3 originalPos;     ///< world position at the start
    engine::Quaternion originalRot;  ///< world rotation at the start

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Waits kRestoreSeconds, then puts the prop back at its start pose.
    engine::Routine RestorePoseRoutine();

    static void Reflect(engine::TypeBuilder<ResetObject>& t);
};

}  // namespace game
