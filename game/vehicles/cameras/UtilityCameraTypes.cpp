/*
 * Enters five small behaviours in a type registry, after the render and physics types, so that
 * scene files can create them by name.
 */
#include "game/vehicles/cameras/UtilityCameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicles/cameras/Boat.h"
#include "game/vehicles/cameras/TempCameraMove.h"
#include "game/vehicles/cameras/TouchToMouse.h"
#include "game/vehicles/cameras/rotateCar.h"
#include "game/vehicles/cameras/scr_camera.h"

namespace game {

void RegisterUtilityCameraTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterUtilityCameraTypes);
    if (!r) return;
    engine::RegisterRenderTypes(r);
    engine::RegisterPhysicsTypes(r);
    // The strings are separate from the class names: a class can be renamed freely, but scenes
    // depend on the string.
    r->Register<rotateCar>("rotateCar");
    r->Register<scr_camera>("scr_camera");
    r->Register<TempCameraMove>("TempCameraMove");
    r->Register<TouchToMouse>("TouchToMouse");
    r->Register<Boat>("Boat");
}

}  // namespace game
