#pragma once
// The car-physics package's follow camera: after all frame work it glides toward a point behind
// and above its target and looks at the target. While disabled the camera stays exactly where it
// is (the water respawn holds it that way during a splash).
//
// Glide: each frame the position moves toward the goal by the share positionDamping x frame time
// (clamped to 1), the rotation likewise by rotationDamping, so the glide depends on the frame
// rate; a paused game (frame time 0) holds the camera. A damping of 0 freezes that part.
//
// Scene fields: target, distance, height, lookAtHeight, positionDamping, rotationDamping.
// Registered as "CarPhysics.FollowCamera".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CarPhysics {

class FollowCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;  ///< the followed vehicle; null: the camera stays put
    float distance = 6.0f;                  ///< m behind the target, along its horizontal heading
    float height = 2.5f;                    ///< m above the target
    float lookAtHeight = 1.0f;              ///< m above the target's origin where the camera looks
    float positionDamping = 5.0f;           ///< 1/s
    float rotationDamping = 5.0f;           ///< 1/s

    /// Where the camera goes when it has caught up (world), or its own position without a target.
    engine::Vector3 GoalPosition() const;

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<FollowCamera>& t);
};

}  // namespace CarPhysics
