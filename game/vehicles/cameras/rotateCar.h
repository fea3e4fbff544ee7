#pragma once
// The showroom camera. With the pointer (mouse button 0, which a touch also drives) held, a
// sideways drag of more than 10 pixels since the last orbit step orbits the camera about
// `target` by 150 degrees per second, about world up signed by (drag x + drag y) x sensitivity;
// smaller moves only add up. Released, the camera looks at the car and drifts about it by 5
// degrees per second in the last drag's direction (+y before any drag).
//
// Zoomcamera (a button): wider than 37 degrees glides the field of view toward 35, otherwise
// toward 60, by lerp(fov, goal, frame time) each frame; the glide never ends by itself.
//
// Scene fields: sensitivity, target, ZoomIn (replaced by the camera on this object).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace game {

class rotateCar : public engine::Behaviour {
public:
    float sensitivity = 0.0f;  ///< drag pixels to orbit axis
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Camera> ZoomIn;  ///< the camera on this object, found before the first frame

    void Start() override;
    void Update() override;
    void Zoomcamera();

    const engine::Vector3& orbitAxis() const { return orbitAxis_; }
    bool zoomingIn() const { return zoomingIn_; }
    bool zoomingOut() const { return zoomingOut_; }

    static void Reflect(engine::TypeBuilder<rotateCar>& t);

private:
    engine::Vector3 lastPointer_;
    engine::Vector3 dragDelta_;
    engine::Vector3 orbitAxis_{0.0f, 1.0f, 0.0f};
    bool zoomingIn_ = false;
    bool zoomingOut_ = false;
};

}  // namespace game
