/*
 * Takes a full-screen ad through loading, showing and closing, with the phase deciding what each
 * call may do. Tick serves two clocks: while the ad shows it runs the closing deadline, otherwise
 * it waits for a load to end. The close button, a click on the panel, the deadline and a new
 * LoadAd all end a show through Close.
 */
#include "packages/banner_ads/InterstitialAd.h"

#include <cmath>

#include "engine/core/Log.h"
#include "packages/banner_ads/SdkState.h"

namespace BannerAds {

InterstitialAd::InterstitialAd(std::string unitId) : AdUnit(StandIn::Kind::Interstitial, std::move(unitId)) {}

InterstitialAd::~InterstitialAd() { AdScreens::Remove(screen_.root); }

bool InterstitialAd::Refuse(const char* call) const {
    if (phase_ != Phase::Destroyed) return false;
    engine::Debug::LogError(std::string("BannerAds: ") + call + " on a destroyed interstitial (" + unitId_ +
                            ")");
    return true;
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (Refuse("LoadAd")) return;
    // Ends the running show first, so its closed event comes before the new load begins.
    if (phase_ == Phase::Showing) Close();
    BeginLoad(request, AdSize::Banner, AdPosition::Top);
}

void InterstitialAd::Show() {
    if (Refuse("Show")) return;
    if (phase_ != Phase::Loaded) {
        engine::Debug::LogWarning("BannerAds: Show on an interstitial that has not loaded (" + unitId_ +
                                  "); nothing shown");
        return;
    }
    phase_ = Phase::Showing;
    screen_ = AdScreens::MakeFullScreenAd("Interstitial Ad", "Interstitial ad (" + unitId_ + ")");
    // The duration is read at each show, so a changed setting applies from the next one.
    showEnd_.Start(-1, detail::S().behaviour.showSeconds);
    if (engine::Button* close = screen_.close.get()) close->onClick.AddListener([this] { Close(); });
    if (engine::Button* panel = screen_.panel.get())
        panel->onClick.AddListener([this] {
            RaiseLeaving();
            Close();
        });
    ShowCountdown();  // from the first frame on
    RaiseOpening();
}

void InterstitialAd::Close() {
    if (phase_ != Phase::Showing) return;
    // Leaving Showing before the event is raised lets a handler call LoadAd without entering Close
    // again.
    phase_ = Phase::Shown;
    AdScreens::Remove(screen_.root);
    screen_ = {};
    RaiseClosed();
}

void InterstitialAd::Destroy() {
    if (phase_ == Phase::Destroyed) return;
    // A show cut short here does not pass through Close, so no closed event is raised.
    phase_ = Phase::Destroyed;
    AdScreens::Remove(screen_.root);
    screen_ = {};
}

void InterstitialAd::ShowCountdown() {
    // Rounds up: 4.2 seconds left reads as 5, and 1 stays up until the time has run out.
    if (engine::Text* t = screen_.countdown.get())
        t->text = "Closes in " + std::to_string(static_cast<int>(std::ceil(showEnd_.SecondsLeft()))) + " s";
}

void InterstitialAd::Tick() {
    if (phase_ == Phase::Showing) {
        if (showEnd_.Tick()) {
            Close();
            return;
        }
        ShowCountdown();
        return;
    }
    if (!TickLoad()) return;
    if (phase_ == Phase::Failed) RaiseFailed(failMessage_);
    else RaiseLoaded();
}

}  // namespace BannerAds
