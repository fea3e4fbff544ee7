/*
 * Both lookups fetch a manager's instance, which callers must test for null, and share one warning
 * helper for the miss.
 */
#include "game/ads/AdManagers.h"

#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {

void WarnMissing(std::string_view who, std::string_view manager, std::string_view what, bool* warned) {
    // The flag is set on a miss and never cleared here, so one flag passed to both lookups yields
    // a single warning between them.
    if (warned && *warned) return;
    if (warned) *warned = true;
    engine::Debug::LogWarning(std::string(who) + ": no " + std::string(manager) + "; " + std::string(what) +
                              " skipped");
}

}  // namespace

AdmobAds_Custom* BannerManagerFor(std::string_view who, std::string_view what, bool* warned) {
    AdmobAds_Custom* manager = AdmobAds_Custom::instance();
    if (!manager) WarnMissing(who, "banner and interstitial manager", what, warned);
    return manager;
}

MoPubAd* VideoShowerFor(std::string_view who, std::string_view what, bool* warned) {
    MoPubAd* shower = MoPubAd::instance();
    if (!shower) WarnMissing(who, "video ad shower", what, warned);
    return shower;
}

}  // namespace game
