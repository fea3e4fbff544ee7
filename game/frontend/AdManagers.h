#pragma once
// The front end's way to the advertising managers that the first scene creates and keeps across
// scene loads. A scene started on its own (`--scene MainMenu`) has none: the lookups then log a
// warning naming the caller and what it wanted, and give null, so the menu goes on without ads.
#include <string_view>

#include "game/ads/AdmobAds_Custom.h"
#include "game/ads/MoPubAd.h"

namespace game {

/// AdmobAds_Custom::instance(), or null after a warning "<who>: no banner and interstitial
/// manager; <what> skipped".
AdmobAds_Custom* BannerManagerFor(std::string_view who, std::string_view what);
/// MoPubAd::instance(), or null after the same warning for the video shower.
MoPubAd* VideoShowerFor(std::string_view who, std::string_view what);

}  // namespace game
