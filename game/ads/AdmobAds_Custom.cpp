/*
 * Drives one banner and one interstitial through the SDK. Awake settles which manager is kept,
 * Start initialises the SDK, and the request methods then build a view, attach handlers and load
 * it. SDK events pass through the inbox and reach the handlers from Update. The banner has a
 * destroyed flag beside its pointer, and the show, hide and destroy calls test both.
 */
#include "game/ads/AdmobAds_Custom.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "game/common/KeptFirst.h"
#include "game/common/ProgressKeys.h"
#include "packages/banner_ads/MobileAds.h"

#ifndef CITYDRIVE_AD_TEST_APP_ID
#error "the ad test ids are build settings (game/ads/CMakeLists.txt)"
#endif

namespace game {

using engine::Debug::Log;

namespace {

// A float cut toward zero into an int, saturating at the int range (NaN gives 0).
int CutToInt(double v) {
    // NaN is the one value unequal to itself. It must leave here: both comparisons below are false
    // for it, so it would reach the int cast, which is undefined for NaN.
    if (!(v == v)) return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Clamped before the cast, because converting a double outside the int range is undefined.
    // 320.9 gives 320, -0.5 gives 0 and 1e12 gives 2147483647.
    return static_cast<int>(std::trunc(v < lo ? lo : v > hi ? hi : v));
}

}  // namespace

AdmobAds_Custom* AdmobAds_Custom::instance() { return KeptFirst<AdmobAds_Custom>::Get(); }

void AdmobAds_Custom::Awake() {
    // Read before Claim, since afterwards instance() may already be this object and would not tell
    // whether the place was empty.
    const bool first = !instance();
    copy_ = !KeptFirst<AdmobAds_Custom>::Claim(this);
    if (first && instance() == this) gameObject()->setName("Admob Instance");
}

void AdmobAds_Custom::Start() {
    // A copy must not initialise the SDK a second time or request a banner beside the kept
    // manager's.
    if (copy_) return;
    BannerAds::MobileAds::Initialize(testAds ? CITYDRIVE_AD_TEST_APP_ID : appId_Android);
    if (Progress::AgedSaved() >= 1) {
        RequestBanner();
        Log("Banner Request Sentttttttttttttt");
    }
}

// The handlers capture a raw `this`. That holds because this call alone runs them, so the manager
// still exists when they start.
void AdmobAds_Custom::Update() { inbox_->Drain(this); }

bool AdmobAds_Custom::IsChildUser() { return Progress::SavedAge() < AdultAge; }

int AdmobAds_Custom::AdaptiveWidth() const {
    const engine::ScreenRect safe = engine::Screen::safeArea();
    // A safe area without a width falls back to the full screen width.
    const float pixels = safe.width > 0 ? safe.width : static_cast<float>(engine::Screen::width());
    const float scale = BannerAds::MobileAds::GetDeviceScale();
    // Written as !(scale > 0) so that NaN is caught too; scale <= 0 would be false for it. An
    // infinite scale would otherwise divide the width down to 0.
    if (!(scale > 0) || !std::isfinite(scale)) {
        engine::Debug::LogWarning("AdmobAds_Custom: the device scale is " + std::to_string(scale) +
                                  "; the adaptive banner takes the screen width of " +
                                  std::to_string(engine::Screen::width()) + " pixels undivided");
        return engine::Screen::width();
    }
    // Pixels over scale, cut down: 1080 pixels at a scale of 2.75 is 392.7, so the width requested
    // is 392.
    return CutToInt(static_cast<double>(pixels) / scale);
}

// Only the Custom and Adaptive cases compute a size; Adaptive also logs its width. The switch has
// no default, so an unlisted integer falls through to the return at the end.
BannerAds::AdSize AdmobAds_Custom::ChooseSize() const {
    using BannerAds::AdSize;
    switch (bannerAdSize) {
        case BannerSizeOption::Banner_320x50: return AdSize::Banner;
        case BannerSizeOption::MediumRectangle_300x250: return AdSize::MediumRectangle;
        case BannerSizeOption::IABBanner_468x60: return AdSize::IABBanner;
        case BannerSizeOption::Leaderboard_728x90: return AdSize::Leaderboard;
        case BannerSizeOption::SmartBanner: return AdSize::SmartBanner;
        case BannerSizeOption::Custom:
            return AdSize(CutToInt(customBannerSize.x), CutToInt(customBannerSize.y));
        case BannerSizeOption::Adaptive: {
            const int width = AdaptiveWidth();
            Log("requesting width: " + std::to_string(width));
            return AdSize::AnchoredAdaptiveForCurrentOrientation(width);
        }
    }
    return AdSize::Banner;  // a value outside the enumeration, from a scene: the standard banner
}

void AdmobAds_Custom::RequestBanner() {
    const std::string unitId = testAds ? CITYDRIVE_AD_TEST_BANNER_ID : banner_AndroidId;
    // A banner that DestroyBanner already destroyed is skipped here, so Destroy is not called on
    // it twice; its object is freed when bannerView_ is reassigned below.
    if (BannerUsable()) bannerView_->Destroy();
    const BannerAds::AdSize size = ChooseSize();
    bannerView_ = std::make_unique<BannerAds::BannerView>(unitId, size, adPosition);
    // Without this reset, a request made after DestroyBanner would leave BannerUsable false, and
    // showing, hiding or destroying the new banner would do nothing.
    bannerDestroyed_ = false;
    // Handlers go on before LoadAd, so an event raised as soon as loading starts still finds them.
    bannerView_->OnAdLoaded.Add(OnMainThread<>(inbox_, [this] { HandleAdLoaded(); }));
    // The message arrives by reference, but OnMainThread's queued call captures its arguments by
    // copy, so the text outlives the SDK's string until Update drains it.
    bannerView_->OnAdFailedToLoad.Add(
        OnMainThread<const std::string&>(inbox_, [this](const std::string& m) { HandleAdFailedToLoad(m); }));
    bannerView_->OnAdOpening.Add(OnMainThread<>(inbox_, [this] { HandleAdOpened(); }));
    bannerView_->OnAdClosed.Add(OnMainThread<>(inbox_, [this] { HandleAdClosed(); }));
    bannerView_->OnAdLeavingApplication.Add(OnMainThread<>(inbox_, [this] { HandleAdLeftApplication(); }));
    bannerView_->LoadAd(BannerAds::AdRequest::Builder().TagForChildDirectedTreatment(IsChildUser()).Build());
}

// The choice is stored in the scene fields, so later plain RequestBanner calls use it as well.
void AdmobAds_Custom::RequestBannerWithCustomSetting(BannerSizeOption size, BannerAds::AdPosition position) {
    bannerAdSize = size;
    adPosition = position;
    RequestBanner();
}

void AdmobAds_Custom::ShowBannerAd() {
    if (BannerUsable()) bannerView_->Show();
}

void AdmobAds_Custom::HideBanner() {
    if (BannerUsable()) bannerView_->Hide();
}

void AdmobAds_Custom::DestroyBanner() {
    if (!BannerUsable()) return;
    bannerView_->Destroy();
    // The view object stays allocated; this flag is what makes later calls ignore it.
    bannerDestroyed_ = true;
}

void AdmobAds_Custom::RequestInterstitial(bool showNow) {
    const std::string unitId = testAds ? CITYDRIVE_AD_TEST_INTERSTITIAL_ID : interstitial_AndroidId;
    // No destroyed flag is needed here, unlike the banner: the destroyed ad is replaced at once in
    // this same call.
    if (interstitial_) interstitial_->Destroy();
    interstitial_ = std::make_unique<BannerAds::InterstitialAd>(unitId);
    interstitial_->OnAdLoaded.Add(OnMainThread<>(inbox_, [this] { HandleInterstitialLoaded(); }));
    interstitial_->OnAdFailedToLoad.Add(OnMainThread<const std::string&>(
        inbox_, [this](const std::string& m) { HandleInterstitialFailedToLoad(m); }));
    interstitial_->OnAdOpening.Add(OnMainThread<>(inbox_, [this] { HandleInterstitialOpened(); }));
    interstitial_->OnAdClosed.Add(OnMainThread<>(inbox_, [this] { HandleInterstitialClosed(); }));
    interstitial_->OnAdLeavingApplication.Add(
        OnMainThread<>(inbox_, [this] { HandleInterstitialLeftApplication(); }));
    interstitial_->LoadAd(
        BannerAds::AdRequest::Builder().TagForChildDirectedTreatment(IsChildUser()).Build());
    if (showNow) interstitial_->Show();
}

bool AdmobAds_Custom::IsInterstitialLoaded() const { return interstitial_ && interstitial_->IsLoaded(); }

void AdmobAds_Custom::ShowInterstitial() {
    // With nothing loaded this call shows no ad. It replaces any request still loading with a new
    // one, and only a later call that finds an ad loaded shows it.
    if (IsInterstitialLoaded()) interstitial_->Show();
    else RequestInterstitial(false);
}

void AdmobAds_Custom::HandleAdLoaded() { Log("HandleAdLoaded event received"); }
void AdmobAds_Custom::HandleAdFailedToLoad(const std::string& message) {
    Log("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobAds_Custom::HandleAdOpened() { Log("HandleAdOpened event received"); }
void AdmobAds_Custom::HandleAdClosed() { Log("HandleAdClosed event received"); }
void AdmobAds_Custom::HandleAdLeftApplication() { Log("HandleAdLeftApplication event received"); }
void AdmobAds_Custom::HandleInterstitialLoaded() { Log("HandleInterstitialLoaded event received"); }
void AdmobAds_Custom::HandleInterstitialFailedToLoad(const std::string& message) {
    Log("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdmobAds_Custom::HandleInterstitialOpened() { Log("HandleInterstitialOpened event received"); }
void AdmobAds_Custom::HandleInterstitialClosed() { Log("HandleInterstitialClosed event received"); }
void AdmobAds_Custom::HandleInterstitialLeftApplication() {
    Log("HandleInterstitialLeftApplication event received");
}

// RequestBannerWithCustomSetting is not among the operations, so it is called from code rather
// than by name.
void AdmobAds_Custom::Reflect(engine::TypeBuilder<AdmobAds_Custom>& t) {
    using A = AdmobAds_Custom;
    t.Field("appId_Android", &A::appId_Android)
        .Field("banner_AndroidId", &A::banner_AndroidId)
        .Field("interstitial_AndroidId", &A::interstitial_AndroidId)
        .Field("appId_IOS", &A::appId_IOS)
        .Field("banner_IOSId", &A::banner_IOSId)
        .Field("interstitial_IOSId", &A::interstitial_IOSId)
        .Field("customBannerSize", &A::customBannerSize)
        .Field("bannerAdSize", &A::bannerAdSize)
        .Field("adPosition", &A::adPosition)
        .Field("testAds", &A::testAds)
        .Op("RequestBanner", &A::RequestBanner)
        .Op("ShowBannerAd", &A::ShowBannerAd)
        .Op("HideBanner", &A::HideBanner)
        .Op("DestroyBanner", &A::DestroyBanner)
        .Op("RequestInterstitial", &A::RequestInterstitial)
        .Op("ShowInterstitial", &A::ShowInterstitial);
}

}  // namespace game
