#include "packages/banner_ads/BannerAdsSettings.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"

namespace BannerAds {

void BannerAdsSettings::Awake() {
    StandIn::Settings() = StandIn::Behaviour{bannerOutcome, interstitialOutcome, loadFrames,  loadSeconds,
                                             failMessage,   showSeconds,         deviceScale, eventThread};
}

void BannerAdsSettings::Reflect(engine::TypeBuilder<BannerAdsSettings>& t) {
    using S = BannerAdsSettings;
    t.Field("bannerOutcome", &S::bannerOutcome)
        .Field("interstitialOutcome", &S::interstitialOutcome)
        .Field("loadFrames", &S::loadFrames)
        .Field("loadSeconds", &S::loadSeconds)
        .Field("failMessage", &S::failMessage)
        .Field("showSeconds", &S::showSeconds)
        .Field("deviceScale", &S::deviceScale)
        .Field("eventThread", &S::eventThread);
}

void RegisterBannerAdsTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterBannerAdsTypes);
    if (!r) return;
    // Runs after the null check, so a call that BeginModule turns away doesn't ask for the UI
    // types either.
    engine::RegisterUiTypes(r);
    r->Register<BannerAdsSettings>("BannerAdsSettings");
}

}  // namespace BannerAds
