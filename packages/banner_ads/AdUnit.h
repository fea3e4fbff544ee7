#pragma once
// What a banner and an interstitial have in common: the five events, and the stand-in's
// bookkeeping that lets its frame driver finish loads and shows. Not made on its own.
//
// Events are raised on the main thread, or on a worker thread when the stand-in's eventThread is
// set; handlers that touch game state marshal to the main thread themselves.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "packages/ad_screens/AdScreens.h"
#include "packages/banner_ads/AdTypes.h"
#include "packages/banner_ads/MobileAds.h"

namespace BannerAds {

namespace detail {
struct UnitList;
}

class AdUnit {
public:
    virtual ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    engine::Event<> OnAdLoaded;
    engine::Event<const std::string&> OnAdFailedToLoad;  ///< the failure message
    engine::Event<> OnAdOpening;
    engine::Event<> OnAdClosed;
    engine::Event<> OnAdLeavingApplication;

    /// The stand-in's frame step (its driver calls it once per frame).
    virtual void Tick() = 0;

protected:
    enum class Phase { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };

    AdUnit(StandIn::Kind kind, std::string unitId);
    /// Records the request and starts a load that ends as the stand-in's settings say.
    void BeginLoad(const AdRequest& request, AdSize size, AdPosition position);
    /// Advances a load; true in the tick it ends (phase is then Loaded or Failed).
    bool TickLoad();
    /// Raises `event` with the settings' thread choice.
    void RaiseLoaded();
    void RaiseFailed(const std::string& message);
    void RaiseOpening();
    void RaiseClosed();
    void RaiseLeaving();

    StandIn::Kind kind_;
    std::string unitId_;
    Phase phase_ = Phase::Idle;
    LoadOutcome outcome_ = LoadOutcome::Load;
    std::string failMessage_;
    AdScreens::Deadline deadline_;

private:
    void Raise(const std::function<void()>& fn);
    std::weak_ptr<detail::UnitList> list_;
};

}  // namespace BannerAds
