#include "app/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/console/ConsoleTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/level/FuelTypes.h"
#include "game/level/LevelTypes.h"
#include "game/promo/PromoTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/car/VehicleStandardInput.h"
#include "game/vehicles/police/PoliceLights.h"

namespace app {

// The top-level modules only: each registers what it builds on first.
void RegisterAllTypes() {
    game::RegisterLevelTypes();
    game::RegisterAdsTypes();
    game::RegisterPromoTypes();
    game::RegisterFuelTypes();
    game::RegisterConsoleTypes();
    game::RegisterFrontendTypes();
    game::RegisterPoliceTypes();
    Kelmar::RegisterVehicleInputTypes();
    Kelmar::RegisterCameraTypes();
}

}  // namespace app
