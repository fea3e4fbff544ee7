#pragma once
// A tuning panel at the bottom left for the traffic spawner: the target number of cars (label
// and slider up to the pool size), the cars actually near (pool size minus the far cars), the
// respawn time of upside-down cars (label and slider 0..20 s) and the switch that respawns them.
//
// Before the first frame it takes the first traffic spawner of the scene (a hidden one too: the
// play mode may hide the traffic) and reads its pool size once. Mended: with no spawner in the scene it logs
// that once and draws nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "packages/traffic/TrafficSpawner.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GUIOptions : public engine::Behaviour {
public:
    void Start() override;
    void OnGUI() override;

    float carPoolSize() const { return carPoolSize_; }

    static void Reflect(engine::TypeBuilder<GUIOptions>& t);

private:
    engine::Ref<Traffic::TrafficSpawner> spawner_;
    float carPoolSize_ = 0.0f;
};

}  // namespace game
