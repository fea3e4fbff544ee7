#pragma once
// Keeps a far clip distance that it never applies: before the first frame farClipPlane = the main
// camera's far clip distance (left as it is without a main camera), and when a trigger volume
// tagged "Enter" is entered farClipPlane = 500. No camera is changed.
//
// Scene fields: farClipPlane.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class EnviroLoad : public engine::Behaviour {
public:
    static constexpr float kEnteredFarClip = 500.0f;  ///< m, recorded on entering "Enter"

    float farClipPlane = 0.0f;  ///< m, recorded only

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<EnviroLoad>& t);
};

}  // namespace game
