/*
 * Plays a video ad through the ad module and brings its result back to the main thread.
 * ShowVideoAd wraps the result handler around the shared inbox, and Update drains that inbox, so a
 * result waits there until the next Update of this component.
 */
#include "game/ads/MoPubAd.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/KeptFirst.h"

namespace game {

using VideoAds::ShowResult;

MoPubAd* MoPubAd::instance() { return KeptFirst<MoPubAd>::Get(); }

void MoPubAd::Awake() { KeptFirst<MoPubAd>::Claim(this); }

void MoPubAd::Update() { inbox_->Drain(this); }

void MoPubAd::ShowStandardVideoAd() { ShowVideoAd(nullptr, ""); }

void MoPubAd::ShowVideoAd(std::function<void(ShowResult)> resultHandler, const std::string& zone) {
    // An empty zone becomes no value at all, and both IsReady and Show get the same placement.
    const std::optional<std::string> placement =
        zone.empty() ? std::nullopt : std::optional<std::string>(zone);
    // Chosen before the wrap below, so the fallback takes the same route through the inbox as a
    // caller's handler.
    if (!resultHandler) resultHandler = [this](ShowResult r) { OnVideoResult(r); };
    VideoAds::ShowOptions options;
    options.resultCallback = OnMainThread<ShowResult>(inbox_, std::move(resultHandler));
    if (VideoAds::Advertisement::IsReady(placement)) {
        engine::Debug::Log("Showing ad for zone: " + zone);
        VideoAds::Advertisement::Show(placement, options);
    } else {
        engine::Debug::LogWarning("Ad was not ready. Zone: " + zone);
    }
}

void MoPubAd::OnVideoResult(ShowResult result) {
    if (result == ShowResult::Failed || result == ShowResult::Skipped || result == ShowResult::Finished)
        engine::Time::SetTimeScale(1.0f);
}

void MoPubAd::Reflect(engine::TypeBuilder<MoPubAd>& t) {
    t.Op("ShowStandardVideoAd", &MoPubAd::ShowStandardVideoAd);
}

}  // namespace game
