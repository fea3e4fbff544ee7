#pragma once
// A light shaft that fades out as the main camera comes near: while seen, its own copy of its
// material gets "_TintColor" with the base colour's red, green and blue and alpha distance /
// multiplier (clear at the camera, 1 at 100 m with the default; above 1 passed on as it is).
// Mended: with no main camera or no renderer at start it does nothing.
//
// Scene fields: multiplier, canCompute (follows the visibility).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShaftVolume : public engine::Behaviour {
public:
    float multiplier = 100.0f;
    bool canCompute = false;

    float cameraDistance() const { return cameraDistance_; }
    const std::shared_ptr<engine::Material>& shaftMaterial() const { return shaftMaterial_; }

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { canCompute = true; }
    void OnBecameInvisible() override { canCompute = false; }
    static void Reflect(engine::TypeBuilder<ShaftVolume>& t);

private:
    engine::Ref<engine::Transform> cameraTransform_;
    std::shared_ptr<engine::Material> shaftMaterial_;
    engine::Color baseColour_;
    float cameraDistance_ = 0.0f;
};

}  // namespace game
