#pragma once
// The level loader of the "GamePlay" scene: keeps exactly the chosen level object active and
// serves the in-level buttons (next level, restart, drive / reverse gear).
//
// At creation (execution order -200: before any other component wakes or looks for the level):
// LevelSelected = stored "LevelNo". A value outside 1..20 (0 when never written, as on a fresh
// install that reaches the scene from the main menu) would leave no level active and the player
// in an empty scene: level 1 is played instead, with a warning, and nothing is stored. Then
// ActivateSelectedLevel.
//
// Before the first frame: odometer = the missionComplete on the object tagged "Player"
// (required); time scale 1; hide Loadingg; odometer.SoundManager(true); show Gasbutton, hide
// Reversebutton, show Dgearbutton, hide Rgearbutton.
//
// Operations (scene buttons):
//   NextLevel: time scale 1; odometer.SoundManager(false); LevelSelected + 1 (20 wraps to 1),
//     stored under "LevelNo"; the active scene is reloaded by name at the end of the frame (the
//     loading panel shows until then; ReloadLevelRoutine would reload again after 2 s, but the
//     reload ends it first).
//   RestartLevel: reload the active scene by build index; time scale 1; odometer.SoundManager(false).
//   Forward: drive: show Dgearbutton and Gasbutton, hide Rgearbutton and Reversebutton; Gearint 0.
//   Gearbox: in reverse the same as Forward; in drive: show Rgearbutton and Reversebutton, hide
//     Gasbutton and Dgearbutton; Gearint 1.
//   ActivateSelectedLevel: each entry of Level, in order, is active exactly when its name is
//     "Level" + LevelSelected (decimal, no leading zeros). Null entries are skipped with an error;
//     no entry of that name is an error (the scene is incomplete) and leaves every level off.
//
// Scene fields: Level, LevelSelected, odometer, Gasbutton, Reversebutton, Dgearbutton,
// Rgearbutton, Loadingg, Gearint (LevelSelected is read at creation, odometer before the first
// frame). The four gear objects and Loadingg are required.
#include <vector>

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

class LevelLoadManager : public engine::Behaviour {
public:
    static constexpr float kReloadSeconds = 2.0f;  ///< s of game time before the routine's own reload

    std::vector<engine::Ref<engine::GameObject>> Level;  ///< the level objects "Level1".."Level20"
    int LevelSelected = 0;                               ///< the level being played, 1..20
    engine::Ref<missionComplete> odometer;               ///< the player's odometer
    engine::Ref<engine::GameObject> Gasbutton;           ///< on-screen accelerator, shown in drive
    engine::Ref<engine::GameObject> Reversebutton;       ///< on-screen reverse control, shown in reverse
    engine::Ref<engine::GameObject> Dgearbutton;         ///< gear button showing drive
    engine::Ref<engine::GameObject> Rgearbutton;         ///< gear button showing reverse
    engine::Ref<engine::GameObject> Loadingg;            ///< loading panel
    int Gearint = 0;                                     ///< 0 drive, 1 reverse

    void ActivateSelectedLevel();
    void NextLevel();
    void RestartLevel();
    void Forward();
    void Gearbox();
    /// Shows the loading panel, waits 2 s of game time and reloads the active scene by name.
    engine::Routine ReloadLevelRoutine();

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<LevelLoadManager>& t);
};

}  // namespace game
