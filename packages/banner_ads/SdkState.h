#pragma once
// The stand-in's state in the running world (internal to the package).
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "packages/banner_ads/MobileAds.h"

namespace BannerAds {

class AdUnit;

namespace detail {

/// The live units; units keep a weak link, so one that outlives its world unlists from nothing.
struct UnitList {
    std::vector<AdUnit*> units;
};

struct State {
    bool ready = false;  // behaviour read from the preferences
    StandIn::Behaviour behaviour;
    std::vector<StandIn::Request> requests;
    std::string appId;
    bool initialized = false;
    std::thread::id lastEventThread;
    std::shared_ptr<UnitList> units = std::make_shared<UnitList>();
    engine::Ref<engine::GameObject> driver;
};

/// The running world's state (made, with its frame driver, on first use).
State& S();

}  // namespace detail
}  // namespace BannerAds
