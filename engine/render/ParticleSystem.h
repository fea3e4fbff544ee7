#pragma once
// Particles: while playing, the system emits `emission.rateOverTime` particles per second of
// game time (fractions carry over between frames); each lives `startLifetime` seconds from the
// frame it was emitted in. A particle starts at the object's world position and flies in a
// straight line at `startSpeed` in a direction of its own (spread evenly over the upper
// half-sphere, from a generator of the system's own, so particles never move the game's
// random sequence). The window layer draws each living particle as a square of `startSize`
// in `startColor` facing the camera.
//
// Playing: Play() starts emitting (nothing when already playing); Stop() stops emitting at once
// and lets the living particles run out. With playOnAwake the system plays whenever it becomes
// enabled; disabling it (or its object) stops it and clears its particles. A looping system
// emits for as long as it plays; one that does not loop stops emitting `duration` seconds after
// Play. Time scale 0 freezes it.
//
// Scene fields: emission {"enabled": bool, "rateOverTime": number}, startColor, startLifetime,
// startSize, startSpeed, maxParticles, playOnAwake, looping, duration.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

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
    float startSpeed = 5.0f;     ///< m/s
    int maxParticles = 1000;     ///< living particles at most; emission beyond it is dropped
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  ///< s of emission after Play when not looping

    void Play();
    void Stop();
    /// Emitting (between Play and Stop).
    bool isPlaying() const { return playing_; }
    /// Living particles.
    int particleCount() const { return static_cast<int>(remaining_.size()); }
    /// World positions of the living particles, in the order of particleCount().
    const std::vector<Vector3>& particlePositions() const { return positions_; }
    /// Playing, or particles still living.
    bool IsAlive() const { return playing_ || !remaining_.empty(); }

    /// Ages and emits by `seconds` of game time (the frame's Update does it by Time::deltaTime).
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

    /// Enabled particle systems on active objects of the running world, in the order they were
    /// enabled (empty with no world).
    static const std::vector<ParticleSystem*>& allParticleSystems();

    static void Reflect(TypeBuilder<ParticleSystem>& t);  // below: needs the emission codec

private:
    std::vector<float> remaining_;  // seconds left per living particle
    std::vector<Vector3> positions_;
    std::vector<Vector3> velocities_;
    double emitDebt_ = 0;  // fraction of a particle owed to the next frame
    float playedFor_ = 0;  // s since Play
    unsigned seed_ = 0x9E3779B9u;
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
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration);
}

}  // namespace engine
