/*
 * Turns the vehicle between car and aeroplane by switching scripts, body settings, panels and
 * sound on one object. Update flips the request on a button press, and either re-applies car mode
 * or waits until the speed allows flight. The pending flag modeChanged gates Particles, SetCarMode
 * and SetFlightMode, so scripts, flames and mutes change once per switch while body and panel
 * values are rewritten every frame. isFlying has to be set before those setters run, because
 * AudioManager reads it.
 */
#include "game/vehicles/flying/SwitchForSACar.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "packages/sample_input/OnScreenInput.h"

namespace Custom {

void SwitchForSACar::Awake() {
    carController = engine::Ref<CarPhysics::CarController>(GetComponent<CarPhysics::CarController>());
    aeroplaneController =
        engine::Ref<Aeroplane::AeroplaneController>(GetComponent<Aeroplane::AeroplaneController>());
    aeroplaneUserControl = engine::Ref<Aeroplane::AeroplaneUserControl2Axis>(
        GetComponent<Aeroplane::AeroplaneUserControl2Axis>());
    aeroplaneAudio = engine::Ref<Aeroplane::AeroplaneAudio>(GetComponent<Aeroplane::AeroplaneAudio>());
    body = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

// Leaves modeChanged false, so the first car frames touch neither the scripts' enabled state nor
// any mute; those stay as the scene has them until the first toggle.
void SwitchForSACar::Start() {
    flyModeOn = false;
    modeChanged = false;
    if (engine::Rigidbody* b = body.get()) b->setUseGravity(true);
    if (engine::GameObject* c = carControls.get()) c->SetActive(true);
    if (engine::GameObject* f = flyingControls.get()) f->SetActive(false);
}

void SwitchForSACar::Update() {
    if (SampleInput::OnScreenInput::GetButtonDown("Jump")) {
        // Set before Particles, which does nothing while no change is marked.
        modeChanged = true;
        flyModeOn = !flyModeOn;
        if (engine::Animator* a = wingsAnimator.get()) a->SetBool("isFlyMode", flyModeOn);
        Particles(!flyModeOn);
    }
    engine::Rigidbody* b = body.get();
    if (!flyModeOn) {
        // Cleared first so that AudioManager takes its car branch in the SetCarMode call below.
        isFlying = false;
        SetCarMode(true);
        // Must follow SetCarMode: that call mutes every source through AudioManager(true, false),
        // and this one unmutes them all through AudioManager(false, true). Swapped, the car would
        // end up silent.
        SetFlightMode(false);
        if (b) b->setUseGravity(true);
        // Cleared only after both setters have read it.
        modeChanged = false;
        if (b) {
            b->setDrag(kCarDrag);
            b->setAngularDrag(kCarAngularDrag);
            b->setMass(kCarMass);
        }
        if (engine::GameObject* c = carControls.get()) c->SetActive(true);
        if (engine::GameObject* f = flyingControls.get()) f->SetActive(false);
        return;
    }
    const CarPhysics::CarController* car = carController.get();
    const float brake = car ? car->brakeInput : 0.0f;
    // Speed counts in every direction, falling included. Without a body it is 0, below the 20
    // limit, so flight never starts; without a car controller the brake counts as released.
    const float speed = b ? b->velocity().magnitude() : 0.0f;
    if (brake > 0.0f || speed < kTakeOffSpeed) return;  // the request waits for take-off
    isFlying = true;
    SetCarMode(false);
    SetFlightMode(true);
    if (b) {
        b->setUseGravity(false);
        b->setMass(kFlightMass);
    }
    modeChanged = false;
    if (engine::GameObject* c = carControls.get()) c->SetActive(false);
    if (engine::GameObject* f = flyingControls.get()) f->SetActive(true);
}

void SwitchForSACar::Particles(bool enable) {
    if (!modeChanged) return;
    if (auto* j = jetParticleEffect_1.get()) j->EnableParticles(enable);
    if (auto* j = jetParticleEffect_2.get()) j->EnableParticles(enable);
}

void SwitchForSACar::SetCarMode(bool on) {
    if (!modeChanged) return;
    if (CarPhysics::CarController* c = carController.get()) c->setEnabled(on);
    AudioManager(on, false);
}

void SwitchForSACar::SetFlightMode(bool on) {
    if (!modeChanged) return;
    AudioManager(on, true);
    if (auto* c = aeroplaneController.get()) c->setEnabled(on);
    if (auto* c = aeroplaneUserControl.get()) c->setEnabled(on);
    if (auto* c = aeroplaneAudio.get()) c->setEnabled(on);
}

// With flightCall or outside flight, every source gets `mute`; in flight the jet and wind sources
// then get the opposite. Entering flight calls (false, false), which mutes just those two, then
// (true, true), which mutes everything and unmutes them again.
void SwitchForSACar::AudioManager(bool mute, bool flightCall) {
    if (!isFlying || flightCall) {
        for (engine::AudioSource* s : GetComponents<engine::AudioSource>()) s->mute = mute;
        // Every descendant, hidden ones included: a source shown later must not keep a stale mute.
        for (engine::AudioSource* s : GetComponentsInChildren<engine::AudioSource>(true)) s->mute = mute;
    }
    if (isFlying) {
        for (engine::AudioSource* s : GetComponents<engine::AudioSource>()) {
            const auto& clip = s->clip();
            // The match is exact, including the space at the end of "JetEngine ".
            if (clip && (clip->name == "JetEngine " || clip->name == "FlightWind")) s->mute = !mute;
        }
    }
}

void SwitchForSACar::Reflect(engine::TypeBuilder<SwitchForSACar>& t) {
    using S = SwitchForSACar;
    t.Field("isFlying", &S::isFlying)
        .Field("jetParticleEffect_1", &S::jetParticleEffect_1)
        .Field("jetParticleEffect_2", &S::jetParticleEffect_2)
        .Field("carControls", &S::carControls)
        .Field("flyingControls", &S::flyingControls)
        .Field("wingsAnimator", &S::wingsAnimator)
        .Op("Particles", &S::Particles);
}

}  // namespace Custom
