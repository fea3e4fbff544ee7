// The bike's brake lights, nitro, wheel particles and ground sounds, and engine sound: steps of
// BikeControl's physics step.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/motorbike/BikeControl.h"

namespace game {

using engine::AudioSource;
using engine::Mathf;
using engine::ParticleSystem;

namespace {
void LerpVolume(AudioSource* source, float target, float t) {
    if (source) source->setVolume(Mathf::Lerp(source->volume(), target, t));
}
void EmissionToward(ParticleSystem* ps, float rate, float t) {
    if (ps) ps->emission.rateOverTime = Mathf::Lerp(ps->emission.rateOverTime, rate, t);
}
}  // namespace

// Each call closes a tenth of the gap, with no time step: from 0 toward 8 the intensity goes 0.8,
// 1.52, 2.17. The fade's speed thus follows how often this is called.
void BikeControl::UpdateBrakeLights() {
    // The throttle as read, before the reverse turns it around: lit while standing and reversing.
    const float target = accel_ < 0.0f || speed < 1.0f ? 8.0f : 0.0f;
    for (const engine::Ref<engine::Light>& light : bikeLights.brakeLights)
        if (engine::Light* l = light.get()) l->intensity = Mathf::Lerp(l->intensity, target, 0.1f);
}

// powerShift is the nitro charge: it drains at 10 a second and refills at 5, up to 100, so a full
// charge lasts 10 s and takes 20 s to come back. shiftReady_ locks the nitro once the charge has
// run out and opens it again above 20.
void BikeControl::UpdateNitro() {
    const float dt = engine::Time::deltaTime();
    AudioSource* sound = bikeSounds.nitro.get();
    ParticleSystem* exhaust[] = {bikeParticles.shiftParticle1.get(), bikeParticles.shiftParticle2.get()};
    if (shift && currentGear >= 2 && speed > 50.0f && shiftReady_) {
        wheelieUp_ = true;
        // Tested before the drain, so the step that empties the charge still ends in this branch,
        // with bikePower, and the next one clears shiftReady_.
        if (powerShift == 0.0f) shiftReady_ = false;
        powerShift = Mathf::MoveTowards(powerShift, 0.0f, 10.0f * dt);
        if (sound) {
            sound->setVolume(Mathf::Lerp(sound->volume(), 1.0f, 10.0f * dt));
            if (!sound->isPlaying()) sound->Play();
        }
        curTorque = powerShift > 0.0f ? bikeSetting.shiftPower : bikeSetting.bikePower;
        for (ParticleSystem* ps : exhaust) EmissionToward(ps, powerShift > 0.0f ? 50.0f : 0.0f, 10.0f * dt);
    } else {
        wheelieUp_ = false;
        // A charge that was not emptied leaves shiftReady_ set, so after a release at 10 the nitro
        // can fire again at once; after running dry it takes about 4 s to pass 20.
        if (powerShift > 20.0f) shiftReady_ = true;
        if (sound) {
            // MoveTowards lands on exactly 0, which the equality test below needs before it can
            // stop the source; from full volume that takes half a second.
            sound->setVolume(Mathf::MoveTowards(sound->volume(), 0.0f, 2.0f * dt));
            if (sound->volume() == 0.0f) sound->Stop();
        }
        powerShift = Mathf::MoveTowards(powerShift, 100.0f, 5.0f * dt);
        curTorque = bikeSetting.bikePower;
        for (ParticleSystem* ps : exhaust) EmissionToward(ps, 0.0f, 10.0f * dt);
    }
}

// Makes wheel k's particle object when its slot is empty and keeps the sound and particle links
// for later calls. Brake, slip and speed then choose between rolling, skidding and fading out.
void BikeControl::UpdateGroundEffects(WheelComponent& w, int k, const engine::WheelHit& hit) {
    const engine::GameObject* prefab = bikeParticles.brakeParticlePrefab.get();
    if (!prefab) return;
    engine::Ref<engine::GameObject>& slot = wheelParticles_[static_cast<std::size_t>(k)];
    if (!slot) {
        engine::GameObject* made =
            engine::Object::Instantiate(prefab, w.wheel->position(), engine::Quaternion::identity());
        made->setName("WheelParticle");
        made->transform()->SetParent(transform(), true);
        WheelLinks& links = links_[static_cast<std::size_t>(k)];
        links.sound = made->AddComponent<AudioSource>();
        links.particles = made->GetComponent<ParticleSystem>();
        slot = made;
    }
    ParticleSystem* ps = links_[static_cast<std::size_t>(k)].particles.get();
    AudioSource* src = links_[static_cast<std::size_t>(k)].sound.get();
    if (!ps || !src) return;
    const float slip = hit.sidewaysSlip;
    const float dt = engine::Time::deltaTime();

    // Every entry with the ground's tag takes its turn: the last one wins.
    bool matched = false;
    const std::string* groundTag = hit.collider ? &hit.collider->gameObject()->tag : nullptr;
    for (const HitGround& entry : bikeSetting.hitGround) {
        if (!groundTag || entry.tag != *groundTag) continue;
        // The brake clip goes in at once, but the ground clip waits until the source has stopped.
        if ((brake || std::abs(slip) > 0.5f) && speed > 1.0f) src->setClip(entry.brakeSound);
        else if (src->clip() != entry.groundSound && !src->isPlaying()) src->setClip(entry.groundSound);
        ps->startColor = entry.brakeColor;
        matched = entry.grounded;
    }

    // Comes before the skid test and returns, so a grounded surface at speed 20 with slip 0.7
    // still gets the steady half volume.
    if (matched && speed > 5.0f && !brake) {
        ps->emission.enabled = true;
        src->setVolume(0.5f);
        if (!src->isPlaying()) src->Play();
        return;
    }
    const bool skidding = brake || std::abs(slip) > 0.6f;
    if (skidding && speed > 1.0f) {
        // Wheel 1 needs only the skid; another wheel also needs a negative accel_, or its emission
        // and volume stay as the last call left them.
        if (accel_ < 0.0f || k == 1) {
            if (!src->isPlaying()) src->Play();
            ps->emission.enabled = true;
            src->setVolume(Mathf::Clamp(speed / 60.0f, 0.0f, 1.0f));
        }
    } else {
        ps->emission.enabled = false;
        src->setVolume(Mathf::Lerp(src->volume(), 0.0f, 10.0f * dt));
    }
}

void BikeControl::UpdateEngineSound() {
    const BikeSetting& s = bikeSetting;
    const float band = s.shiftUpRPM - s.idleRPM;
    // With idleRPM 700 and shiftUpRPM 4000, 700 rpm gives 1.2 and 4000 gives 2.2. At 40 rpm and
    // below the clamp gives exactly 1, which the test below takes as idling.
    if (band != 0.0f) enginePitch_ = Mathf::Clamp((motorRPM - s.idleRPM) / band + 1.2f, 1.0f, 10.0f);
    else WarnOnce(warnedPitch_, "shiftUpRPM equals idleRPM: the engine pitch is not changed");
    shiftBlend_ = Mathf::MoveTowards(shiftBlend_, 0.0f, 0.1f);

    AudioSource* idle = bikeSounds.IdleEngine.get();
    AudioSource* low = bikeSounds.LowEngine.get();
    AudioSource* high = bikeSounds.HighEngine.get();
    if (enginePitch_ != 1.0f && currentGear != 0) {
        LerpVolume(idle, 1.8f - enginePitch_, 0.1f);
        // While shiftBlend_ is above zero the low sound is favoured, even on full throttle.
        const bool revving = (enginePitch_ > lastEnginePitch_ || accel_ > 0.0f) && shiftBlend_ == 0.0f;
        LerpVolume(low, revving ? 0.0f : 1.0f, 0.2f);
        LerpVolume(high, revving ? 1.0f : 0.0f, 0.2f);
        if (high) high->setPitch(enginePitch_);
        if (low) low->setPitch(enginePitch_);
        // Stored after revving is worked out, since that compares the new pitch with the one kept
        // by an earlier call.
        lastEnginePitch_ = enginePitch_;
    } else {
        LerpVolume(idle, 1.0f, 0.1f);
        LerpVolume(low, 0.5f, 0.1f);
        LerpVolume(high, 0.0f, 0.1f);
    }
}

}  // namespace game
