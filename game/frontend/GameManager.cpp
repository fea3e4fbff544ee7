/*
 * Carries the player between scenes on button presses and keeps the time scale, the listener
 * volume and the vehicle sound in step. MainMenuButton first undoes a stopped clock, then starts a
 * routine that shows the loading panel and waits before it asks for the scene. Pause,
 * MainMenuButton and RestartLevel share pausedGame_, which records whether the stop came from
 * Pause. Start looks up the odometer that VehicleSound later uses.
 */
#include "game/frontend/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/ads/MoPubAd.h"

namespace game {

bool InGamePlay() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name() == "GamePlay";
}

// A missing player and a player without the component end in the same warning and a null result,
// so callers must accept null.
missionComplete* FindOdometer(const char* who) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    missionComplete* found = player ? player->GetComponent<missionComplete>() : nullptr;
    if (!found)
        engine::Debug::LogWarning(
            std::string(who) +
            ": no odometer on an object tagged \"Player\"; the vehicle sound is left alone");
    return found;
}

void GameManager::Start() {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::setVolume(1.0f);
    pausedGame_ = false;
    if (InGamePlay()) odometer = FindOdometer("GameManager");
    Loading->SetActive(false);
}

void GameManager::VehicleSound(bool on) {
    if (!InGamePlay()) return;
    if (missionComplete* o = odometer.get()) o->SoundManager(on);
}

void GameManager::MainMenuButton(std::string text) {
    engine::Time::SetTimeScale(1.0f);
    pausedGame_ = false;
    VehicleSound(false);
    if (text == "Main") StartRoutine(LoadMainMenuRoutine());
    else if (text == "Selection") StartRoutine(LoadSelectionMenuRoutine());
    else if (text == "Play") StartRoutine(LoadGamePlayRoutine());
}

void GameManager::Carunlockedgarage() { StartRoutine(LoadSelectionMenuRoutine()); }

void GameManager::Pause(bool paused) {
    if (paused) {
        // A second Pause(true) finds the scale at 0 and leaves the flag as it was, so the first
        // call's record survives. If a result panel already holds the scale at 0, the flag stays
        // false and Pause(false) restores the sound alone.
        if (engine::Time::timeScale() > 0.0f) pausedGame_ = true;
        engine::Time::SetTimeScale(0.0f);
        engine::AudioListener::setVolume(0.0f);
        return;
    }
    engine::AudioListener::setVolume(1.0f);
    if (pausedGame_) engine::Time::SetTimeScale(1.0f);
    pausedGame_ = false;
}

void GameManager::RestartLevel() {
    AdmobAds_Custom* banners = AdmobAds_Custom::instance();
    if (!banners) engine::Debug::LogWarning("GameManager: no banner and interstitial manager in this run");
    if (banners && banners->IsInterstitialLoaded()) {
        banners->ShowInterstitial();
    } else if (MoPubAd* videos = MoPubAd::instance()) {
        videos->ShowStandardVideoAd();
    } else {
        engine::Debug::LogWarning(
            "GameManager: no video manager in this run; the restart shows no advertisement");
    }
    // The load happens at the end of the frame, so the lines below still act on the current scene
    // and its odometer.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene()->buildIndex());
    engine::Time::SetTimeScale(1.0f);
    pausedGame_ = false;
    VehicleSound(true);
}

// The coroutine keeps the bare pointer across its wait, so the name must outlive it; the callers
// pass string literals, which do.
engine::Routine GameManager::LoadAfterWait(const char* scene) {
    Loading->SetActive(true);
    co_await engine::WaitForSecondsRealtime{kLoadSeconds};
    engine::SceneManager::LoadScene(scene);
}

engine::Routine GameManager::LoadMainMenuRoutine() { return LoadAfterWait("MainMenu"); }
engine::Routine GameManager::LoadSelectionMenuRoutine() { return LoadAfterWait("SelectionMenu"); }
engine::Routine GameManager::LoadGamePlayRoutine() { return LoadAfterWait("GamePlay"); }

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    using M = GameManager;
    t.Field("Loading", &M::Loading)
        .Field("odometer", &M::odometer)
        .Op("MainMenuButton", &M::MainMenuButton)
        .Op("Carunlockedgarage", &M::Carunlockedgarage)
        .Op("Pause", &M::Pause)
        .Op("RestartLevel", &M::RestartLevel);
}

}  // namespace game
