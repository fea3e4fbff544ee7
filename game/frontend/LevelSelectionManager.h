#pragma once
// Serves the level selection panel's buttons: a level button names its level ("Level1" ..
// "Level20"); the manager remembers the number, shows the loading panel and loads "GamePlay"
// kLoadSeconds of game time later. The number reaches the level loader of "GamePlay" through the
// stored "LevelNo", written when this component is disabled: when its scene unloads (or its
// object is switched off), after the level loader's scene was asked for and before it wakes.
//
// Before the first frame: SelectionPanel and LoadingPanel hidden, Levelselected = 0.
// selectLevel(text): exactly "Level" + N for N = 1..20, decimal without leading zeros and
//   case-sensitive ("Level7"; not "level7", "Level07", "Level0", "Level21"), sets Levelselected
//   = N and starts LoadGamePlayRoutine; any other text does nothing. A second choice before the
//   scene changes starts a second routine: the first one's load wins the timing and the last
//   choice is the number stored.
// LoadGamePlayRoutine: LoadingPanel shown, kLoadSeconds of game time (held while paused), then
//   "GamePlay" loads.
// OnDisable: "LevelNo" = Levelselected when it is 1..20; nothing is written when no level was
//   chosen (leaving for the showroom keeps the stored level).
//
// Scene fields: Levelselected, SelectionPanel, LoadingPanel.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelSelectionManager : public engine::Behaviour {
public:
    static constexpr float kLoadSeconds = 3.0f;  ///< s of game time from a level button to the load

    int Levelselected = 0;                           ///< the chosen level 1..20; 0 while none is chosen
    engine::Ref<engine::GameObject> SelectionPanel;  ///< the level selection panel
    engine::Ref<engine::GameObject> LoadingPanel;    ///< shown during the wait

    /// N for exactly "Level" + N (N = 1..20, no leading zeros), else 0.
    static int LevelNumberOf(const std::string& text);

    void selectLevel(std::string level);
    void SelectionPanelActivate();
    void SelectionPanelDeactivate();
    engine::Routine LoadGamePlayRoutine();

    void Start() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<LevelSelectionManager>& t);
};

}  // namespace game
