/*
 * Recolours the light on the same object from a sine of game time, at intervals set by a
 * countdown.
 */
#include "game/effects/CandleLight.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Light.h"

namespace game {

void CandleLight::Update() {
    flickerTimer_ -= engine::Time::deltaTime();
    if (flickerTimer_ > 0.0f) return;
    if (engine::Light* light = gameObject()->GetComponent<engine::Light>()) {
        const float t = engine::Time::time();
        // The sine moves green between 0.70 and 1.00 while red and blue stay fixed, so the hue
        // swings between orange and yellow.
        light->color = engine::Color(1.0f, 0.15f * std::sin(10.0f * t) + 0.7f + 0.15f, 0.35f, 1.0f);
    }
    flickerTimer_ = kFlickerSeconds;
}

void CandleLight::Reflect(engine::TypeBuilder<CandleLight>&) {}

}  // namespace game
