/*
 * Makes component types known to the TypeRegistry by calling one registration function per module,
 * most of them in namespace game and two in Kelmar. Each call names its module directly, so the
 * linker has to keep that code even when it sits in a static library; types registered by static
 * initialisers alone could be dropped without a build error. A new entry needs its header above
 * and its call in the list.
 */
#include "app/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/console/ConsoleTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/level/FuelTypes.h"
#include "game/level/LevelTypes.h"
#include "game/promo/PromoTypes.h"
#include "game/vehicles/boost/BoostTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/cameras/UtilityCameraTypes.h"
#include "game/vehicles/car/VehicleStandardInput.h"
#include "game/vehicles/flying/FlyingTypes.h"
#include "game/vehicles/mobile/MobileTypes.h"
#include "game/vehicles/motorbike/BikeTypes.h"
#include "game/vehicles/police/PoliceLights.h"
#include "game/vehicles/simple/SimpleCarTypes.h"

namespace app {

// The top-level modules only: each registers what it builds on first.
void RegisterAllTypes() {
    game::RegisterLevelTypes();
    game::RegisterAdsTypes();
    game::RegisterPromoTypes();
    game::RegisterFuelTypes();
    game::RegisterConsoleTypes();
    game::RegisterEffectsTypes();
    game::RegisterFrontendTypes();
    game::RegisterPoliceTypes();
    Kelmar::RegisterVehicleInputTypes();
    Kelmar::RegisterCameraTypes();
    game::RegisterMobileTypes();
    game::RegisterFlyingTypes();
    game::RegisterMotorbikeTypes();
    game::RegisterBoostTypes();
    game::RegisterSimpleCarTypes();
    game::RegisterUtilityCameraTypes();
}

}  // namespace app
