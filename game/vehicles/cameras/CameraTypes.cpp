/*
 * Enters the vehicle camera components in a type registry under the names scene files use.
 */
#include "game/vehicles/cameras/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicles/cameras/VehicleCameraController.h"
#include "game/vehicles/cameras/VehicleViewConfig.h"

namespace Kelmar {

void RegisterCameraTypes(engine::TypeRegistry* registry) {
    // The function passes its own address to identify the module; a null result ends the call
    // before anything is registered here.
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterCameraTypes);
    if (!r) return;
    engine::RegisterRenderTypes(r);
    engine::RegisterPhysicsTypes(r);
    r->Register<VehicleViewConfig>("VehicleViewConfig");
    r->Register<VehicleCameraController>("VehicleCameraController");
}

}  // namespace Kelmar
