#pragma once
// The light bar and siren of a police vehicle. While activeLight is set it flashes a red and a
// blue group of lights in a cycle of 12 steps and keeps the siren playing; while clear, every
// light is dark and the siren is muted.
//
// Cycle, by step (a light is switched through its enabled flag):
//   1, 3: red on, blue off      5, 7: blue on, red off      2, 4, 6, 8: all off
//   9..12: nothing changes (all stay off)
// A step lasts 1 / time seconds, but at most one step is taken per frame: with time 20 a step is
// 0.05 s (3 frames at 60 fps) and the cycle 0.6 s; at 20 fps or slower every frame is one step.
// The first active frame starts step 1. Clearing activeLight freezes the cycle where it is;
// setting it again goes on from there (the current step keeps the rest of its time).
//
// Siren: at creation, with at least one clip, the source takes a clip chosen at random and plays.
// Each time the bar goes dark the source is given a newly chosen clip and muted (once: a muted
// source is left alone); on an active frame it is unmuted and restarted when not playing.
//
// Content faults are logged once as warnings and the rest goes on: no policeAudioSource (the
// lights still flash), an empty policeAudioClips (the source keeps its clip). Null entries in
// the light groups are skipped.
//
// Scene fields: activeLight, time, policeAudioSource, policeAudioClips, RedLights, BlueLights.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace game {

class PoliceLights : public engine::Behaviour {
public:
    bool activeLight = true;                             ///< lights and siren on
    float time = 20.0f;                                  ///< flash steps per second
    engine::Ref<engine::AudioSource> policeAudioSource;  ///< plays the siren; may be null (warned)
    std::vector<std::shared_ptr<engine::AudioClip>> policeAudioClips;  ///< sirens to choose from
    std::vector<engine::Ref<engine::Light>> RedLights;
    std::vector<engine::Ref<engine::Light>> BlueLights;

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<PoliceLights>& t);

private:
    void Dark();
    void Flash(float dt);
    /// A clip chosen uniformly from policeAudioClips; null (warned once) when it is empty.
    std::shared_ptr<engine::AudioClip> ChooseClip();
    /// The source, or null (warned once).
    engine::AudioSource* Source();
    static void SetGroup(const std::vector<engine::Ref<engine::Light>>& group, bool on);

    float stepTimer_ = 0.0f;  // counts from 1 down to 0 within a step
    int flashStep_ = 0;
    bool warnedNoSource_ = false;
    bool warnedNoClips_ = false;
};

/// Registers "PoliceLights" for scene files, the render and audio types first.
/// Null `registry`: engine::TypeRegistry::Get(). Harmless again
/// (TypeRegistry.h: modules).
void RegisterPoliceTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
