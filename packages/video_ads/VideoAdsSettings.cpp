/*
 * Copies a scene component's fields into the ad module's behaviour as the component awakes, and
 * registers those fields under the names a scene uses.
 */
#include "packages/video_ads/VideoAdsSettings.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiTypes.h"
#include "packages/video_ads/Advertisement.h"

namespace VideoAds {

void VideoAdsSettings::Awake() {
    // Replaces the whole struct. The values are matched by position, so their order must follow
    // the members of StandIn::Behaviour.
    StandIn::Settings() = StandIn::Behaviour{ready, result, seconds, eventThread};
    // gameId and testMode are passed on only here; without initializeOnLoad they have no effect.
    if (initializeOnLoad) Advertisement::Initialize(gameId, testMode);
}

void VideoAdsSettings::Reflect(engine::TypeBuilder<VideoAdsSettings>& t) {
    using S = VideoAdsSettings;
    t.Field("ready", &S::ready)
        .Field("result", &S::result)
        .Field("seconds", &S::seconds)
        .Field("eventThread", &S::eventThread)
        .Field("initializeOnLoad", &S::initializeOnLoad)
        .Field("gameId", &S::gameId)
        .Field("testMode", &S::testMode);
}

void RegisterVideoAdsTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterVideoAdsTypes);
    if (!r) return;
    engine::RegisterUiTypes(r);
    r->Register<VideoAdsSettings>("VideoAdsSettings");
}

}  // namespace VideoAds
