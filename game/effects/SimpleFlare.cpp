/*
 * Turns and scales a flare by its distance to the camera, while a separate routine hides it when
 * something blocks the view. Start caches the camera, renderer and base scale that Update and
 * OcclusionCheck rely on.
 */
#include "game/effects/SimpleFlare.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Vector3;

// XY selects both axes; an axis not chosen keeps its base scale, as z does. With base 2, m 3 and d
// 50, Positive gives 3 * (2 * 50 / 100) = 3 and Negative gives 2 + 0.5 * 3 = 3.5.
Vector3 SimpleFlare::ScaleAt(FlareType type, FlareAxis axis, float m, const Vector3& b, float d) {
    const bool x = axis != FlareAxis::Y, y = axis != FlareAxis::X;
    if (type == FlareType::Positive)
        return Vector3(x ? m * (b.x * d / 100.0f) : b.x, y ? m * (b.y * d / 100.0f) : b.y, b.z);
    return Vector3(x ? b.x + d / 100.0f * m : b.x, y ? b.y + d / 100.0f * m : b.y, b.z);
}

void SimpleFlare::Start() {
    flareRenderer_ = gameObject()->GetComponent<engine::MeshRenderer>();
    // The routine waits one interval before its first check, so starting it ahead of the camera
    // lookup below does no harm.
    if (Raycast) StartRoutine(OcclusionCheck());
    flareObject_ = gameObject();
    baseScale_ = transform()->localScale();
    if (engine::Camera* main = engine::Camera::main()) cameraTransform_ = main->transform();
    scaleMultiplies_ = flareType == FlareType::Positive;
}

void SimpleFlare::Update() {
    engine::Transform* camera = cameraTransform_.get();
    if (!camera) return;
    cameraDistance_ = Vector3::Distance(transform()->position(), camera->position());
    inRange_ = cameraDistance_ <= distance;
    engine::Transform* flare = flareObject_ ? flareObject_->transform() : transform();
    // Turning depends on visibility alone, scaling on range alone.
    if (isVisible_) flare->LookAt(camera->position());
    if (!inRange_) return;
    // Computed from the stored base scale, so the growth does not compound from frame to frame.
    flare->setLocalScale(ScaleAt(flareType, axis, multiplier, baseScale_, cameraDistance_));
}

engine::Routine SimpleFlare::OcclusionCheck() {
    co_await engine::WaitForSeconds{updateInterval};
    for (;;) {
        if (engine::Transform* camera = cameraTransform_.get()) {
            const bool blocked = engine::Physics::Linecast(transform()->position(), camera->position(), -1);
            if (engine::MeshRenderer* r = flareRenderer_.get()) r->setEnabled(!blocked);
        }
        // Outside the camera test, so each pass waits even without a camera.
        co_await engine::WaitForSeconds{updateInterval};
    }
}

void SimpleFlare::Reflect(engine::TypeBuilder<SimpleFlare>& t) {
    t.Field("flareType", &SimpleFlare::flareType)
        .Field("axis", &SimpleFlare::axis)
        .Field("multiplier", &SimpleFlare::multiplier)
        .Field("distance", &SimpleFlare::distance)
        .Field("updateInterval", &SimpleFlare::updateInterval)
        .Field("Raycast", &SimpleFlare::Raycast);
}

}  // namespace game
