/*
 * Records a distance in one field that both handlers write, so the latest write stands.
 */
#include "game/level/EnviroLoad.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace game {

void EnviroLoad::Start() {
    if (engine::Camera* cam = engine::Camera::main()) farClipPlane = cam->farClipPlane;
}

void EnviroLoad::OnTriggerEnter(engine::Collider* other) {
    // Nothing restores the camera's value on leaving the volume; entering again stores the same
    // 500.
    if (other && other->CompareTag("Enter")) farClipPlane = kEnteredFarClip;
}

void EnviroLoad::Reflect(engine::TypeBuilder<EnviroLoad>& t) {
    t.Field("farClipPlane", &EnviroLoad::farClipPlane);
}

}  // namespace game
