/*
 * Sways the object's heading with a sine of the real-time clock, reading pitch and roll back and
 * writing them unchanged; the step is not scaled by frame time.
 */
#include "game/vehicles/cameras/scr_camera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void scr_camera::Update() {
    const auto t = static_cast<float>(engine::Time::realtimeSinceStartup());
    const engine::Vector3 e = transform()->eulerAngles();
    transform()->setEulerAngles({e.x, e.y + std::sin(t) * rotate_amount, e.z});
}

void scr_camera::Reflect(engine::TypeBuilder<scr_camera>& t) {
    t.Field("rotate_amount", &scr_camera::rotate_amount);
}

}  // namespace game
