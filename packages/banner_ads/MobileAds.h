#pragma once
// The banner and interstitial SDK's entry points, and the stand-in's own settings and record.
//
// The stand-in's behaviour belongs to the running world (a new world starts from the defaults):
// on first use in a world it reads the preferences "BannerAds.bannerOutcome",
// "BannerAds.interstitialOutcome" (0 load, 1 fail, 2 never), "BannerAds.loadFrames",
// "BannerAds.loadSeconds", "BannerAds.failMessage", "BannerAds.showSeconds",
// "BannerAds.deviceScale" and "BannerAds.eventThread" (0 / 1), which `--set` may have stored;
// a BannerAdsSettings component in a scene then replaces them all. Main thread only.
#include <string>
#include <thread>
#include <vector>

#include "packages/banner_ads/AdTypes.h"

namespace BannerAds {

class MobileAds {
public:
    MobileAds() = delete;
    /// Sets the SDK up for the application `appId`. Once per run is enough; again is harmless.
    static void Initialize(const std::string& appId);
    /// Pixels per dp of this screen: the screen width in pixels divided by it is the width in
    /// dp. A device may report 0 or worse; callers check.
    static float GetDeviceScale();
};

/// How a load ends.
enum class LoadOutcome : int {
    Load = 0,   ///< the ad arrives: "loaded"
    Fail = 1,   ///< "failed to load" with the failure message
    Never = 2,  ///< no answer ever
};

namespace StandIn {

struct Behaviour {
    LoadOutcome bannerOutcome = LoadOutcome::Load;
    LoadOutcome interstitialOutcome = LoadOutcome::Load;
    int loadFrames = -1;       ///< >= 0: a load ends after this many frames; else after loadSeconds
    float loadSeconds = 0.5f;  ///< s of real time
    std::string failMessage = "No fill";
    float showSeconds = 5.0f;  ///< s of real time a shown interstitial stays before it closes itself
    float deviceScale = 1.0f;  ///< what GetDeviceScale reports (any value, 0 and NaN included)
    bool eventThread = false;  ///< raise every event on a worker thread
};

/// The running world's behaviour, to read or change (changes apply to later loads and shows).
Behaviour& Settings();

enum class Kind { Banner, Interstitial };

/// One LoadAd as the SDK received it.
struct Request {
    Kind kind = Kind::Banner;
    std::string unitId;
    bool childDirected = false;
    AdSize size = AdSize::Banner;           ///< banners only
    AdPosition position = AdPosition::Top;  ///< banners only
};

/// Every load of this world, oldest first.
const std::vector<Request>& Requests();
/// The application id of the latest Initialize; empty before any.
const std::string& AppId();
bool IsInitialized();
/// The thread that raised the latest event (a default id before any).
std::thread::id LastEventThread();

}  // namespace StandIn
}  // namespace BannerAds
