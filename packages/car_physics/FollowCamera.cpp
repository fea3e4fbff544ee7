/*
 * Eases a camera toward a point behind and above its target and turns it to face the target. It
 * runs in LateUpdate, after the frame's Update calls, so it follows where the target ended up.
 */
#include "packages/car_physics/FollowCamera.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace CarPhysics {

using engine::Vector3;

engine::Vector3 FollowCamera::GoalPosition() const {
    const engine::Transform* t = target.get();
    if (!t) return transform()->position();
    // Behind along the heading in the ground plane, so that a car on its nose does not swing the
    // camera under the road.
    Vector3 back = -t->forward();
    // Normalising after the flattening keeps the full distance on a slope; otherwise the camera
    // would creep closer as the car pitches.
    back.y = 0.0f;
    back = back.normalized();
    return t->position() + back * distance + Vector3::up() * height;
}

void FollowCamera::LateUpdate() {
    const engine::Transform* t = target.get();
    if (!t) return;
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    // With damping 5 and a 0.02 s frame, the camera covers a tenth of the remaining gap.
    self->setPosition(Vector3::Lerp(self->position(), GoalPosition(), positionDamping * dt));
    // Measured from the position just set, so the aim matches this frame's move.
    const Vector3 look = t->position() + Vector3::up() * lookAtHeight - self->position();
    // A camera sitting on the look point has no direction to face, so it keeps its rotation.
    if (look.sqrMagnitude() > 1e-8f) {
        const engine::Quaternion goal = engine::Quaternion::LookRotation(look);
        self->setRotation(engine::Quaternion::Slerp(self->rotation(), goal, rotationDamping * dt));
    }
}

void FollowCamera::Reflect(engine::TypeBuilder<FollowCamera>& t) {
    using F = FollowCamera;
    t.Field("target", &F::target)
        .Field("distance", &F::distance)
        .Field("height", &F::height)
        .Field("lookAtHeight", &F::lookAtHeight)
        .Field("positionDamping", &F::positionDamping)
        .Field("rotationDamping", &F::rotationDamping);
}

}  // namespace CarPhysics
