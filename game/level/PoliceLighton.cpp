/*
 * Turns on the light bar of the player's vehicle after a delay and offers an operation that
 * toggles it. The bar is looked up through target at each use, and nothing is switched when there
 * is none.
 */
#include "game/level/PoliceLighton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/LevelTags.h"
#include "game/vehicles/police/PoliceLights.h"

namespace game {

PoliceLights* PoliceLighton::Bar() const { return target ? target->GetComponent<PoliceLights>() : nullptr; }

void PoliceLighton::Start() {
    engine::GameObject* player = engine::GameObject::FindWithTag(std::string(LevelTag::Player));
    target = player ? player->transform() : nullptr;
    if (!player)
        engine::Debug::LogError("PoliceLighton on '" + gameObject()->path() +
                                "': no object tagged \"Player\", the lights are not switched");
    StartRoutine(PoliceLightsOnRoutine());
    // Set at once, ahead of the delayed switch-on, so the first toggle gives 0, lights off.
    lightState = 1;
}

void PoliceLighton::PoliceLightSwitch() {
    PoliceLights* bar = Bar();
    // Without a bar, lightState does not advance either.
    if (!bar) return;
    // Alternates between two values: 0 becomes 1, and 1 would become 2, so it returns to 0.
    lightState = lightState + 1 > 1 ? 0 : lightState + 1;
    bar->activeLight = lightState == 1;
}

engine::Routine PoliceLighton::PoliceLightsOnRoutine() {
    co_await engine::WaitForSeconds{kSwitchOnSeconds};
    if (PoliceLights* bar = Bar()) bar->activeLight = true;
}

void PoliceLighton::Reflect(engine::TypeBuilder<PoliceLighton>& t) {
    t.Field("lightState", &PoliceLighton::lightState)
        .Field("target", &PoliceLighton::target)
        .Op("PoliceLightSwitch", &PoliceLighton::PoliceLightSwitch);
}

}  // namespace game
