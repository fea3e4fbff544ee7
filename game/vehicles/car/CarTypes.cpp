#include "game/vehicles/car/CarTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/car/GroundMaterialManager.h"
#include "game/vehicles/car/VehicleController.h"

namespace game {

void RegisterCarTypes() {
    auto& registry = engine::TypeRegistry::Get();
    if (!registry.Find<Kelmar::GroundMaterialManager>())
        registry.Register<Kelmar::GroundMaterialManager>("GroundMaterialManager");
    if (!registry.Find<Kelmar::VehicleController>()) registry.Register<Kelmar::VehicleController>("VehicleController");
}

}  // namespace game
