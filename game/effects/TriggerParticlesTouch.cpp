/*
 * Hands the "OnMouseDown" operation to the timer's helper, so a touch and a timer restart the
 * effects in the same way.
 */
#include "game/effects/TriggerParticlesTouch.h"

#include "engine/core/TypeRegistry.h"
#include "game/effects/TriggerParticlesTimer.h"

namespace game {

void TriggerParticlesTouch::OnMouseDown() { RestartParticlesAndSound(*gameObject()); }

void TriggerParticlesTouch::Reflect(engine::TypeBuilder<TriggerParticlesTouch>& t) {
    t.Op("OnMouseDown", &TriggerParticlesTouch::OnMouseDown);
}

}  // namespace game
