/*
 * Puts the motorbike components and the modules they rely on into a type registry, the other
 * modules first.
 */
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/vehicles/motorbike/BikeAnimation.h"
#include "game/vehicles/motorbike/BikeCamera.h"
#include "game/vehicles/motorbike/BikeControl.h"
#include "game/vehicles/motorbike/BikeManager.h"
#include "game/vehicles/police/PoliceLights.h"
#include "packages/car_physics/CarController.h"
#include "packages/motorbike/SkidMarks.h"

namespace game {

void RegisterMotorbikeTypes(engine::TypeRegistry* registry) {
    // The function's own address tells the registry which module this is. A null result ends the
    // call before anything is registered, the modules below included.
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterMotorbikeTypes);
    if (!r) return;
    Motorbike::RegisterMotorbikePackageTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterAudioTypes(r);
    RegisterPoliceTypes(r);
    CarPhysics::RegisterCarPhysicsTypes(r);
    r->Register<BikeControl>("BikeControl");
    r->Register<BikeCamera>("BikeCamera");
    r->Register<BikeAnimation>("BikeAnimation");
    r->Register<BikeManager>("BikeManager");
}

}  // namespace game
