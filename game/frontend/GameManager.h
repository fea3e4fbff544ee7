#pragma once
// The navigation buttons of the showroom and of "GamePlay": back to "MainMenu", to
// "SelectionMenu", to "GamePlay", the pause button and the level restart. Each scene change
// shows the loading panel Loading and waits kLoadSeconds of real time (it runs while paused).
//
// Before the first frame: time scale 1; audio listener volume 1; in "GamePlay" odometer = the
// missionComplete of the object tagged "Player" (a warning when there is none); Loading hidden.
//
// MainMenuButton(text): time scale 1; in "GamePlay" odometer.SoundManager(false); then "Main",
// "Selection" or "Play" starts the routine that loads "MainMenu", "SelectionMenu" or
// "GamePlay"; any other text does only the first two steps.
// Carunlockedgarage: starts the routine that loads "SelectionMenu".
// Pause(true): time scale 0 and audio listener volume 0. Pause(false): listener volume 1, and
// time scale 1 only when Pause(true) itself stopped a running game: un-pausing never restarts a
// level that something else stopped (a finished level behind its result panel, the exit menu).
// RestartLevel: an interstitial when one is loaded, else a skippable video (a missing ad manager
// is a warning and no advertisement); the current scene reloads by build index at the end of
// the frame; time scale 1; in "GamePlay" odometer.SoundManager(true).
//
// Scene fields: Loading (required), odometer (found before the first frame in "GamePlay").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/level/missionComplete.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GameManager : public engine::Behaviour {
public:
    static constexpr float kLoadSeconds = 3.0f;  ///< s of real time from a button to its load

    engine::Ref<engine::GameObject> Loading;  ///< loading panel
    engine::Ref<missionComplete> odometer;    ///< the player's odometer, in "GamePlay"

    void MainMenuButton(std::string text);
    void Carunlockedgarage();
    void Pause(bool paused);
    void RestartLevel();

    engine::Routine LoadMainMenuRoutine();
    engine::Routine LoadSelectionMenuRoutine();
    engine::Routine LoadGamePlayRoutine();

    void Start() override;

    static void Reflect(engine::TypeBuilder<GameManager>& t);

private:
    engine::Routine LoadAfterWait(const char* scene);
    void VehicleSound(bool on);

    bool pausedGame_ = false;  // Pause(true) stopped a running game
};

/// Is the active scene "GamePlay"?
bool InGamePlay();
/// The missionComplete of the object tagged "Player", or null with a warning naming `who`.
missionComplete* FindOdometer(const char* who);

}  // namespace game
