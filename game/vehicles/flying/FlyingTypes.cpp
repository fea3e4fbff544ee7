/*
 * Enters the flying components, and the modules registered along with them, into one type registry
 * through a single function that passes the registry returned by BeginModule to each later call.
 */
#include "game/vehicles/flying/FlyingTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicles/flying/JetParticleEffect.h"
#include "game/vehicles/flying/SwitchForSACar.h"
#include "game/vehicles/flying/WingsAnimation.h"
#include "game/vehicles/flying/wings.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/car_physics/CarController.h"
#include "packages/sample_input/OnScreenControls.h"

namespace game {

void RegisterFlyingTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterFlyingTypes);
    // A null result skips the modules below as well as the four types.
    if (!r) return;
    engine::RegisterRenderTypes(r);
    engine::RegisterAudioTypes(r);
    CarPhysics::RegisterCarPhysicsTypes(r);
    Aeroplane::RegisterAeroplaneTypes(r);
    SampleInput::RegisterSampleInputTypes(r);
    r->Register<Custom::SwitchForSACar>("SwitchForSACar");
    // The registered name leaves out the namespaces, so the string does not depend on where the
    // class is declared.
    r->Register<KorvaStandardAssets::Vehicles::Aeroplane::JetParticleEffect>("JetParticleEffect");
    r->Register<wings>("wings");
    r->Register<WingsAnimation>("WingsAnimation");
}

}  // namespace game
