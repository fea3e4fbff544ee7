/*
 * Turns a level button's text into a number, holds it in Levelselected through a timed load and
 * stores it when the component is disabled. selectLevel sets the number before it starts the
 * routine, and OnDisable hands it to Progress for the next scene. Start clears the number first,
 * so that leaving without a choice stores nothing.
 */
#include "game/frontend/LevelSelectionManager.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/common/ProgressKeys.h"

namespace game {

int LevelSelectionManager::LevelNumberOf(const std::string& text) {
    // Comparing whole strings against built names needs no parsing, so "Level7x" or a huge number
    // falls through to 0.
    for (int n = FirstLevel; n <= LastLevel; ++n)
        if (text == "Level" + std::to_string(n)) return n;
    return 0;
}

void LevelSelectionManager::Start() {
    SelectionPanel->SetActive(false);
    LoadingPanel->SetActive(false);
    Levelselected = 0;
}

void LevelSelectionManager::selectLevel(std::string level) {
    const int n = LevelNumberOf(level);
    if (n == 0) return;
    Levelselected = n;
    StartRoutine(LoadGamePlayRoutine());
}

void LevelSelectionManager::SelectionPanelActivate() { SelectionPanel->SetActive(true); }

void LevelSelectionManager::SelectionPanelDeactivate() { SelectionPanel->SetActive(false); }

engine::Routine LevelSelectionManager::LoadGamePlayRoutine() {
    LoadingPanel->SetActive(true);
    co_await engine::WaitForSeconds{kLoadSeconds};
    engine::SceneManager::LoadScene("GamePlay");
}

void LevelSelectionManager::OnDisable() {
    if (Levelselected >= FirstLevel && Levelselected <= LastLevel) Progress::SetLevelNo(Levelselected);
}

void LevelSelectionManager::Reflect(engine::TypeBuilder<LevelSelectionManager>& t) {
    using M = LevelSelectionManager;
    t.Field("Levelselected", &M::Levelselected)
        .Field("SelectionPanel", &M::SelectionPanel)
        .Field("LoadingPanel", &M::LoadingPanel)
        .Op("selectLevel", &M::selectLevel)
        .Op("SelectionPanelActivate", &M::SelectionPanelActivate)
        .Op("SelectionPanelDeactivate", &M::SelectionPanelDeactivate);
}

}  // namespace game
