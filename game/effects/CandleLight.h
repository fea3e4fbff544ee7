#pragma once
// A flickering candle: at most every 0.05 s of game time the light on its object gets the colour
// (1, 0.15 sin(10 t) + 0.85, 0.35), t the game time; the first frame already sets one.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CandleLight : public engine::Behaviour {
public:
    static constexpr float kFlickerSeconds = 0.05f;
    void Update() override;
    static void Reflect(engine::TypeBuilder<CandleLight>& t);

private:
    float flickerTimer_ = 0.0f;
};

}  // namespace game
