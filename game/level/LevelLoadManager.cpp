/*
 * Picks the one level object that is live in the scene and serves the buttons for changing level
 * and gear. The choice is made in Awake from the stored level number, so NextLevel works by
 * storing a new number and loading the scene again, while RestartLevel stores nothing and gets the
 * old one. Both use the odometer that Start fetches.
 */
#include "game/level/LevelLoadManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/common/ProgressKeys.h"
#include "game/level/LevelLookup.h"
#include "game/level/LevelTags.h"

namespace game {

void LevelLoadManager::Awake() {
    LevelSelected = Progress::LevelNo();
    if (LevelSelected < FirstLevel || LevelSelected > LastLevel) {
        engine::Debug::LogWarning("LevelLoadManager: stored \"LevelNo\" is " + std::to_string(LevelSelected) +
                                  " (never chosen, or outside 1..20); playing level 1");
        // Since the fallback is not stored, a restart reads the same bad value and arrives here
        // again.
        LevelSelected = FirstLevel;
    }
    ActivateSelectedLevel();
}

void LevelLoadManager::Start() {
    // A missing player or odometer throws here, and the time scale and the buttons below are then
    // left untouched.
    odometer = &RequireComponent<missionComplete>(RequireTagged(LevelTag::Player, "LevelLoadManager"),
                                                  "missionComplete", "LevelLoadManager");
    // Completion and game over both leave the time scale at 0.
    engine::Time::SetTimeScale(1.0f);
    Loadingg->SetActive(false);
    odometer->SoundManager(true);
    Gasbutton->SetActive(true);
    Reversebutton->SetActive(false);
    Dgearbutton->SetActive(true);
    Rgearbutton->SetActive(false);
}

void LevelLoadManager::ActivateSelectedLevel() {
    const std::string wanted = std::string(LevelTag::LevelObjectPrefix) + std::to_string(LevelSelected);
    bool found = false;
    for (std::size_t i = 0; i < Level.size(); ++i) {
        engine::GameObject* level = Level[i].get();
        if (!level) {
            engine::Debug::LogError("LevelLoadManager: Level[" + std::to_string(i) + "] is empty");
            continue;
        }
        // The whole name must match: with LevelSelected 2, "Level2" is chosen and "Level20" is
        // switched off.
        const bool chosen = level->name() == wanted;
        found = found || chosen;
        level->SetActive(chosen);
    }
    // Reported only after the loop, because a match may come as late as the last entry.
    if (!found)
        engine::Debug::LogError("LevelLoadManager: no level object named \"" + wanted + "\" in Level");
}

void LevelLoadManager::NextLevel() {
    engine::Time::SetTimeScale(1.0f);
    odometer->SoundManager(false);
    // For example 7 becomes 8, and 20 becomes 1.
    LevelSelected = LevelSelected < LastLevel ? LevelSelected + 1 : FirstLevel;
    // Must be stored before the scene loads, as Awake in the reloaded scene reads this value.
    Progress::SetLevelNo(LevelSelected);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->name());
    StartRoutine(ReloadLevelRoutine());
}

engine::Routine LevelLoadManager::ReloadLevelRoutine() {
    Loadingg->SetActive(true);
    // Counts game time, so it needs the scale of 1 that NextLevel sets before starting the
    // routine.
    co_await engine::WaitForSeconds{kReloadSeconds};
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->name());
}

void LevelLoadManager::RestartLevel() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->buildIndex());
    engine::Time::SetTimeScale(1.0f);
    odometer->SoundManager(false);
}

// Does not look at the current gear, so calling it while already in drive changes nothing.
void LevelLoadManager::Forward() {
    Dgearbutton->SetActive(true);
    Gasbutton->SetActive(true);
    Rgearbutton->SetActive(false);
    Reversebutton->SetActive(false);
    Gearint = 0;
}

void LevelLoadManager::Gearbox() {
    // Any value other than 0 counts as reverse. Start shows the drive buttons without writing
    // Gearint, so the two agree through its default of 0.
    if (Gearint != 0) {
        Forward();
        return;
    }
    Rgearbutton->SetActive(true);
    Reversebutton->SetActive(true);
    Gasbutton->SetActive(false);
    Dgearbutton->SetActive(false);
    Gearint = 1;
}

void LevelLoadManager::Reflect(engine::TypeBuilder<LevelLoadManager>& t) {
    using M = LevelLoadManager;
    t.Field("Level", &M::Level)
        .Field("LevelSelected", &M::LevelSelected)
        .Field("odometer", &M::odometer)
        .Field("Gasbutton", &M::Gasbutton)
        .Field("Reversebutton", &M::Reversebutton)
        .Field("Dgearbutton", &M::Dgearbutton)
        .Field("Rgearbutton", &M::Rgearbutton)
        .Field("Loadingg", &M::Loadingg)
        .Field("Gearint", &M::Gearint)
        .Op("ActivateSelectedLevel", &M::ActivateSelectedLevel)
        .Op("NextLevel", &M::NextLevel)
        .Op("RestartLevel", &M::RestartLevel)
        .Op("Forward", &M::Forward)
        .Op("Gearbox", &M::Gearbox)
        .ExecutionOrder(-200);
}

}  // namespace game
