/*
 * Adds the two fuel-station components to a type registry, after the three modules they rest on.
 */
#include "game/level/FuelTypes.h"
#include "game/promo/PromoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdsTypes.h"
#include "game/level/LevelTypes.h"
#include "game/level/RefillFuel.h"
#include "game/level/Repairing.h"

namespace game {

void RegisterFuelTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterFuelTypes);
    // A null result ends the call here, with none of the registrations below made.
    if (!r) return;
    RegisterLevelTypes(r);
    RegisterAdsTypes(r);
    RegisterPromoTypes(r);
    r->Register<RefillFuel>("RefillFuel");
    r->Register<Repairing>("Repairing");
}

}  // namespace game
