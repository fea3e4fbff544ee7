#pragma once
// The advertising singletons as the game's first scene leaves them for "GamePlay": the banner
// and interstitial manager, the skippable video and the video module's settings (initialised,
// a video the player watches for 5 s of real time). Loaded as a scene of its own before the
// level, they survive the load of "GamePlay" as they do in the game.
namespace testsupport {

inline constexpr const char* kAdManagersScene = R"({"objects": [
    {"name": "Ads Manager", "components": [{"type": "AdmobAds_Custom", "fields": {"testAds": true}}]},
    {"name": "Video Ads", "components": [
        {"type": "VideoAdsSettings", "fields": {"initializeOnLoad": true, "gameId": "test-game"}},
        {"type": "MoPubAd"}]}
]})";

}  // namespace testsupport
