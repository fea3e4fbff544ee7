#pragma once
// Turns its object to face the main camera every frame once its renderer has first been seen
// (and from then on). Mended: with no main camera at start it does nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class FlareLookAt : public engine::Behaviour {
public:
    bool isVisible() const { return isVisible_; }
    void Start() override;
    void Update() override;
    void OnBecameVisible() override { isVisible_ = true; }
    static void Reflect(engine::TypeBuilder<FlareLookAt>& t);

private:
    bool isVisible_ = false;
    engine::Ref<engine::Transform> cameraTransform_;
};

}  // namespace game
