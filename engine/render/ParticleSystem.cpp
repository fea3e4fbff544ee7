#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    emitDebt_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    remaining_.clear();
    emitDebt_ = 0;
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f)) return;
    for (float& r : remaining_) r -= seconds;
    std::erase_if(remaining_, [](float r) { return r <= 0.0f; });

    if (!playing_ || !emission.enabled || !(emission.rateOverTime > 0.0f) || !(startLifetime > 0.0f)) return;
    emitDebt_ += static_cast<double>(emission.rateOverTime) * seconds;
    const double whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    // The room left bounds the count before it becomes an integer (a huge rate must not overflow).
    const int room = std::max(0, maxParticles - particleCount());
    const int count = static_cast<int>(std::min(whole, static_cast<double>(room)));
    remaining_.insert(remaining_.end(), static_cast<std::size_t>(count), startLifetime);
}

bool FieldCodec<ParticleSystem::EmissionModule>::Read(const nlohmann::json& v,
                                                      ParticleSystem::EmissionModule& out,
                                                      LinkResolver& links, std::string& err) {
    if (!v.is_object()) {
        err = "expected " + Name();
        return false;
    }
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
