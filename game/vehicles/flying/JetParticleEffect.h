#pragma once
// One jet flame of the flying car: every frame it blends its particle system's start lifetime,
// size and colour between an idle look and a full look, from the values the system had before
// the first frame. `enable` true selects idle (the blend runs from 0 lifetime, 0.3 x the size and
// minColour toward the full values by the frame time as the factor, so with short frames it
// stays near idle); false selects full (from the full values toward idle by the same factor).
// The factor is recomputed each frame from the stored values, never accumulated.
//
// Before the first frame it finds the aeroplane controller on its object or the nearest
// ancestor; without one it fails with " AeroplaneContoller not found in object hierarchy" and
// captures nothing. Without a particle system on its object it logs that once and leaves the
// flame alone.
//
// Scene fields: minColour.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "packages/aeroplane/AeroplaneController.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace KorvaStandardAssets::Vehicles::Aeroplane {

class JetParticleEffect : public engine::Behaviour {
public:
    static constexpr float kIdleSizeFactor = 0.3f;

    engine::Color minColour{0.0f, 0.0f, 0.0f, 0.0f};

    void EnableParticles(bool value) { enable = value; }
    bool enabledLook() const { return enable; }
    ::Aeroplane::AeroplaneController* FindAeroplaneParent() const;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<JetParticleEffect>& t);

private:
    engine::Ref<::Aeroplane::AeroplaneController> m_Jet;
    engine::Ref<engine::ParticleSystem> m_System;
    float m_OriginalStartSize = 0.0f;
    float m_OriginalLifetime = 0.0f;
    engine::Color m_OriginalStartColor;
    bool enable = true;
    bool warnedNoSystem_ = false;
};

}  // namespace KorvaStandardAssets::Vehicles::Aeroplane
