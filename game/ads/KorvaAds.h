#pragma once
// The rewarded video of a level. ShowRewardedVideo, bound to a button, shows the placement
// "rewardedVideo" with no readiness test first; the result is handled on the main thread
// (AdInbox.h):
//   finished: ResetCar.Resetbutton(), then "Video completed - Offer a reward to the player";
//   skipped:  the warning "Video was skipped - Do NOT reward the player";
//   failed:   AdnotText shown, HideAdNoteRoutine started, then the error "Video failed to show"
//             (every failure starts its own routine; the first to end hides the note);
//   any other value: nothing.
// HideAdNoteRoutine waits 2 s of real time (it runs while the game is paused) and hides the note.
//
// At creation ResetCar = the RespawnScript on the active object tagged "Respawn". Without that
// object or component an error is logged then, and a finished video logs an error instead of
// continuing and offers no reward. A result that arrives after this component or its scene is
// gone is dropped.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ads/AdInbox.h"
#include "game/level/RespawnScript.h"
#include "packages/video_ads/Advertisement.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class KorvaAds : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> AdnotText;  ///< the "no ad available" note; hidden before the first frame
    engine::Ref<RespawnScript> ResetCar;        ///< found at creation on the object tagged "Respawn"

    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr float kNoteSeconds = 2.0f;  ///< s of real time

    void ShowRewardedVideo();
    void OnRewardedResult(VideoAds::ShowResult result);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<KorvaAds>& t);

private:
    engine::Routine HideAdNoteRoutine();

    std::shared_ptr<AdInbox> inbox_ = std::make_shared<AdInbox>();
};

}  // namespace game
