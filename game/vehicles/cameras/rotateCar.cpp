/*
 * Orbits a camera about a target by pointer drag and glides its field of view between two widths.
 * Update does all the moving: it turns pointer movement into an orbit axis, which also steers the
 * idle drift after release. Zoomcamera only picks the glide's direction, which Update then follows
 * every frame. Start must run first, since it finds the camera both of them use.
 */
#include "game/vehicles/cameras/rotateCar.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace game {

using engine::Input;

namespace {
constexpr float kDragPixels = 10.0f;   // sideways pixels before a drag orbits
constexpr float kOrbitSpeed = 150.0f;  // degrees per second while dragging
constexpr float kDriftSpeed = 5.0f;    // degrees per second when let go
constexpr float kZoomSwitch = 37.0f;   // wider than this zooms in
constexpr float kZoomedIn = 35.0f;
constexpr float kZoomedOut = 60.0f;
}  // namespace

void rotateCar::Start() {
    orbitAxis_ = {0.0f, 1.0f, 0.0f};
    ZoomIn = GetComponent<engine::Camera>();
}

void rotateCar::Zoomcamera() {
    const float f = ZoomIn->fieldOfView;
    // The threshold lies between the two goals, so a press at either end reverses the glide: at 60
    // it zooms in, at 36 out.
    zoomingIn_ = f > kZoomSwitch;
    zoomingOut_ = !(f > kZoomSwitch);
}

void rotateCar::Update() {
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    const engine::Vector3 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) lastPointer_ = pointer;
    if (Input::GetMouseButton(0)) {
        dragDelta_ = pointer - lastPointer_;
        if (dragDelta_.x > kDragPixels || dragDelta_.x < -kDragPixels) {
            orbitAxis_.y = (dragDelta_.x + dragDelta_.y) * sensitivity;
            self->RotateAround(target->transform()->position(), orbitAxis_, kOrbitSpeed * dt);
            // Moved only on an orbit step, so slow drags add up: 4 pixels a frame orbits on the
            // third frame, at 12.
            lastPointer_ = pointer;
        }
    } else {
        self->LookAt(target->transform()->position());
        self->RotateAround(target->transform()->position(), orbitAxis_, kDriftSpeed * dt);
    }

    if (zoomingIn_) ZoomIn->fieldOfView = engine::Mathf::Lerp(ZoomIn->fieldOfView, kZoomedIn, dt);
    else if (zoomingOut_) ZoomIn->fieldOfView = engine::Mathf::Lerp(ZoomIn->fieldOfView, kZoomedOut, dt);
}

void rotateCar::Reflect(engine::TypeBuilder<rotateCar>& t) {
    t.Field("sensitivity", &rotateCar::sensitivity)
        .Field("target", &rotateCar::target)
        .Field("ZoomIn", &rotateCar::ZoomIn)
        .Op("Zoomcamera", &rotateCar::Zoomcamera);
}

}  // namespace game
