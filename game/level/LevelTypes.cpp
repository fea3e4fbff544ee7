#include "game/level/LevelTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/level/CheckPoint.h"
#include "game/level/EnemyStartCount.h"
#include "game/level/EnviroLoad.h"
#include "game/level/Level1Complete.h"
#include "game/level/LevelLoadManager.h"
#include "game/level/ParkLoad.h"
#include "game/level/PoliceLighton.h"
#include "game/level/ResetObject.h"
#include "game/level/Respawn.h"
#include "game/level/RespawnScript.h"
#include "game/level/StartCount.h"
#include "game/level/SwapImage.h"
#include "game/level/SwitchView.h"
#include "game/level/TimerReduce.h"
#include "game/level/damageControl.h"
#include "game/level/damageTrigger.h"
#include "game/level/directionalArrow.h"
#include "game/level/distance.h"
#include "game/level/missionComplete.h"
#include "game/vehicles/car/CarTypes.h"
#include "game/vehicles/police/PoliceLights.h"
#include "packages/ai_driver/AIDriver.h"
#include "packages/car_physics/CarController.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterLevelTypes);
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    engine::RegisterUiTypes(r);
    engine::RegisterAudioTypes(r);
    engine::RegisterRenderTypes(r);
    Kelmar::RegisterCarTypes(r);
    CarPhysics::RegisterCarPhysicsTypes(r);
    AICars::RegisterAIDriverTypes(r);
    RegisterPoliceTypes(r);
    r->Register<Level1Complete>("Level1Complete");
    r->Register<ParkLoad>("ParkLoad");
    r->Register<TimerReduce>("TimerReduce");
    r->Register<StartCount>("StartCount");
    r->Register<EnemyStartCount>("EnemyStartCount");
    r->Register<LevelLoadManager>("LevelLoadManager");
    r->Register<missionComplete>("missionComplete");
    r->Register<distance>("distance");
    r->Register<damageControl>("damageControl");
    r->Register<damageTrigger>("damageTrigger");
    r->Register<ResetObject>("ResetObject");
    r->Register<directionalArrow>("directionalArrow");
    r->Register<PoliceLighton>("PoliceLighton");
    r->Register<SwitchView>("SwitchView");
    r->Register<SwapImage>("SwapImage");
    r->Register<EnviroLoad>("EnviroLoad");
    r->Register<Respawn>("Respawn");
    r->Register<CheckPoint>("CheckPoint");
    r->Register<RespawnScript>("RespawnScript");
}

}  // namespace game
