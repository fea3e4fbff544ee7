/*
 * Drives the lifetime, size and colour of a particle system on the same object. Start requires an
 * aeroplane controller in the hierarchy and captures the system's initial values; Update then
 * interpolates between those and an idle set, with the enable flag choosing the direction. Update
 * relies on Start having found the system.
 */
#include "game/vehicles/flying/JetParticleEffect.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace KorvaStandardAssets::Vehicles::Aeroplane {

using engine::Mathf;

::Aeroplane::AeroplaneController* JetParticleEffect::FindAeroplaneParent() const {
    return GetComponentInParent<::Aeroplane::AeroplaneController>();
}

void JetParticleEffect::Start() {
    enable = true;
    m_Jet = engine::Ref<::Aeroplane::AeroplaneController>(FindAeroplaneParent());
    // Thrown before the particle system is looked up, so after this failure no system and no
    // original values are captured.
    if (!m_Jet) throw std::runtime_error(" AeroplaneContoller not found in object hierarchy");
    m_System = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (engine::ParticleSystem* s = m_System.get()) {
        // Captured once, because Update overwrites these same three fields and a later read would
        // return its own output.
        m_OriginalLifetime = s->startLifetime;
        m_OriginalStartSize = s->startSize;
        m_OriginalStartColor = s->startColor;
    }
}

void JetParticleEffect::Update() {
    engine::ParticleSystem* s = m_System.get();
    if (!s) {
        // Logs the missing system once instead of in every frame.
        if (!warnedNoSystem_) {
            warnedNoSystem_ = true;
            engine::Debug::LogError(
                gameObject()->name() +
                ": JetParticleEffect drives no particle system (none captured before the first frame)");
        }
        return;
    }
    const float t = engine::Time::deltaTime();
    const float idleSize = kIdleSizeFactor * m_OriginalStartSize;
    if (enable) {
        s->startLifetime = Mathf::Lerp(0.0f, m_OriginalLifetime, t);
        s->startSize = Mathf::Lerp(idleSize, m_OriginalStartSize, t);
        s->startColor = engine::Color::Lerp(minColour, m_OriginalStartColor, t);
    } else {
        s->startLifetime = Mathf::Lerp(m_OriginalLifetime, 0.0f, t);
        s->startSize = Mathf::Lerp(m_OriginalStartSize, idleSize, t);
        s->startColor = engine::Color::Lerp(m_OriginalStartColor, minColour, t);
    }
}

void JetParticleEffect::Reflect(engine::TypeBuilder<JetParticleEffect>& t) {
    // Only the idle colour is exposed as a field; the captured values are left out because Start
    // fills them.
    t.Field("minColour", &JetParticleEffect::minColour)
        .Op("EnableParticles", &JetParticleEffect::EnableParticles);
}

}  // namespace KorvaStandardAssets::Vehicles::Aeroplane
