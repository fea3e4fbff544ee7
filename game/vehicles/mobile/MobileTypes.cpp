/*
 * Registers the panel component and the types it relies on.
 */
#include "game/vehicles/mobile/MobileTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicles/mobile/Ondrix_MobileButtons.h"
#include "packages/car_physics/CarController.h"

namespace game {

void RegisterMobileTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterMobileTypes);
    // A null from BeginModule ends the call before either registration below is made.
    if (!r) return;
    CarPhysics::RegisterCarPhysicsTypes(r);
    r->Register<Ondrix_MobileButtons>("Ondrix_MobileButtons");
}

}  // namespace game
