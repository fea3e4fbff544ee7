#pragma once
// The per-wheel effects of the sample car: on the object of a WheelCollider, the car's
// controller drives it through five operations each physics step.
//
//  - EmitTyreSmoke: the smoke particle system (a child, `tyreSmoke`) moves to the wheel's
//    contact point and plays; it stops by itself once no emit came for `smokeHold` seconds of
//    game time. The same call starts a skid trail when none is running.
//  - Skid trail: while running, a dark line follows the contact point (Debug lines that live
//    `trailLifetime` seconds, so the mark fades out behind the car); EndSkidTrail ends it.
//  - PlayAudio / StopAudio / PlayingAudio: the AudioSource on this object, which the scene
//    gives the skid clip (a source without a clip gets the generated "Skid" clip, looping).
//
// A missing smoke system or audio source is a content fault: logged once, the rest goes on.
//
// Scene fields: tyreSmoke, smokeHold, trailLifetime, trailColor.
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace KorvaStandardAssets::Vehicles::Car {

class WheelEffects : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> tyreSmoke;  ///< smoke; null: the first in the children
    float smokeHold = 0.1f;                         ///< s of game time a puff keeps the smoke on
    float trailLifetime = 8.0f;                     ///< s a skid mark stays on the road
    engine::Color trailColor{0.05f, 0.05f, 0.05f, 1.0f};

    void Start() override;
    void Update() override;

    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    bool PlayingAudio() const;
    void EndSkidTrail();

    /// A skid trail is running.
    bool skidding() const { return skidding_; }
    /// Game time of the last EmitTyreSmoke (negative before the first).
    float lastEmitTime() const { return lastEmit_; }

    static void Reflect(engine::TypeBuilder<WheelEffects>& t);

private:
    bool ContactPoint(engine::Vector3& point) const;
    engine::AudioSource* Source() const;

    engine::Vector3 trailEnd_;
    float lastEmit_ = -1.0f;
    bool skidding_ = false;
    bool trailHasPoint_ = false;
    mutable bool warnedNoSource_ = false;
};

/// Registers "WheelEffects" for scene files, the physics, render and audio types first.
/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterCarSampleTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace KorvaStandardAssets::Vehicles::Car
