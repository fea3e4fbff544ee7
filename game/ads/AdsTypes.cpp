/*
 * Registers the ad components after the level types and both SDKs' settings types.
 */
#include "game/ads/AdsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/ads/AdmobAdCall.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/ads/KorvaAds.h"
#include "game/ads/MoPubAd.h"
#include "game/level/LevelTypes.h"
#include "packages/banner_ads/BannerAdsSettings.h"
#include "packages/video_ads/VideoAdsSettings.h"

namespace game {

void RegisterAdsTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterAdsTypes);
    // Null from BeginModule means there is nothing to register. Later calls use the returned `r`,
    // because the `registry` argument may itself be null.
    if (!r) return;
    RegisterLevelTypes(r);
    BannerAds::RegisterBannerAdsTypes(r);
    VideoAds::RegisterVideoAdsTypes(r);
    r->Register<AdmobAds_Custom>("AdmobAds_Custom");
    r->Register<AdmobAdCall>("AdmobAdCall");
    r->Register<KorvaAds>("KorvaAds");
    r->Register<MoPubAd>("MoPubAd");
}

}  // namespace game
