/*
 * Keeps the ad package's state per world and gives the entry points and settings access to it. The
 * first use in a world fills the behaviour from the preferences, and a driver component then ticks
 * the listed ad units each frame. Settings hands out the live behaviour, so a change is seen by
 * whatever reads it next.
 */
#include "packages/banner_ads/MobileAds.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "packages/ad_screens/AdScreens.h"
#include "packages/banner_ads/AdUnit.h"
#include "packages/banner_ads/SdkState.h"

namespace BannerAds {

namespace detail {

namespace {

// Ends loads and shows: one tick per frame for every live banner and interstitial.
class Driver final : public engine::Behaviour {
public:
    void Update() override {
        // The state is looked up afresh each frame; with none in the current world there is
        // nothing to tick.
        State* s = engine::World::CurrentService<State>();
        if (!s) return;
        // A unit may be destroyed by another's tick: tick a snapshot, each only while listed.
        const std::vector<AdUnit*> snapshot = s->units->units;
        for (AdUnit* u : snapshot) {
            // The live list is searched before the pointer is used, since a unit removed earlier
            // in this loop may no longer exist.
            const auto& live = s->units->units;
            if (std::find(live.begin(), live.end(), u) != live.end()) u->Tick();
        }
    }
};

// Each field's own initial value goes in as the default, so the defaults are written once, in the
// struct.
StandIn::Behaviour FromPreferences() {
    using AdScreens::PrefNumber;
    StandIn::Behaviour b;
    auto outcome = [](const char* key, LoadOutcome def) {
        // The number is cut to a whole one: 1.7 gives 1, a failed load, while 3 is out of range
        // and keeps the default.
        const int v = static_cast<int>(PrefNumber(key, static_cast<float>(def)));
        return v >= 0 && v <= 2 ? static_cast<LoadOutcome>(v) : def;
    };
    b.bannerOutcome = outcome("BannerAds.bannerOutcome", b.bannerOutcome);
    b.interstitialOutcome = outcome("BannerAds.interstitialOutcome", b.interstitialOutcome);
    b.loadFrames = static_cast<int>(PrefNumber("BannerAds.loadFrames", static_cast<float>(b.loadFrames)));
    b.loadSeconds = PrefNumber("BannerAds.loadSeconds", b.loadSeconds);
    b.failMessage = engine::PlayerPrefs::GetString("BannerAds.failMessage", b.failMessage);
    b.showSeconds = PrefNumber("BannerAds.showSeconds", b.showSeconds);
    b.deviceScale = PrefNumber("BannerAds.deviceScale", b.deviceScale);
    // Any number other than 0 turns the worker thread on.
    b.eventThread = PrefNumber("BannerAds.eventThread", 0.0f) != 0.0f;
    return b;
}

State fallback;  // no world: reads see the defaults, nothing is kept

}  // namespace

State& S() { return AdScreens::WorldState<State, Driver>(fallback, "BannerAds", &FromPreferences); }

}  // namespace detail

void MobileAds::Initialize(const std::string& appId) {
    detail::State& s = detail::S();
    // A repeated call replaces the id and leaves the rest of the state alone.
    s.appId = appId;
    s.initialized = true;
}

float MobileAds::GetDeviceScale() { return detail::S().behaviour.deviceScale; }

namespace StandIn {

Behaviour& Settings() { return detail::S().behaviour; }
const std::vector<Request>& Requests() { return detail::S().requests; }
const std::string& AppId() { return detail::S().appId; }
bool IsInitialized() { return detail::S().initialized; }
std::thread::id LastEventThread() { return detail::S().lastEventThread; }

}  // namespace StandIn
}  // namespace BannerAds
