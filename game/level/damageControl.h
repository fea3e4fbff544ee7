#pragma once
// A vehicle's health and its damage effects. Health starts at 500; at dSmoke (150) or less the
// smoke starts, at dExplo (50) or less the explosion and the fire; each effect starts once and
// nothing in a level stops it again.
//
// Every frame, in this order: when hdamage <= dSmoke, StartSmoke; then, when hdamage <= dExplo,
// Explode. So one hit that takes the health from above dSmoke to dExplo or less starts both in
// the same frame.
// Damage is taken only while hdamage is above 0 (one hit may take it far below 0):
//   - ApplyDamage(amount), the named message a damageTrigger sends: hdamage -= amount;
//   - a trigger volume whose object is tagged exactly "bullet" entering the vehicle: hdamage -= 50.
// The effect objects may be left empty; a set one is shown with SetActive(true).
//
// Scene fields: hdamage, exploded, smoking, dSmoke, dExplo, smoke, fire, explo.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class damageControl : public engine::Behaviour {
public:
    static constexpr float kBulletTriggerDamage = 50.0f;  ///< a "bullet" trigger volume entering

    float hdamage = 500.0f;                 ///< health; may fall below 0
    bool exploded = false;                  ///< the explosion has happened
    bool smoking = false;                   ///< the smoke has started
    float dSmoke = 150.0f;                  ///< health at or below which the smoke starts
    float dExplo = 50.0f;                   ///< health at or below which it explodes
    engine::Ref<engine::GameObject> smoke;  ///< smoke effect; may be null
    engine::Ref<engine::GameObject> fire;   ///< fire effect; may be null
    engine::Ref<engine::GameObject> explo;  ///< explosion effect; may be null

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// Takes `amount` off the health while it is above 0 (the message "ApplyDamage").
    void ApplyDamage(float amount);
    /// Shows the smoke, once.
    void StartSmoke();
    /// Shows the explosion and the fire, once.
    void Explode();

    static void Reflect(engine::TypeBuilder<damageControl>& t);
};

}  // namespace game
