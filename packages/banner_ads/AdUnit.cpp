/*
 * Holds the load cycle and event raising shared by the ad kinds. Each unit enters itself in the
 * shared state's list; BeginLoad fixes how the load will end, TickLoad reports that end once, and
 * the Raise methods tell the handlers.
 */
#include "packages/banner_ads/AdUnit.h"

#include <algorithm>
#include <thread>

#include "packages/banner_ads/SdkState.h"

namespace BannerAds {

AdUnit::AdUnit(StandIn::Kind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {
    detail::State& s = detail::S();
    s.units->units.push_back(this);
    // Held weakly, so the destructor can skip the removal if the list has gone first.
    list_ = s.units;
}

AdUnit::~AdUnit() {
    if (auto list = list_.lock()) std::erase(list->units, this);
}

void AdUnit::BeginLoad(const AdRequest& request, AdSize size, AdPosition position) {
    detail::State& s = detail::S();
    s.requests.push_back(StandIn::Request{kind_, unitId_, request.childDirected(), size, position});
    const StandIn::Behaviour& b = s.behaviour;
    // The outcome and message are copied now, so later settings changes don't alter a load already
    // running.
    outcome_ = kind_ == StandIn::Kind::Banner ? b.bannerOutcome : b.interstitialOutcome;
    failMessage_ = b.failMessage;
    deadline_.Start(b.loadFrames, b.loadSeconds);
    phase_ = Phase::Loading;
}

bool AdUnit::TickLoad() {
    // An outcome of Never leaves the phase at Loading. The deadline is ticked last, so it advances
    // just for loads that can end.
    if (phase_ != Phase::Loading || outcome_ == LoadOutcome::Never || !deadline_.Tick()) return false;
    if (outcome_ == LoadOutcome::Load) {
        phase_ = Phase::Loaded;
    } else {
        phase_ = Phase::Failed;
    }
    return true;
}

void AdUnit::Raise(const std::function<void()>& fn) {
    detail::State& s = detail::S();
    detail::State* state = &s;
    // The callables capture locals by reference, the failure message included, so they must have
    // finished before this call returns.
    AdScreens::Raise(s.behaviour.eventThread, [&] {
        state->lastEventThread = std::this_thread::get_id();
        fn();
    });
}

void AdUnit::RaiseLoaded() {
    Raise([this] { OnAdLoaded.Invoke(); });
}
void AdUnit::RaiseFailed(const std::string& message) {
    Raise([this, &message] { OnAdFailedToLoad.Invoke(message); });
}
void AdUnit::RaiseOpening() {
    Raise([this] { OnAdOpening.Invoke(); });
}
void AdUnit::RaiseClosed() {
    Raise([this] { OnAdClosed.Invoke(); });
}
void AdUnit::RaiseLeaving() {
    Raise([this] { OnAdLeavingApplication.Invoke(); });
}

}  // namespace BannerAds
