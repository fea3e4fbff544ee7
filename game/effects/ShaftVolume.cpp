/*
 * Fades a material by camera distance. Start caches the camera, material and base colour; Update
 * uses them while the visibility callbacks keep canCompute on.
 */
#include "game/effects/ShaftVolume.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace game {

void ShaftVolume::Start() {
    if (engine::Camera* main = engine::Camera::main()) cameraTransform_ = main->transform();
    if (engine::Renderer* r = gameObject()->GetComponent<engine::Renderer>()) {
        shaftMaterial_ = r->material();
        // Read once, so later writes do not feed back into the base; its alpha is not used.
        baseColour_ = shaftMaterial_->GetColor("_TintColor");
    }
}

void ShaftVolume::Update() {
    if (!cameraTransform_ || !shaftMaterial_ || !canCompute) return;
    cameraDistance_ = engine::Vector3::Distance(transform()->position(), cameraTransform_->position());
    // At 25 m with multiplier 100 the alpha is 0.25.
    shaftMaterial_->SetColor("_TintColor", engine::Color(baseColour_.r, baseColour_.g, baseColour_.b,
                                                         cameraDistance_ / multiplier));
}

void ShaftVolume::Reflect(engine::TypeBuilder<ShaftVolume>& t) {
    t.Field("multiplier", &ShaftVolume::multiplier).Field("canCompute", &ShaftVolume::canCompute);
}

}  // namespace game
