#pragma once
// Particles as counted state: while playing, the system emits `emission.rateOverTime`
// particles per second of game time (fractions carry over between frames); each lives
// `startLifetime` seconds from the frame it was emitted in. Colour and size are handed to the
// window layer, which draws the particles; nothing here moves them.
//
// Playing: Play() starts emitting (nothing when already playing); Stop() stops emitting at once
// and lets the living particles run out. With playOnAwake the system plays whenever it becomes
// enabled; disabling it (or its object) stops it and clears its particles. It emits for as long
// as it plays (no duration). Time scale 0 freezes it.
//
// Scene fields: emission {"enabled": bool, "rateOverTime": number}, startColor, startLifetime,
// startSize, maxParticles, playOnAwake.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  ///< particles per second; not above 0 emits none
    };

    EmissionModule emission;
    Color startColor = Color::white();
    float startLifetime = 5.0f;  ///< s each particle lives; not above 0 emits none
    float startSize = 1.0f;      ///< m
    int maxParticles = 1000;     ///< living particles at most; emission beyond it is dropped
    bool playOnAwake = true;

    void Play();
    void Stop();
    /// Emitting (between Play and Stop).
    bool isPlaying() const { return playing_; }
    /// Living particles.
    int particleCount() const { return static_cast<int>(remaining_.size()); }
    /// Playing, or particles still living.
    bool IsAlive() const { return playing_ || !remaining_.empty(); }

    /// Ages and emits by `seconds` of game time (the frame's Update does it by Time::deltaTime).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);  // below: needs the emission codec

private:
    std::vector<float> remaining_;  // seconds left per living particle
    double emitDebt_ = 0;           // fraction of a particle owed to the next frame
    bool playing_ = false;
};

template <>
struct FieldCodec<ParticleSystem::EmissionModule> {
    static std::string Name() { return "emission {\"enabled\": bool, \"rateOverTime\": number}"; }
    static bool Read(const nlohmann::json& v, ParticleSystem::EmissionModule& out, LinkResolver& links,
                     std::string& err);
    static void Remap(ParticleSystem::EmissionModule&, const RemapFn&) {}
};

inline void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("emission", &ParticleSystem::emission)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake);
}

}  // namespace engine
