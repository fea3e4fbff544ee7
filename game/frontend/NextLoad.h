#pragma once
// The first scene's loader. At creation it initialises the video advertising module with
// korvaGameId, test mode off (an empty id is passed on as it is). Before its first frame, when
// the age question was answered in an earlier run (stored "AgedSaved" above 0; a negative value
// counts as not answered), it requests an interstitial, logs
// "First Scene Ad Loadddddddddddddddddddddd" and starts LoadMainMenuRoutine; otherwise it does
// nothing and the age gate (DropDownScript) takes over.
//
// LoadMainMenuRoutine: kAdSeconds of game time; then, unless "AgedSaved" is no longer above 0
// (the routine ends), a loaded interstitial is shown with the log
// "First Scene Ad Showwwwwwwwwwwwwwwww"; kLoadSeconds of game time later "MainMenu" loads, so the
// menu comes 6 s after the first frame whether or not an ad was shown. Without an ad manager (the
// scene started on its own) the ad calls are skipped with a warning and the timing stays.
//
// Scene fields: korvaGameId.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class NextLoad : public engine::Behaviour {
public:
    static constexpr float kAdSeconds = 4.0f;    ///< s of game time from the first frame to the ad
    static constexpr float kLoadSeconds = 2.0f;  ///< s of game time from the ad to the load

    std::string korvaGameId;  ///< game id of the video advertising module

    engine::Routine LoadMainMenuRoutine();

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<NextLoad>& t);
};

}  // namespace game
