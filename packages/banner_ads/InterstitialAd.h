#pragma once
// A full-screen interstitial: made with its unit id, loaded with a request, shown once loaded.
// Shown, it is a full-screen panel ("Interstitial Ad": title, countdown, close button) that
// closes itself after the stand-in's showSeconds of real time or when Close is clicked; clicking
// the ad itself raises leaving the application and closes it. Opening is raised at the show,
// closed at the close. An interstitial shows once: after that it is no longer loaded.
//
// Show before the ad has loaded shows nothing (a warning). A destroyed interstitial takes no
// calls (error logs) and raises no events.
#include <string>

#include "packages/ad_screens/AdScreens.h"
#include "packages/banner_ads/AdUnit.h"

namespace BannerAds {

class InterstitialAd final : public AdUnit {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd() override;

    void LoadAd(const AdRequest& request);
    /// True once an ad has arrived and until it is shown.
    bool IsLoaded() const { return phase_ == Phase::Loaded; }
    void Show();
    void Destroy();

    /// The stand-in's view: is the panel on screen?
    bool IsShowing() const { return phase_ == Phase::Showing; }
    void Tick() override;

private:
    bool Refuse(const char* call) const;
    void Close();
    void ShowCountdown();

    AdScreens::FullScreenAd screen_;
    AdScreens::Deadline showEnd_;
};

}  // namespace BannerAds
