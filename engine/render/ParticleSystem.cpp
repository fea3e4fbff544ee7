/*
 * Simulates particles in three parallel vectors, where one index means the same particle in each.
 * Simulate first ages, moves and compacts the living particles, then appends new ones, so a
 * particle is not aged in the step that emits it. Enabled systems sit in a list held by the
 * current world: OnEnable adds to it, and OnDisable and the destructor take out of it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The world's enabled particle systems.
struct ParticleList {
    std::vector<ParticleSystem*> systems;
};

void Unlist(ParticleSystem* p) {
    if (World* w = World::current())
        if (ParticleList* l = w->FindService<ParticleList>()) std::erase(l->systems, p);
}

// xorshift32: cheap, and the system's own.
float Next01(unsigned& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly, and dividing by 2^24 keeps the result at or above 0 and
    // below 1.
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000);
}
}  // namespace

ParticleSystem::~ParticleSystem() { Unlist(this); }

const std::vector<ParticleSystem*>& ParticleSystem::allParticleSystems() {
    static const std::vector<ParticleSystem*> none;
    const ParticleList* l = World::CurrentService<ParticleList>();
    return l ? l->systems : none;
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitDebt_ = 0;
    playedFor_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnEnable() {
    ParticleList* l = World::CurrentService<ParticleList>();
    // The search keeps a system from being listed, and so drawn, twice.
    if (l && std::find(l->systems.begin(), l->systems.end(), this) == l->systems.end())
        l->systems.push_back(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Unlist(this);
    playing_ = false;
    remaining_.clear();
    positions_.clear();
    velocities_.clear();
    emitDebt_ = 0;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    std::size_t kept = 0;
    // Survivors slide down over expired entries in order; kept never passes i, so no unread entry
    // is overwritten. With 0.1 and 2.0 seconds left and a step of 0.5, the second particle moves
    // to index 0 with 1.5 left.
    for (std::size_t i = 0; i < remaining_.size(); ++i) {
        const float left = remaining_[i] - seconds;
        if (left <= 0.0f) continue;
        remaining_[kept] = left;
        positions_[kept] = positions_[i] + velocities_[i] * seconds;
        velocities_[kept] = velocities_[i];
        ++kept;
    }
    remaining_.resize(kept);
    positions_.resize(kept);
    velocities_.resize(kept);

    if (playing_ && !looping) {
        playedFor_ += seconds;
        if (playedFor_ > duration) playing_ = false;
    }
    if (!playing_ || !emission.enabled || !(emission.rateOverTime > 0.0f) || !(startLifetime > 0.0f)) return;
    // At 10 particles per second and steps of 0.25 s, the debt reaches 2.5, emits 2 and carries
    // 0.5; the next step reaches 3.0 and emits 3.
    emitDebt_ += static_cast<double>(emission.rateOverTime) * seconds;
    const double whole = std::floor(emitDebt_);
    // The whole part comes off before the cap below, so particles dropped for lack of room are not
    // made up later.
    emitDebt_ -= whole;
    // The room left bounds the count before it becomes an integer (a huge rate must not overflow).
    const int room = std::max(0, maxParticles - particleCount());
    const int count = static_cast<int>(std::min(whole, static_cast<double>(room)));
    if (count <= 0) return;
    remaining_.insert(remaining_.end(), static_cast<std::size_t>(count), startLifetime);
    const Vector3 origin = transform()->position();
    for (int i = 0; i < count; ++i) {
        // Even over the upper half-sphere: height uniform in 0..1, angle uniform around.
        const float y = Next01(seed_);
        const float angle = Next01(seed_) * 6.2831853f;
        // This radius gives the direction unit length: y = 0.6 gives r = 0.8.
        const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        positions_.push_back(origin);
        velocities_.push_back(Vector3(r * std::cos(angle), y, r * std::sin(angle)) * startSpeed);
    }
}

bool FieldCodec<ParticleSystem::EmissionModule>::Read(const nlohmann::json& v,
                                                      ParticleSystem::EmissionModule& out,
                                                      LinkResolver& links, std::string& err) {
    if (!v.is_object()) {
        err = "expected " + Name();
        return false;
    }
    // Reading into a copy leaves out untouched when a key fails; keys that are absent keep their
    // current values.
    ParticleSystem::EmissionModule e = out;
    for (auto& [key, value] : v.items()) {
        bool ok = true;
        if (key == "enabled") ok = FieldCodec<bool>::Read(value, e.enabled, links, err);
        else if (key == "rateOverTime") ok = FieldCodec<float>::Read(value, e.rateOverTime, links, err);
        else {
            err = "unknown emission key '" + key + "' (expected enabled, rateOverTime)";
            return false;
        }
        if (!ok) {
            err = "emission \"" + key + "\": " + err;
            return false;
        }
    }
    out = e;
    return true;
}

}  // namespace engine
