/*
 * Asks the ad singletons for their current instance on every call and keeps no pointer here, so an
 * answer reflects the moment of the call. Callers must test the result for null before use; the
 * warning is already logged by then.
 */
#include "game/frontend/AdManagers.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

AdmobAds_Custom* BannerManagerFor(std::string_view who, std::string_view what) {
    AdmobAds_Custom* manager = AdmobAds_Custom::instance();
    if (!manager)
        engine::Debug::LogWarning(std::string(who) + ": no banner and interstitial manager; " +
                                  std::string(what) + " skipped");
    return manager;
}

MoPubAd* VideoShowerFor(std::string_view who, std::string_view what) {
    MoPubAd* shower = MoPubAd::instance();
    if (!shower)
        engine::Debug::LogWarning(std::string(who) + ": no video ad shower; " + std::string(what) +
                                  " skipped");
    return shower;
}

}  // namespace game
