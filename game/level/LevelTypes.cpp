#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/level/EnemyStartCount.h"
#include "game/level/Level1Complete.h"
#include "game/level/LevelLoadManager.h"
#include "game/level/ParkLoad.h"
#include "game/level/StartCount.h"
#include "game/level/TimerReduce.h"
#include "game/level/distance.h"
#include "game/level/missionComplete.h"

namespace game {

namespace {
template <class T>
void Add(const char* name) {
    auto& registry = engine::TypeRegistry::Get();
    if (!registry.Find<T>()) registry.Register<T>(name);
}
}  // namespace

void RegisterLevelTypes() {
    Add<Level1Complete>("Level1Complete");
    Add<ParkLoad>("ParkLoad");
    Add<TimerReduce>("TimerReduce");
    Add<StartCount>("StartCount");
    Add<EnemyStartCount>("EnemyStartCount");
    Add<LevelLoadManager>("LevelLoadManager");
    Add<missionComplete>("missionComplete");
    Add<distance>("distance");
}

}  // namespace game
