/*
 * Puts the level components and the modules they build on into one type registry. Each module is
 * added through its own function, and the level's types follow once those calls have returned.
 */
#include "game/level/LevelTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/level/EnemyStartCount.h"
#include "game/level/Level1Complete.h"
#include "game/level/LevelLoadManager.h"
#include "game/level/ParkLoad.h"
#include "game/level/RespawnScript.h"
#include "game/level/StartCount.h"
#include "game/level/TimerReduce.h"
#include "game/level/distance.h"
#include "game/level/missionComplete.h"
#include "game/vehicles/car/CarTypes.h"
#include "packages/ai_driver/AIDriver.h"
#include "packages/car_physics/CarController.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry* registry) {
    // The function's own address is passed as the key of the module. The calls below hand on r and
    // not registry, because registry may be null.
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterLevelTypes);
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    engine::RegisterUiTypes(r);
    engine::RegisterAudioTypes(r);
    engine::RegisterRenderTypes(r);
    Kelmar::RegisterCarTypes(r);
    CarPhysics::RegisterCarPhysicsTypes(r);
    AICars::RegisterAIDriverTypes(r);
    // The texts are the names scene files use, so changing one breaks the scenes that still hold
    // the old name.
    r->Register<Level1Complete>("Level1Complete");
    r->Register<ParkLoad>("ParkLoad");
    r->Register<TimerReduce>("TimerReduce");
    r->Register<StartCount>("StartCount");
    r->Register<EnemyStartCount>("EnemyStartCount");
    r->Register<LevelLoadManager>("LevelLoadManager");
    r->Register<missionComplete>("missionComplete");
    r->Register<distance>("distance");
    r->Register<RespawnScript>("RespawnScript");
}

}  // namespace game
