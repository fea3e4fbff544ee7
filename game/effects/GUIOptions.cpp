/*
 * Draws live tuning controls that write straight into the traffic spawner's fields. Start finds
 * the spawner and stores its pool size; OnGUI then reads and writes the spawner on each call,
 * using that stored size as the slider's upper end and for the near-car count.
 */
#include "game/effects/GUIOptions.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/GUI.h"
#include "game/common/FloatText.h"

namespace game {

void GUIOptions::Start() {
    // The argument true lets the search return an inactive spawner too.
    spawner_ = engine::FindObjectOfType<Traffic::TrafficSpawner>(true);
    if (!spawner_) {
        engine::Debug::LogError("GUIOptions on '" + gameObject()->path() +
                                "': no traffic spawner in the scene, the traffic panel is not drawn");
        return;
    }
    carPoolSize_ = static_cast<float>(spawner_->trafficCars.size());
}

void GUIOptions::OnGUI() {
    Traffic::TrafficSpawner* s = spawner_.get();
    // Empty when Start found no spawner, so the panel stays blank.
    if (!s) return;
    using engine::GUI;
    using engine::Rect;
    const float h = static_cast<float>(engine::Screen::height());
    GUI::Label(Rect(10, h - 45, 350, 25), "Target Amount of cars: " + std::to_string(s->numberOfCars));
    // A spawner that is not running (the play mode hides the traffic) has every car off the scene.
    const float far = s->isActiveAndEnabled() ? static_cast<float>(s->farCars) : carPoolSize_;
    // With a pool of 50 and 12 far cars this gives 38; a stopped spawner gives 50 - 50 = 0.
    GUI::Label(Rect(10, h - 25, 350, 25), "Actual Amount of cars on scene: " + FloatText(carPoolSize_ - far));
    // The slider works in floats, so 17.6 is rounded to 18 rather than cut to 17.
    s->numberOfCars = static_cast<int>(std::lround(GUI::HorizontalSlider(
        Rect(10, h - 55, 250, 25), static_cast<float>(s->numberOfCars), 0.0f, carPoolSize_)));
    GUI::Label(Rect(10, h - 110, 350, 25), "Respawn Time " + FloatText(s->respawnTime));
    s->respawnTime = GUI::HorizontalSlider(Rect(120, h - 110, 100, 25), s->respawnTime, 0.0f, 20.0f);
    s->respawnUpsideDown =
        GUI::Toggle(Rect(10, h - 90, 250, 25), s->respawnUpsideDown, "Auto Respawn upside down cars?");
}

void GUIOptions::Reflect(engine::TypeBuilder<GUIOptions>&) {}

}  // namespace game
