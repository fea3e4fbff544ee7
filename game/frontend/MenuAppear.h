#pragma once
// The exit menu on the back key ("escape" on a desktop): quit, resume, or rate the game in the
// app store.
//
// Before the first frame: menu hidden; in "GamePlay" odometer = the missionComplete of the
// object tagged "Player" (a warning when there is none).
// Every frame in which "escape" goes down (also while the menu is open): the menu shows; the
// scene's promotion tiles are reset (Ads::ResetMainBanners) when it has a cross-promotion manager;
// when the game is running, the menu pauses it: in "GamePlay" odometer.SoundManager(false),
// then time scale 0.
// Nobutton: the menu hides; RateUrl: the store page of bundleId opens (kStorePage + bundleId)
// and the menu stays open. Both resume only what the menu itself paused: in "GamePlay"
// odometer.SoundManager(true), then time scale 1. A game that was already stopped when the menu
// opened (a finished level behind its result panel, the pause button) stays stopped.
// ClickExit: the application quits.
//
// Scene fields: menu (required), bundleId, odometer (found before the first frame in "GamePlay").
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/missionComplete.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MenuAppear : public engine::Behaviour {
public:
    /// The app store's details page, before the identifier.
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

    engine::Ref<engine::GameObject> menu;  ///< the exit menu panel
    std::string bundleId;                  ///< the game's identifier in the app store
    engine::Ref<missionComplete> odometer;

    /// Did the menu pause a running game that it has not resumed yet?
    bool pausedGame() const { return pausedGame_; }

    void Nobutton();
    void ClickExit();
    void RateUrl();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<MenuAppear>& t);

private:
    void Resume();

    bool pausedGame_ = false;
};

}  // namespace game
