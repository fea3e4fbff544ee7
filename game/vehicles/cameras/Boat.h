#pragma once
// A decorative boat: bobs 0.2 m about its start height once per 2 pi seconds of game time and
// rolls up to 3 degrees, 1.5 radians ahead of the bobbing.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Boat : public engine::Behaviour {
public:
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Boat>&) {}

private:
    float baseHeight = 0.0f;    // m, world height at start
    float bobFrequency = 1.0f;  // rad/s
    float bobAmplitude = 0.2f;  // m
};

}  // namespace game
