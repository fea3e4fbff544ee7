#pragma once
// Runs "MainMenu": keeps the screen awake, prepares an interstitial, plays the menu music and
// serves the menu's buttons.
//
// At creation: log "Sound" + "True" / "False" (is the audio listener paused); the screen never
// sleeps (not undone by later scenes); an interstitial request; mainMusic = the audio source of
// the object named "MainSound" (the copy kept from an earlier scene when this scene brings its
// own); listener volume 1; time scale 1.
// Before the first frame: SelectionPanel and loadingMenu hidden; mainMusic enabled, its volume set
// to 1 only while the stored "Mute" is 0 (a muted game keeps it silent through the paused
// listener); PlayButtonSound disabled (enabling it plays the button sound).
//
// MainMenuButton(text): "Selection" starts LoadSelectionMenuRoutine: PlayButtonSound enabled,
//   menu shown, kSelectionSeconds of game time, then "SelectionMenu". "Play" starts
//   LoadGamePlayRoutine: PlayButtonSound enabled, the music down to kPlayVolume (not stopped), a
//   loaded interstitial shown or else the skippable video, log "AdLoad****************",
//   loadingMenu shown, kPlaySeconds of game time, then "GamePlay". "MoreGames" opens
//   developerPageUrl. Any other text, the empty one included, does nothing. A second press
//   during a wait starts a second routine; the first scene change ends both.
// Controlvalue(0 | 1 | 2) stores "Controlvalue" and hides controllerPnl; Modevalue(0 | 1) stores
// "Mode"; other values do nothing. SelectionMenuActivate shows SelectionPanel;
// SelectionMenuDisable hides it and shows controllerPnl.
// Without ad managers (the scene started on its own) the ad calls are skipped with a warning.
//
// Scene fields: menu, loadingMenu, mainMusic, PlayButtonSound, SelectionPanel, controllerPnl,
// developerPageUrl.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MainMenuManager : public engine::Behaviour {
public:
    static constexpr float kSelectionSeconds = 2.0f;  ///< s of game time before "SelectionMenu"
    static constexpr float kPlaySeconds = 3.0f;       ///< s of game time before "GamePlay"
    static constexpr float kPlayVolume = 0.1f;        ///< music volume from the play button on

    engine::Ref<engine::GameObject> menu;         ///< shown while the showroom loads
    engine::Ref<engine::GameObject> loadingMenu;  ///< shown while "GamePlay" loads
    engine::Ref<engine::AudioSource> mainMusic;   ///< found at creation on "MainSound"
    engine::Ref<engine::AudioSource> PlayButtonSound;
    engine::Ref<engine::GameObject> SelectionPanel;  ///< the level selection panel
    engine::Ref<engine::GameObject> controllerPnl;   ///< the control-scheme buttons
    /// The store's page that lists the maker's apps.
    std::string developerPageUrl = "https://play.google.com/store/apps/developer?id=Quendrel";

    void MainMenuButton(std::string button);
    void Controlvalue(int value);
    void Modevalue(int value);
    void SelectionMenuActivate();
    void SelectionMenuDisable();
    engine::Routine LoadSelectionMenuRoutine();
    engine::Routine LoadGamePlayRoutine();

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<MainMenuManager>& t);

private:
    static engine::AudioSource* FindMusic();
};

}  // namespace game
