#pragma once
// A boost pad's push on a car with a Rigidbody: entering a trigger tagged "boost" logs a line
// and adds boostVel m/s² along the car's nose for that one physics step (mass ignored).
//
// Scene fields: boostVel.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Boost : public engine::Behaviour {
public:
    float boostVel = 0.0f;  ///< m/s² along the car's forward axis, for one step

    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Boost>& t);
};

}  // namespace game
