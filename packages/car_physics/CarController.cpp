#include "packages/car_physics/CarController.h"

#include "engine/core/TypeRegistry.h"
#include "packages/car_physics/FollowCamera.h"

namespace CarPhysics {

void CarController::Reflect(engine::TypeBuilder<CarController>& t) {
    using C = CarController;
    t.Field("gasInput", &C::gasInput)
        .Field("brakeInput", &C::brakeInput)
        .Field("steerInput", &C::steerInput)
        .Field("handbrakeInput", &C::handbrakeInput)
        .Field("boostInput", &C::boostInput)
        .Field("canControl", &C::canControl)
        .Field("externallyControlled", &C::externallyControlled)
        .Field("useNOS", &C::useNOS);
}

void RegisterCarPhysicsTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterCarPhysicsTypes);
    if (!r) return;
    r->Register<CarController>("CarPhysics.CarController");
    r->Register<FollowCamera>("CarPhysics.FollowCamera");
}

}  // namespace CarPhysics
