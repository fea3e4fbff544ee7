#pragma once
// A free-flying camera for the keyboard, keys held: w / s / a / d move forward, back, left and
// right in the camera's own frame at `speed`; up / down arrows pitch in its own frame and left /
// right arrows turn about world up, at `rotateSpeed`.
//
// Scene fields: speed, rotateSpeed.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TempCameraMove : public engine::Behaviour {
public:
    float speed = 200.0f;       ///< m/s
    float rotateSpeed = 40.0f;  ///< degrees/s

    void Update() override;

    static void Reflect(engine::TypeBuilder<TempCameraMove>& t);
};

}  // namespace game
