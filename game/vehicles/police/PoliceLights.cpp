/*
 * Flashes two groups of lights and runs a siren from one switch read every frame. Update goes to
 * Flash while activeLight is set and to Dark while it is clear; both reach the siren through
 * Source, which may give null. Flash advances a step counter and sets the lights from it, while
 * Dark leaves the counter alone. The source's mute flag is shared state: Flash clears it, and Dark
 * reads it to tell whether the siren has already been silenced.
 */
#include "game/vehicles/police/PoliceLights.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/RenderTypes.h"

namespace game {

using engine::AudioSource;
using engine::Light;
using engine::Ref;

namespace {
constexpr int kCycleSteps = 12;
}

void PoliceLights::Awake() {
    if (policeAudioClips.empty()) return;
    // A bar created with activeLight clear also starts its siren here; its first Update then mutes
    // it.
    if (AudioSource* source = Source()) {
        source->setClip(ChooseClip());
        source->Play();
    }
}

void PoliceLights::Update() {
    if (activeLight) Flash(engine::Time::deltaTime());
    else Dark();
}

void PoliceLights::Dark() {
    if (AudioSource* source = Source(); source && !source->mute) {
        // A fresh siren for the next time the bar lights up; an empty list keeps the old one.
        if (auto clip = ChooseClip()) source->setClip(std::move(clip));
        source->mute = true;
    }
    SetGroup(RedLights, false);
    SetGroup(BlueLights, false);
}

void PoliceLights::Flash(float dt) {
    // What is left of dt is dropped when a step ends: with time 20 and frames of 0.03 s the timer
    // goes 1, 0.4, 0, so the step takes two frames. The timer starts at 0, so the first call
    // enters step 1; a time of 0 then holds that step.
    stepTimer_ = engine::Mathf::MoveTowards(stepTimer_, 0.0f, dt * time);
    if (stepTimer_ == 0.0f) {
        stepTimer_ = 1.0f;
        // Step 12 becomes 13 and wraps to 1, so the initial 0 does not come back.
        if (++flashStep_ > kCycleSteps) flashStep_ = 1;
    }

    if (AudioSource* source = Source()) {
        source->mute = false;
        if (!source->isPlaying()) source->Play();
    }

    // Runs on every active frame, not just on a new step, so a bar that went dark during step 3
    // shows red again when it resumes there.
    switch (flashStep_) {
        case 1:
        case 3:
            SetGroup(RedLights, true);
            SetGroup(BlueLights, false);
            break;
        case 5:
        case 7:
            SetGroup(BlueLights, true);
            SetGroup(RedLights, false);
            break;
        case 2:
        case 4:
        case 6:
        case 8:
            SetGroup(BlueLights, false);
            SetGroup(RedLights, false);
            break;
        default:  // 0 before the first step, and the dark tail 9..12
            break;
    }
}

std::shared_ptr<engine::AudioClip> PoliceLights::ChooseClip() {
    if (policeAudioClips.empty()) {
        if (!warnedNoClips_)
            engine::Debug::LogWarning("PoliceLights on " + gameObject()->name() +
                                      ": policeAudioClips is empty; the siren keeps its clip");
        warnedNoClips_ = true;
        return nullptr;
    }
    const int count = static_cast<int>(policeAudioClips.size());
    // Relies on Range leaving out its upper bound, or the index could be one past the end.
    return policeAudioClips[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

AudioSource* PoliceLights::Source() {
    AudioSource* source = policeAudioSource.get();
    if (!source && !warnedNoSource_) {
        engine::Debug::LogWarning("PoliceLights on " + gameObject()->name() +
                                  ": no policeAudioSource; the light bar runs without a siren");
        warnedNoSource_ = true;
    }
    return source;
}

void PoliceLights::SetGroup(const std::vector<Ref<Light>>& group, bool on) {
    for (const Ref<Light>& light : group)
        if (Light* l = light.get()) l->setEnabled(on);
}

void PoliceLights::Reflect(engine::TypeBuilder<PoliceLights>& t) {
    using P = PoliceLights;
    t.Field("activeLight", &P::activeLight)
        .Field("time", &P::time)
        .Field("policeAudioSource", &P::policeAudioSource)
        .Field("policeAudioClips", &P::policeAudioClips)
        .Field("RedLights", &P::RedLights)
        .Field("BlueLights", &P::BlueLights);
}

void RegisterPoliceTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterPoliceTypes);
    if (!r) return;
    engine::RegisterRenderTypes(r);
    engine::RegisterAudioTypes(r);
    r->Register<PoliceLights>("PoliceLights");
}

}  // namespace game
