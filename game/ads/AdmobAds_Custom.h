#pragma once
// The one place the game talks to the banner and interstitial SDK, on an object of the first
// scene. The first manager becomes instance(), survives every later scene load on its object,
// renamed "Admob Instance", and serves all scenes; any later copy destroys its own object at
// creation and does nothing else.
//
// Before its first frame the surviving manager initialises the SDK with the application id
// (the published test id when testAds is set, else appId_Android) and, when "AgedSaved" is 1 or
// more (the age gate was passed in an earlier run), requests a banner and logs
// "Banner Request Sentttttttttttttt". The manager never shows a banner after a request: the SDK
// shows a loaded banner by itself.
//
// Every request carries the child-directed tag, set while IsChildUser(): stored "SavedAge"
// (0 when never written) below 13. The manager holds at most one banner and one interstitial and
// destroys the old one before it makes the next.
//
// Handlers of the SDK's events only write their log line (plain messages); they run on the main
// thread, from Update, whichever thread the SDK raised the event on (AdInbox.h).
//
// Mended traps: after DestroyBanner the field keeps the destroyed banner until the next request,
// and ShowBannerAd / HideBanner / DestroyBanner on it do nothing. An adaptive banner on a device
// whose scale is 0, negative or not a number requests the screen width undivided, with a warning.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector.h"
#include "game/ads/AdInbox.h"
#include "packages/banner_ads/AdTypes.h"
#include "packages/banner_ads/BannerView.h"
#include "packages/banner_ads/InterstitialAd.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

/// The banner size a scene chooses (scene files give the integer).
enum class BannerSizeOption : int {
    Banner_320x50 = 0,
    MediumRectangle_300x250,
    IABBanner_468x60,
    Leaderboard_728x90,
    SmartBanner,
    Custom,    ///< customBannerSize, each side cut to an integer toward zero
    Adaptive,  ///< the anchored adaptive size for the screen width in dp
};

class AdmobAds_Custom : public engine::Behaviour {
public:
    std::string appId_Android;
    std::string banner_AndroidId;
    std::string interstitial_AndroidId;
    std::string appId_IOS;  ///< the other mobile platform's ids: never read on this one
    std::string banner_IOSId;
    std::string interstitial_IOSId;
    engine::Vector2 customBannerSize{0, 0};  ///< dp, for BannerSizeOption::Custom
    BannerSizeOption bannerAdSize = BannerSizeOption::Banner_320x50;
    BannerAds::AdPosition adPosition = BannerAds::AdPosition::Top;
    bool testAds = false;  ///< use the published test ids in place of the three Android ids

    /// The surviving manager of the running world, or null.
    static AdmobAds_Custom* instance();

    void RequestBanner();
    void RequestBannerWithCustomSetting(BannerSizeOption size, BannerAds::AdPosition position);
    void ShowBannerAd();
    void HideBanner();
    void DestroyBanner();
    void RequestInterstitial(bool showNow);
    bool IsInterstitialLoaded() const;
    void ShowInterstitial();

    /// "SavedAge" below 13, or never stored.
    static bool IsChildUser();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();

    /// The current banner and interstitial (null before the first request).
    const BannerAds::BannerView* bannerView() const { return bannerView_.get(); }
    const BannerAds::InterstitialAd* interstitial() const { return interstitial_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AdmobAds_Custom>& t);

private:
    BannerAds::AdSize ChooseSize() const;
    int AdaptiveWidth() const;
    bool BannerUsable() const { return bannerView_ && !bannerDestroyed_; }

    std::unique_ptr<BannerAds::BannerView> bannerView_;
    bool bannerDestroyed_ = false;
    std::unique_ptr<BannerAds::InterstitialAd> interstitial_;
    std::shared_ptr<AdInbox> inbox_ = std::make_shared<AdInbox>();
    bool copy_ = false;  // a later copy, removing itself
};

}  // namespace game
