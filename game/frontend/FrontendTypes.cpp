/*
 * Enters the front end's component classes in a type registry, together with the modules they rely
 * on. The registry to use is the one BeginModule returns, not the argument, and every later call
 * goes through it. A new front-end component needs its header above and a line in the list below,
 * under the name scenes use for it.
 */
#include "game/frontend/FrontendTypes.h"
#include "game/promo/PromoTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/ads/AdsTypes.h"
#include "game/frontend/CarSelection.h"
#include "game/frontend/DataHandler.h"
#include "game/frontend/DataImplementer.h"
#include "game/frontend/DropDownScript.h"
#include "game/frontend/GameManager.h"
#include "game/frontend/LevelReset.h"
#include "game/frontend/LevelSelectionManager.h"
#include "game/frontend/LevelUnlocker.h"
#include "game/frontend/LoadLevelOnClick.h"
#include "game/frontend/LoadingComponent.h"
#include "game/frontend/LoadingScript.h"
#include "game/frontend/MainMenuManager.h"
#include "game/frontend/MenuAppear.h"
#include "game/frontend/Music.h"
#include "game/frontend/Mute.h"
#include "game/frontend/NextLoad.h"
#include "game/frontend/SelectedCar.h"
#include "game/frontend/ShowRoom.h"

namespace game {

void RegisterFrontendTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterFrontendTypes);
    // Null means there is nothing to do here, and leaving at this point also skips the calls for
    // the other modules.
    if (!r) return;
    // Components below refer to types from other modules, for example CarSelection to engine::Text
    // and DropDownScript to engine::Dropdown and the ad managers, so asking for this module alone
    // brings those in too.
    engine::RegisterUiTypes(r);
    engine::RegisterAudioTypes(r);
    engine::RegisterRenderTypes(r);
    RegisterAdsTypes(r);
    RegisterPromoTypes(r);
    r->Register<CarSelection>("CarSelection");
    r->Register<SelectedCar>("SelectedCar");
    r->Register<DataImplementer>("DataImplementer");
    r->Register<DataHandler>("DataHandler");
    r->Register<ShowRoom>("ShowRoom");
    r->Register<LevelSelectionManager>("LevelSelectionManager");
    r->Register<LevelUnlocker>("LevelUnlocker");
    r->Register<Music>("Music");
    r->Register<Mute>("Mute");
    r->Register<NextLoad>("NextLoad");
    r->Register<DropDownScript>("DropDownScript");
    r->Register<MainMenuManager>("MainMenuManager");
    r->Register<LoadingScript>("LoadingScript");
    r->Register<LoadingComponent>("LoadingComponent");
    r->Register<LoadLevelOnClick>("LoadLevelOnClick");
    r->Register<GameManager>("GameManager");
    r->Register<MenuAppear>("MenuAppear");
    r->Register<LevelReset>("LevelReset");
}

}  // namespace game
