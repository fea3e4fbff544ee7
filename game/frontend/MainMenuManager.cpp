/*
 * Prepares the audio, clock and panels when the menu scene opens, then turns button calls into
 * stored settings, panel changes or scene loads. Awake sets the global state and looks up the
 * music; Start relies on that lookup and repeats it if the object is gone. MainMenuButton starts
 * one of two routines, which give their feedback first, wait in game time and load a scene last.
 * The music reference is shared between Start and the play routine, and may be null in both.
 */
#include "game/frontend/MainMenuManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/AdManagers.h"
#include "game/common/ProgressKeys.h"

namespace game {

namespace {
constexpr const char* kWho = "MainMenuManager";
}

engine::AudioSource* MainMenuManager::FindMusic() {
    // The oldest live "MainSound": the music kept from an earlier scene outlives this scene's copy.
    engine::AudioSource* found = nullptr;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        engine::GameObject* go = source->gameObject();
        // An object marked for destruction can still turn up in the search, so it is passed over
        // here; choosing it would leave mainMusic pointing at music about to vanish.
        if (go->name() != "MainSound" || go->isDestroyPending()) continue;
        // A lower instance ID is taken as older: of two candidates with IDs 12 and 40, the one
        // with 12 is returned, whatever order the search gives them in.
        if (!found || go->GetInstanceID() < found->gameObject()->GetInstanceID()) found = source;
    }
    return found;
}

void MainMenuManager::Awake() {
    engine::Debug::Log(std::string("Sound") + (engine::AudioListener::pause() ? "True" : "False"));
    engine::Screen::setSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (AdmobAds_Custom* ads = BannerManagerFor(kWho, "the interstitial request"))
        ads->RequestInterstitial(false);
    // Replaces whatever the scene wired into mainMusic, with null too when no match exists.
    mainMusic = FindMusic();
    engine::AudioListener::setVolume(1.0f);
    // Both load routines wait in game time, so a time scale of 0 carried over from a paused scene
    // would keep them from ever reaching LoadScene.
    engine::Time::SetTimeScale(1.0f);
}

void MainMenuManager::Start() {
    SelectionPanel->SetActive(false);
    loadingMenu->SetActive(false);
    // The scene's own copy of the music may have removed itself since creation.
    if (!mainMusic || mainMusic->gameObject()->isDestroyPending()) mainMusic = FindMusic();
    if (mainMusic) {
        mainMusic->setEnabled(true);
        if (Progress::Mute() == 0) mainMusic->setVolume(1.0f);
    } else {
        engine::Debug::LogWarning(std::string(kWho) + ": no \"MainSound\" music in the scene");
    }
    PlayButtonSound->setEnabled(false);
}

void MainMenuManager::MainMenuButton(std::string button) {
    if (button == "Selection") StartRoutine(LoadSelectionMenuRoutine());
    else if (button == "Play") StartRoutine(LoadGamePlayRoutine());
    else if (button == "MoreGames") engine::Application::OpenURL(developerPageUrl);
}

void MainMenuManager::Controlvalue(int value) {
    // Checked before anything is written, so a value out of range leaves the stored scheme alone
    // and the panel open for another choice.
    if (value < ControlValue::TouchButtons || value > ControlValue::SteeringWheel) return;
    Progress::SetControlvalue(value);
    controllerPnl->SetActive(false);
}

void MainMenuManager::Modevalue(int value) {
    if (value == 0 || value == 1) Progress::SetMode(value);
}

void MainMenuManager::SelectionMenuActivate() { SelectionPanel->SetActive(true); }

// Closing the level panel leads on to the control-scheme panel, which stays up until Controlvalue
// accepts a choice.
void MainMenuManager::SelectionMenuDisable() {
    SelectionPanel->SetActive(false);
    controllerPnl->SetActive(true);
}

engine::Routine MainMenuManager::LoadSelectionMenuRoutine() {
    PlayButtonSound->setEnabled(true);
    menu->SetActive(true);
    co_await engine::WaitForSeconds{kSelectionSeconds};
    engine::SceneManager::LoadScene("SelectionMenu");
}

engine::Routine MainMenuManager::LoadGamePlayRoutine() {
    PlayButtonSound->setEnabled(true);
    // Start only warns when no music was found, so the reference is tested again here.
    if (mainMusic) mainMusic->setVolume(kPlayVolume);
    AdmobAds_Custom* ads = BannerManagerFor(kWho, "the interstitial before play");
    if (ads && ads->IsInterstitialLoaded()) {
        ads->ShowInterstitial();
    } else if (MoPubAd* video = VideoShowerFor(kWho, "the video before play")) {
        video->ShowStandardVideoAd();
    }
    engine::Debug::Log("AdLoad****************");
    loadingMenu->SetActive(true);
    co_await engine::WaitForSeconds{kPlaySeconds};
    engine::SceneManager::LoadScene("GamePlay");
}

void MainMenuManager::Reflect(engine::TypeBuilder<MainMenuManager>& t) {
    using M = MainMenuManager;
    // The two routines are not registered; the scene's buttons reach them through the text passed
    // to MainMenuButton.
    t.Field("menu", &M::menu)
        .Field("loadingMenu", &M::loadingMenu)
        .Field("mainMusic", &M::mainMusic)
        .Field("PlayButtonSound", &M::PlayButtonSound)
        .Field("SelectionPanel", &M::SelectionPanel)
        .Field("controllerPnl", &M::controllerPnl)
        .Field("developerPageUrl", &M::developerPageUrl)
        .Op("MainMenuButton", &M::MainMenuButton)
        .Op("Controlvalue", &M::Controlvalue)
        .Op("Modevalue", &M::Modevalue)
        .Op("SelectionMenuActivate", &M::SelectionMenuActivate)
        .Op("SelectionMenuDisable", &M::SelectionMenuDisable);
}

}  // namespace game
