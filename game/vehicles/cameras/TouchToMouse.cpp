/*
 * Polls the touches each frame and passes new ones on as a message to the object under the
 * pointer, keeping no state between frames.
 */
#include "game/vehicles/cameras/TouchToMouse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace game {

void TouchToMouse::Update() {
    engine::Camera* camera = engine::Camera::main();
    const int touches = engine::Input::touchCount();
    if (!camera || touches == 0) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    for (int i = 0; i < touches; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(ray, hit)) continue;
        // Touches that are held or moving are skipped, so a long press sends one message, not one
        // per frame.
        if (engine::Input::GetTouch(i).phase != engine::TouchPhase::Began) continue;
        hit.transform->gameObject()->SendMessage("OnMouseDown", {}, false);
    }
}

}  // namespace game
