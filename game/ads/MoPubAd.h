#pragma once
// The skippable video, played where no interstitial is ready (main menu, level restart, empty
// tank: they call MoPubAd::instance()->ShowStandardVideoAd()). The first one becomes instance()
// and survives scene loads on its object (which keeps its name); later copies destroy their own
// object at creation.
//
// ShowVideoAd: an empty zone means the module's default placement. When the module is ready for
// it, logs "Showing ad for zone: " + zone and shows it, with resultHandler (OnVideoResult when
// none) as its result callback, run on the main thread (AdInbox.h). Otherwise logs the warning
// "Ad was not ready. Zone: " + zone and shows nothing: no result comes and the time scale stays.
// OnVideoResult sets the time scale to 1 for failed, skipped and finished alike, so a game paused
// for the video runs again; any other value changes nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ads/AdInbox.h"
#include "packages/video_ads/Advertisement.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MoPubAd : public engine::Behaviour {
public:
    /// The surviving video shower of the running world, or null.
    static MoPubAd* instance();

    void ShowStandardVideoAd();
    void ShowVideoAd(std::function<void(VideoAds::ShowResult)> resultHandler, const std::string& zone);
    void OnVideoResult(VideoAds::ShowResult result);

    void Awake() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<MoPubAd>& t);

private:
    std::shared_ptr<AdInbox> inbox_ = std::make_shared<AdInbox>();
};

}  // namespace game
