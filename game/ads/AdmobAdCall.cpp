/*
 * Relays button operations to the shared ad manager, looking it up afresh at each call and keeping
 * no pointer to it. The one delayed step is the request that follows a click.
 */
#include "game/ads/AdmobAdCall.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdmobAds_Custom.h"

namespace game {

void AdmobAdCall::Start() {
    if (AdmobAds_Custom* m = AdmobAds_Custom::instance()) m->RequestInterstitial(false);
}

void AdmobAdCall::LoadBanner() {
    if (AdmobAds_Custom* m = AdmobAds_Custom::instance()) m->RequestBanner();
}

void AdmobAdCall::ShowBannerAd() {
    if (AdmobAds_Custom* m = AdmobAds_Custom::instance()) m->ShowBannerAd();
}

void AdmobAdCall::HideBannerAd() {
    if (AdmobAds_Custom* m = AdmobAds_Custom::instance()) m->HideBanner();
}

void AdmobAdCall::DestroyBannerAd() {
    if (AdmobAds_Custom* m = AdmobAds_Custom::instance()) m->DestroyBanner();
}

void AdmobAdCall::Btn_Clk() {
    AdmobAds_Custom* m = AdmobAds_Custom::instance();
    if (!m) return;
    m->ShowInterstitial();
    // Runs whether an ad was shown or only requested. Each click starts a routine of its own:
    // clicks at 0 s and 1 s make requests at 5 s and 6 s.
    StartRoutine(RequestInterstitialLaterRoutine());
}

engine::Routine AdmobAdCall::RequestInterstitialLaterRoutine() {
    co_await engine::WaitForSeconds{kRequestLaterSeconds};
    // Looked up again after the wait, since the manager seen at the click may be gone by now.
    if (AdmobAds_Custom* m = AdmobAds_Custom::instance()) m->RequestInterstitial(false);
}

void AdmobAdCall::GoBack() { engine::SceneManager::LoadScene(loadingSceneName); }

void AdmobAdCall::Reflect(engine::TypeBuilder<AdmobAdCall>& t) {
    using A = AdmobAdCall;
    t.Field("loadingSceneName", &A::loadingSceneName)
        .Op("LoadBanner", &A::LoadBanner)
        .Op("ShowBannerAd", &A::ShowBannerAd)
        .Op("HideBannerAd", &A::HideBannerAd)
        .Op("DestroyBannerAd", &A::DestroyBannerAd)
        .Op("Btn_Clk", &A::Btn_Clk)
        .Op("GoBack", &A::GoBack);
}

}  // namespace game
