/*
 * Makes the promotion components known to the type registry, after the UI types and the
 * installed-apps plug-in.
 */
#include "game/promo/PromoTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "game/promo/Ads.h"
#include "game/promo/Call.h"
#include "game/promo/LoadJarClass.h"
#include "packages/package_lister/PackageLister.h"

namespace game {

void RegisterPromoTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterPromoTypes);
    // A null result ends the call before anything is registered or installed.
    if (!r) return;
    engine::RegisterUiTypes(r);
    PackageLister::InstallPlugin();
    r->Register<Ads>("Ads");
    r->Register<Call>("Call");
    r->Register<LoadJarClass>("LoadJarClass");
}

}  // namespace game
