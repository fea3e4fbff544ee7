/*
 * Start looks up the main camera's transform once and Update turns towards its current position,
 * so a camera that becomes main later is not picked up.
 */
#include "game/effects/FlareLookAt.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace game {

void FlareLookAt::Start() {
    if (engine::Camera* main = engine::Camera::main()) cameraTransform_ = main->transform();
}

void FlareLookAt::Update() {
    if (isVisible_ && cameraTransform_) transform()->LookAt(cameraTransform_->position());
}

void FlareLookAt::Reflect(engine::TypeBuilder<FlareLookAt>&) {}

}  // namespace game
