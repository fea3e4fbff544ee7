#pragma once
// The touch bridge: every frame one ray goes from the main camera through the pointer (the
// mouse position, which touches drive); for each touch that began this frame, the object that
// ray hits first gets the message "OnMouseDown". Two touches beginning together send it twice.
// A ray that hits nothing, or no main camera, sends nothing; an object without a handler is
// left alone.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TouchToMouse : public engine::Behaviour {
public:
    void Update() override;

    static void Reflect(engine::TypeBuilder<TouchToMouse>&) {}
};

}  // namespace game
