/*
 * Advances a progress bar by elapsed game time and prints its percentage; the image's own fill is
 * the only stored progress, read back in Update.
 */
#include "game/frontend/LoadingScript.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

float LoadingScript::Advance(float fill, float loadingTime, float dt) {
    // The negated test also sends a NaN loadingTime here, ahead of the division below.
    if (!(loadingTime > 0.0f)) return 1.0f;  // no time to fill in: full at once
    if (!(dt > 0.0f)) return fill;
    // With loadingTime 4 and dt 0.5, a fill of 0.25 becomes 0.375.
    return fill + (1.0f / loadingTime) * dt;
}

std::string LoadingScript::FormatPercent(float fill) {
    return std::to_string(std::lround(fill * 100.0f)) + "%";
}

void LoadingScript::Start() { loadingBar->setFillAmount(0.0f); }

void LoadingScript::Update() {
    const float fill = loadingBar->fillAmount();
    if (fill <= 1.0f) loadingBar->setFillAmount(Advance(fill, loadingTime, engine::Time::deltaTime()));
    // Read again after the write, so the text shows the fill as the image clamped it, not the raw
    // sum.
    Percent->text = FormatPercent(loadingBar->fillAmount());
}

void LoadingScript::Reflect(engine::TypeBuilder<LoadingScript>& t) {
    using M = LoadingScript;
    t.Field("loadingTime", &M::loadingTime).Field("loadingBar", &M::loadingBar).Field("Percent", &M::Percent);
}

}  // namespace game
