/*
 * Polls eight keys each frame and applies a separate step for each one held, scaled by frame time
 * so the pace does not depend on the frame rate. Steps add up: W with S cancels out, and W with D
 * moves diagonally at about 1.41 times `speed`.
 */
#include "game/vehicles/cameras/TempCameraMove.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::Space;
using engine::Vector3;

void TempCameraMove::Update() {
    const float d = engine::Time::deltaTime();
    engine::Transform* t = transform();
    if (Input::GetKey(KeyCode::W)) t->Translate(Vector3{0.0f, 0.0f, 1.0f} * speed * d, Space::Self);
    if (Input::GetKey(KeyCode::S)) t->Translate(Vector3{0.0f, 0.0f, -1.0f} * speed * d, Space::Self);
    if (Input::GetKey(KeyCode::A)) t->Translate(Vector3{-1.0f, 0.0f, 0.0f} * speed * d, Space::Self);
    if (Input::GetKey(KeyCode::D)) t->Translate(Vector3{1.0f, 0.0f, 0.0f} * speed * d, Space::Self);
    if (Input::GetKey(KeyCode::UpArrow)) t->Rotate(Vector3{-1.0f, 0.0f, 0.0f} * rotateSpeed * d, Space::Self);
    if (Input::GetKey(KeyCode::DownArrow))
        t->Rotate(Vector3{1.0f, 0.0f, 0.0f} * rotateSpeed * d, Space::Self);
    // Turning about world up keeps the horizon level; turning a pitched camera about its own up
    // axis would tilt it sideways.
    if (Input::GetKey(KeyCode::LeftArrow))
        t->Rotate(Vector3{0.0f, -1.0f, 0.0f} * rotateSpeed * d, Space::World);
    if (Input::GetKey(KeyCode::RightArrow))
        t->Rotate(Vector3{0.0f, 1.0f, 0.0f} * rotateSpeed * d, Space::World);
}

void TempCameraMove::Reflect(engine::TypeBuilder<TempCameraMove>& t) {
    t.Field("speed", &TempCameraMove::speed).Field("rotateSpeed", &TempCameraMove::rotateSpeed);
}

}  // namespace game
