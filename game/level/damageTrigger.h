#pragma once
// Turns a vehicle's collisions into damage: on first contact with a collider C (the other
// party's own collider, whatever body it belongs to), in this order:
//   1. C's object's tag contains "concrete": ApplyDamage(concretedamage x |relative velocity|);
//   2. C's object's tag contains "bullet": ApplyDamage(500 with isthisMotor set, else
//      bulletdamage).
// A tag holding both words sends both. The amount goes as the named message "ApplyDamage" (one
// decimal) to the components of the object in the damageControl field; a receiver is required
// there (none is an error log per message). Without a damageControl object set, hits do nothing
// and that is logged once as an error.
//
// Scene fields: damageControl, bulletdamage, concretedamage, isthisMotor.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class damageTrigger : public engine::Behaviour {
public:
    static constexpr float kMotorBulletDamage = 500.0f;  ///< a bullet hit on the motorbike

    engine::Ref<engine::GameObject> damageControl;  ///< receives "ApplyDamage"
    float bulletdamage = 2.5f;                      ///< a bullet hit
    float concretedamage = 3.5f;                    ///< per m/s of impact speed
    bool isthisMotor = false;                       ///< on the motorbike: a bullet hit costs 500

    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<damageTrigger>& t);

private:
    void Send(float amount);
    bool warnedNoTarget_ = false;
};

}  // namespace game
