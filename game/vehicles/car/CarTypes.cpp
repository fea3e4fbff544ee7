/*
 * Registers the car's components through BeginModule, which gets this same function and may return
 * null, in which case nothing is registered; the wheel collider type goes in before the
 * components.
 */
#include "game/vehicles/car/CarTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/car/GroundMaterialManager.h"
#include "game/vehicles/car/VehicleController.h"

namespace Kelmar {

void RegisterCarTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterCarTypes);
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    r->Register<GroundMaterialManager>("GroundMaterialManager");
    r->Register<VehicleController>("VehicleController");
}

}  // namespace Kelmar
