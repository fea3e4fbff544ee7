#include "app/GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/console/ConsoleTypes.h"
#include "game/level/LevelTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/car/CarTypes.h"
#include "game/vehicles/car/VehicleStandardInput.h"
#include "game/vehicles/police/PoliceLights.h"
#include "packages/ai_driver/AIDriver.h"
#include "packages/car_physics/CarController.h"

namespace app {

void RegisterAllTypes() {
    engine::RegisterRenderTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterWheelColliderType();
    CarPhysics::RegisterCarPhysicsTypes();
    AICars::RegisterAIDriverTypes();
    game::RegisterCarTypes();
    Kelmar::RegisterVehicleInputTypes();
    game::RegisterCameraTypes();
    game::RegisterPoliceTypes();
    game::RegisterLevelTypes();
    game::RegisterConsoleTypes();
}

}  // namespace app
