/*
 * Runs the fuel tank as a countdown in the physics step and turns an empty tank into a paused
 * refill menu with one advertisement per emptying. Awake requests an interstitial early, so that
 * FixedUpdate can test whether one is loaded when the tank runs dry; Refill requests the next.
 * FirstTime ties the two together: FixedUpdate clears it once an advertisement routine has started
 * and Refill sets it again. The routines must wait in real time, because FixedUpdate sets the time
 * scale to 0 in the same step that starts them.
 */
#include "game/level/RefillFuel.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/ads/AdManagers.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/ads/MoPubAd.h"
#include "game/common/MissingLinks.h"
#include "game/common/ProgressKeys.h"
#include "game/promo/Ads.h"

namespace game {

namespace {

// The scene's cross-promotion tiles begin a new rotation (nothing when the scene has no manager).
void ResetMainBanners() {
    if (Ads* ads = Ads::Instance.get()) ads->ResetMainBanners();
}

}  // namespace

// The flag is passed by address so that the lookup can remember across calls that the missing
// manager was already logged. Videos has a flag of its own.
AdmobAds_Custom* RefillFuel::Banners() {
    return BannerManagerFor("RefillFuel on '" + gameObject()->path() + "'", "the empty-tank interstitial",
                            &warnedNoBanners_);
}

MoPubAd* RefillFuel::Videos() {
    return VideoShowerFor("RefillFuel on '" + gameObject()->path() + "'", "the empty-tank video",
                          &warnedNoVideos_);
}

void RefillFuel::RequestInterstitial() {
    if (AdmobAds_Custom* m = Banners()) m->RequestInterstitial(false);
}

void RefillFuel::Awake() {
    RequestInterstitial();
    modeValue = Progress::Mode();
    if (modeValue != 0 && modeValue != 1) return;
    if (engine::GameObject* traffic = trafficOff.get()) traffic->SetActive(modeValue == 1);
    else
        engine::Debug::LogError("RefillFuel on '" + gameObject()->path() +
                                "': no trafficOff object to show or hide for play mode " +
                                std::to_string(modeValue));
}

void RefillFuel::Start() {
    MissingLinks missing;
    missing.Need(countdownText != nullptr, "countdownText");
    missing.Need(menu != nullptr, "menu");
    missing.Need(AdPanel != nullptr, "AdPanel");
    missing.Report("RefillFuel on '" + gameObject()->path() + "': the fuel goes on without ");
    ShowPanel(false);
    FirstTime = true;
}

void RefillFuel::FixedUpdate() {
    // The fill is set before the drain, so the gauge lags one step behind: 60 s left of 120 draws
    // 0.5.
    if (engine::Image* gauge = countdownText.get()) gauge->setFillAmount(timeLeft / capacity);
    timeLeft -= engine::Time::fixedDeltaTime();
    // timeLeft is not clamped: 0.01 s left and a 0.02 s step give -0.01, which counts as empty.
    if (timeLeft > 0.0f) return;
    if (FirstTime) {
        const AdmobAds_Custom* banners = Banners();
        if (banners && banners->IsInterstitialLoaded()) StartRoutine(ShowInterstitialRoutine());
        else StartRoutine(ShowVideoAdRoutine());
        FirstTime = false;
    }
    if (engine::GameObject* m = menu.get()) m->SetActive(true);
    engine::AudioListener::setVolume(0.0f);
    engine::Time::SetTimeScale(0.0f);
}

void RefillFuel::Refill() {
    // Assigned, not added, so a deficit below 0 is dropped. It has to be above 0 before time runs
    // again, or the next step would pause the game once more.
    timeLeft = capacity;
    if (engine::GameObject* m = menu.get()) m->SetActive(false);
    engine::AudioListener::setVolume(1.0f);
    engine::Time::SetTimeScale(1.0f);
    FirstTime = true;
    ResetMainBanners();
    RequestInterstitial();
}

void RefillFuel::ShowPanel(bool shown) {
    if (engine::GameObject* panel = AdPanel.get()) panel->SetActive(shown);
}

engine::Routine RefillFuel::ShowInterstitialRoutine() {
    ShowPanel(true);
    co_await engine::WaitForSecondsRealtime{kPanelLeadSeconds};
    // Looked up again here, so no manager pointer is held across the wait.
    if (AdmobAds_Custom* m = Banners()) m->ShowInterstitial();
    co_await engine::WaitForSecondsRealtime{kPanelTrailSeconds};
    ShowPanel(false);
}

engine::Routine RefillFuel::ShowVideoAdRoutine() {
    ShowPanel(true);
    co_await engine::WaitForSecondsRealtime{kPanelLeadSeconds};
    if (MoPubAd* m = Videos()) m->ShowStandardVideoAd();
    co_await engine::WaitForSecondsRealtime{kPanelTrailSeconds};
    ShowPanel(false);
}

void RefillFuel::Reflect(engine::TypeBuilder<RefillFuel>& t) {
    using R = RefillFuel;
    // capacity is not registered, so it keeps its 120 s default whatever the scene holds.
    t.Field("timeLeft", &R::timeLeft)
        .Field("countdownText", &R::countdownText)
        .Field("AdPanel", &R::AdPanel)
        .Field("FirstTime", &R::FirstTime)
        .Field("modeValue", &R::modeValue)
        .Field("trafficOff", &R::trafficOff)
        .Field("menu", &R::menu)
        .Op("Refill", &R::Refill);
}

}  // namespace game
