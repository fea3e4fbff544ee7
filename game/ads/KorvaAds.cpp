/*
 * Offers a continue in return for a watched video. Awake finds the respawn target,
 * ShowRewardedVideo starts the video with a callback that queues its result, and Update drains the
 * queue into OnRewardedResult, which continues the level, warns or shows a note.
 */
#include "game/ads/KorvaAds.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/TypeRegistry.h"

namespace game {

using VideoAds::ShowResult;

void KorvaAds::Awake() {
    engine::GameObject* respawn = engine::GameObject::FindWithTag("Respawn");
    if (!respawn) {
        engine::Debug::LogError(
            "KorvaAds on \"" + gameObject()->path() +
            "\": no active object is tagged \"Respawn\"; a watched video continues nothing");
        return;
    }
    // Replaces whatever the field held, with null when the component is absent. The early return
    // above leaves the field untouched.
    ResetCar = respawn->GetComponent<RespawnScript>();
    if (!ResetCar)
        engine::Debug::LogError(
            "KorvaAds on \"" + gameObject()->path() + "\": \"" + respawn->path() +
            "\" (tagged \"Respawn\") has no RespawnScript; a watched video continues nothing");
}

void KorvaAds::Start() { AdnotText->SetActive(false); }

void KorvaAds::Update() { inbox_->Drain(this); }

void KorvaAds::ShowRewardedVideo() {
    VideoAds::ShowOptions options;
    // Naming ShowResult fixes the callback's signature; the result is copied into the queued call.
    options.resultCallback = OnMainThread<ShowResult>(inbox_, [this](ShowResult r) { OnRewardedResult(r); });
    VideoAds::Advertisement::Show(std::string(kPlacement), options);
}

void KorvaAds::OnRewardedResult(ShowResult result) {
    switch (result) {
        case ShowResult::Finished: {
            // Read when the result arrives, not when the video starts, since the target may have
            // changed in between.
            RespawnScript* target = ResetCar.get();
            if (!target) {
                engine::Debug::LogError(
                    "KorvaAds on \"" + gameObject()->path() +
                    "\": the video was watched but there is no RespawnScript to continue");
                return;
            }
            engine::Trace::Emit("rewarded_continue", {{"target", target->gameObject()->path()}});
            // The reward itself; only Finished reaches it.
            target->Resetbutton();
            engine::Debug::Log("Video completed - Offer a reward to the player");
            break;
        }
        case ShowResult::Skipped:
            engine::Debug::LogWarning("Video was skipped - Do NOT reward the player");
            break;
        case ShowResult::Failed:
            AdnotText->SetActive(true);
            // Failures at 0 s and 1.5 s start two routines; the first hides the note at 2 s, and
            // the second hides it again at 3.5 s.
            StartRoutine(HideAdNoteRoutine());
            engine::Debug::LogError("Video failed to show");
            break;
        default: break;
    }
}

engine::Routine KorvaAds::HideAdNoteRoutine() {
    co_await engine::WaitForSecondsRealtime{kNoteSeconds};
    AdnotText->SetActive(false);
}

void KorvaAds::Reflect(engine::TypeBuilder<KorvaAds>& t) {
    using K = KorvaAds;
    t.Field("AdnotText", &K::AdnotText)
        .Field("ResetCar", &K::ResetCar)
        .Op("ShowRewardedVideo", &K::ShowRewardedVideo);
}

}  // namespace game
