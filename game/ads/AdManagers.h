#pragma once
// The way to the advertising managers that the first scene creates and keeps across scene loads.
// A scene started on its own (`--scene MainMenu`, `--scene GamePlay`) has none: the lookups then
// log a warning naming the caller and what it wanted, and give null, so the scene goes on without
// ads. A caller that asks every frame passes a flag of its own, so it warns once.
#include <string_view>

#include "game/ads/AdmobAds_Custom.h"
#include "game/ads/MoPubAd.h"

namespace game {

/// AdmobAds_Custom::instance(), or null after a warning "<who>: no banner and interstitial
/// manager; <what> skipped" (only while `*warned` is false, which it then sets, when given).
AdmobAds_Custom* BannerManagerFor(std::string_view who, std::string_view what, bool* warned = nullptr);
/// MoPubAd::instance(), or null after the same warning for the video shower.
MoPubAd* VideoShowerFor(std::string_view who, std::string_view what, bool* warned = nullptr);

}  // namespace game
