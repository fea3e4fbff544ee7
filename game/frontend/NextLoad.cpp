/*
 * Leads returning players from the first scene to the main menu, with an interstitial on the way
 * if one is ready. Start requests the ad and launches the routine, whose first wait gives that
 * request time to load.
 */
#include "game/frontend/NextLoad.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdManagers.h"
#include "game/common/ProgressKeys.h"
#include "packages/video_ads/Advertisement.h"

namespace game {

namespace {
constexpr const char* kWho = "NextLoad";
}

void NextLoad::Awake() { VideoAds::Advertisement::Initialize(korvaGameId, false); }

void NextLoad::Start() {
    if (Progress::AgedSaved() <= 0) return;
    if (AdmobAds_Custom* ads = BannerManagerFor(kWho, "the first interstitial request"))
        ads->RequestInterstitial(false);
    engine::Debug::Log("First Scene Ad Loadddddddddddddddddddddd");
    StartRoutine(LoadMainMenuRoutine());
}

engine::Routine NextLoad::LoadMainMenuRoutine() {
    co_await engine::WaitForSeconds{kAdSeconds};
    // Read again because the stored answer may have changed during the wait; ending here also
    // skips the menu load.
    if (Progress::AgedSaved() <= 0) co_return;
    // Looked up afresh, so no pointer to the manager is held across the wait.
    AdmobAds_Custom* ads = BannerManagerFor(kWho, "the first interstitial");
    if (ads && ads->IsInterstitialLoaded()) {
        ads->ShowInterstitial();
        engine::Debug::Log("First Scene Ad Showwwwwwwwwwwwwwwww");
    }
    co_await engine::WaitForSeconds{kLoadSeconds};
    engine::SceneManager::LoadScene("MainMenu");
}

void NextLoad::Reflect(engine::TypeBuilder<NextLoad>& t) { t.Field("korvaGameId", &NextLoad::korvaGameId); }

}  // namespace game
