/*
 * Turns each collision into damage messages chosen by words in the other collider's tag, and
 * passes them through Send to one configured object. The receiver is reached by message name, so
 * its type is not needed here.
 */
#include "game/level/damageTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

void damageTrigger::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    const std::string& tag = collision.collider->tag();
    // A substring test, so a tag such as "concreteWall" counts too; at the default 3.5, an impact
    // speed of 10 sends 35.
    if (tag.find("concrete") != std::string::npos)
        Send(concretedamage * collision.relativeVelocity.magnitude());
    // Unlike concrete, the amount does not depend on the impact speed.
    if (tag.find("bullet") != std::string::npos) Send(isthisMotor ? kMotorBulletDamage : bulletdamage);
}

void damageTrigger::Send(float amount) {
    if (!damageControl) {
        if (!warnedNoTarget_)
            engine::Debug::LogError("damageTrigger on '" + gameObject()->path() +
                                    "': no damageControl object is set, hits do no damage");
        warnedNoTarget_ = true;
        return;
    }
    // The text must match the operation name the receiver registers; renaming one side alone
    // breaks the link.
    damageControl->SendMessage("ApplyDamage", amount, true);
}

void damageTrigger::Reflect(engine::TypeBuilder<damageTrigger>& t) {
    using D = damageTrigger;
    t.Field("damageControl", &D::damageControl)
        .Field("bulletdamage", &D::bulletdamage)
        .Field("concretedamage", &D::concretedamage)
        .Field("isthisMotor", &D::isthisMotor);
}

}  // namespace game
