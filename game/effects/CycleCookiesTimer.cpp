/*
 * Swaps the light's cookie on a countdown: Start shows the first one and Update steps the index,
 * both through Show, which ignores an index outside the list.
 */
#include "game/effects/CycleCookiesTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Light.h"

namespace game {

void CycleCookiesTimer::Show(int index) {
    if (index < 0 || index >= static_cast<int>(cookies.size())) return;
    if (engine::Light* light = gameObject()->GetComponent<engine::Light>())
        light->cookie = cookies[static_cast<std::size_t>(index)];
}

void CycleCookiesTimer::Start() {
    Show(0);
    // Without a full interval here, the first Update would step straight on to element 1.
    timer_ = interval;
}

void CycleCookiesTimer::Update() {
    timer_ -= engine::Time::deltaTime();
    if (timer_ > 0.0f) return;
    if (!cookies.empty()) {
        ++cookieIndex_;
        // With three cookies the index runs 0, 1, 2, 0.
        if (cookieIndex_ >= static_cast<int>(cookies.size())) cookieIndex_ = 0;
        Show(cookieIndex_);
    }
    timer_ = interval;
}

void CycleCookiesTimer::Reflect(engine::TypeBuilder<CycleCookiesTimer>& t) {
    t.Field("interval", &CycleCookiesTimer::interval);
}

}  // namespace game
