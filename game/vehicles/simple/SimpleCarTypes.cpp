/*
 * Registers the car types under their scene names, together with the engine's wheel, UI and audio
 * types.
 */
#include "game/vehicles/simple/SimpleCarTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/UiTypes.h"
#include "game/vehicles/simple/cDriver0.h"
#include "game/vehicles/simple/cDriver1.h"
#include "game/vehicles/simple/vehicle_enterexit.h"

namespace game {

void RegisterSimpleCarTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterSimpleCarTypes);
    // A null result means this call has nothing to register.
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    engine::RegisterUiTypes(r);
    engine::RegisterAudioTypes(r);
    r->Register<cDriver0>("cDriver0");
    r->Register<cDriver1>("cDriver1");
    r->Register<vehicle_enterexit>("vehicle_enterexit");
}

}  // namespace game
