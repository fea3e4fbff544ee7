/*
 * Turns a car controller's calls into smoke, a skid line and sound for one wheel. EmitTyreSmoke
 * stamps the time and opens the trail, while Update does what spans frames: it stops the smoke
 * once the stamp is too old and adds a line segment while skidding_ is set. Both take their
 * position from the WheelCollider's ground hit. The trail does not end with the smoke; it stays
 * open until EndSkidTrail.
 */
#include "packages/car_samples/WheelEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderTypes.h"

namespace KorvaStandardAssets::Vehicles::Car {

using engine::Vector3;

void WheelEffects::Start() {
    if (!tyreSmoke) tyreSmoke = GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* smoke = tyreSmoke.get()) smoke->Stop();
    else engine::Debug::LogWarning("WheelEffects on " + gameObject()->name() + ": no tyre smoke");
    // A clip set in the scene wins and keeps its own loop setting; loop is forced on only together
    // with the generated clip.
    if (engine::AudioSource* source = Source(); source && !source->clip()) {
        std::string error;
        if (auto clip = engine::AudioClip::Load("Skid", error)) {
            source->setClip(std::move(clip));
            source->loop = true;
        }
    }
}

void WheelEffects::Update() {
    engine::ParticleSystem* smoke = tyreSmoke.get();
    // With smokeHold 0.1 and the last emit at 5.0 s, the smoke still plays at 5.08 and stops in
    // the first frame past 5.1.
    if (smoke && smoke->isPlaying() && engine::Time::time() - lastEmit_ > smokeHold) smoke->Stop();

    // The mark grows one segment per frame from where the last one ended.
    Vector3 point;
    if (!skidding_ || !ContactPoint(point)) return;
    const Vector3 lifted = point + Vector3{0.0f, 0.02f, 0.0f};
    // The first contact of a trail has nothing to join to, so it is only remembered; the line
    // starts with the second.
    if (trailHasPoint_) engine::Debug::DrawLine(trailEnd_, lifted, trailColor, trailLifetime);
    trailEnd_ = lifted;
    trailHasPoint_ = true;
}

void WheelEffects::EmitTyreSmoke() {
    lastEmit_ = engine::Time::time();
    if (engine::ParticleSystem* smoke = tyreSmoke.get()) {
        Vector3 point;
        if (ContactPoint(point)) smoke->transform()->setPosition(point);
        smoke->Play();
    }
    // Only the call that opens the trail may clear trailHasPoint_. Clearing it on every emit would
    // keep Update from ever joining two points while the wheel skids.
    if (!skidding_) {
        skidding_ = true;
        trailHasPoint_ = false;
    }
}

void WheelEffects::PlayAudio() {
    if (engine::AudioSource* source = Source()) source->Play();
}

void WheelEffects::StopAudio() {
    if (engine::AudioSource* source = Source()) source->Stop();
}

bool WheelEffects::PlayingAudio() const {
    const engine::AudioSource* source = Source();
    return source && source->isPlaying();
}

void WheelEffects::EndSkidTrail() {
    skidding_ = false;
    trailHasPoint_ = false;
}

// Writes `point` only when it returns true, so callers must test the result before using it.
bool WheelEffects::ContactPoint(Vector3& point) const {
    const auto* wheel = GetComponent<engine::WheelCollider>();
    engine::WheelHit hit;
    if (!wheel || !wheel->GetGroundHit(hit)) return false;
    point = hit.point;
    return true;
}

// Looks the source up on each call, so one added later is found. The warning flag is mutable
// because the const PlayingAudio comes through here too.
engine::AudioSource* WheelEffects::Source() const {
    auto* source = GetComponent<engine::AudioSource>();
    if (!source && !warnedNoSource_) {
        engine::Debug::LogWarning("WheelEffects on " + gameObject()->name() +
                                  ": no AudioSource for the skid sound");
        warnedNoSource_ = true;
    }
    return source;
}

void WheelEffects::Reflect(engine::TypeBuilder<WheelEffects>& t) {
    using W = WheelEffects;
    // The quoted names are the ones scene files use; renaming one cuts it off from existing
    // scenes.
    t.Field("tyreSmoke", &W::tyreSmoke)
        .Field("smokeHold", &W::smokeHold)
        .Field("trailLifetime", &W::trailLifetime)
        .Field("trailColor", &W::trailColor);
}

void RegisterCarSampleTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterCarSampleTypes);
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterAudioTypes(r);
    r->Register<WheelEffects>("WheelEffects");
}

}  // namespace KorvaStandardAssets::Vehicles::Car
