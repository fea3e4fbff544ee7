#include "game/vehicles/cameras/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/cameras/VehicleCameraController.h"
#include "game/vehicles/cameras/VehicleViewConfig.h"

namespace game {

void RegisterCameraTypes() {
    auto& registry = engine::TypeRegistry::Get();
    if (!registry.Find<Kelmar::VehicleViewConfig>())
        registry.Register<Kelmar::VehicleViewConfig>("VehicleViewConfig");
    if (!registry.Find<Kelmar::VehicleCameraController>())
        registry.Register<Kelmar::VehicleCameraController>("VehicleCameraController");
}

}  // namespace game
