/*
 * Holds an opponent's AI driver disabled while a coroutine counts down in game time, then releases
 * it.
 */
#include "game/level/EnemyStartCount.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/LevelLookup.h"

namespace game {

void EnemyStartCount::Start() { StartRoutine(CountdownRoutine()); }

engine::Routine EnemyStartCount::CountdownRoutine() {
    controller = &RequireComponent<AICars::AIDriver>(*gameObject(), "AIDriver", "EnemyStartCount");
    controller->setEnabled(false);
    // Restarts the count from countMax, so a value set for count in the scene has no effect.
    count = countMax;
    while (count > 0) {
        co_await engine::WaitForSeconds{kStepSeconds};
        // Lowered after the wait: from 3, count reads 2 at 2.5 s, 1 at 5 s and 0 at 7.5 s.
        --count;
    }
    controller->setEnabled(true);
}

void EnemyStartCount::Reflect(engine::TypeBuilder<EnemyStartCount>& t) {
    using E = EnemyStartCount;
    t.Field("countMax", &E::countMax).Field("count", &E::count).Field("controller", &E::controller);
}

}  // namespace game
