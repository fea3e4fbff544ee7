/*
 * Drains the park bar frame by frame unless the player's mission component says it is refilling.
 */
#include "game/level/ParkLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/Level1Complete.h"
#include "game/level/LevelLookup.h"
#include "game/level/LevelTags.h"

namespace game {

void ParkLoad::Update() {
    const engine::GameObject& player = RequireTagged(LevelTag::Player, "ParkLoad");
    triggerExit = RequireComponent<Level1Complete>(player, "Level1Complete", "ParkLoad").Parktriggerexit;
    // With a loadingTime of 3 s, a frame of 0.03 s takes off 0.01, so a full bar lasts about 100
    // such frames.
    if (!triggerExit)
        loadingBar->setFillAmount(loadingBar->fillAmount() - engine::Time::deltaTime() / loadingTime);
}

void ParkLoad::Reflect(engine::TypeBuilder<ParkLoad>& t) {
    t.Field("loadingTime", &ParkLoad::loadingTime)
        .Field("loadingBar", &ParkLoad::loadingBar)
        .Field("triggerExit", &ParkLoad::triggerExit);
}

}  // namespace game
