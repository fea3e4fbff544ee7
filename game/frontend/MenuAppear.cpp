/*
 * Opens an exit menu on the back key and freezes the game behind it, with pausedGame_ linking the
 * two halves: Update sets it when it stops the clock, and Resume acts only while it is set.
 */
#include "game/frontend/MenuAppear.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/frontend/GameManager.h"
#include "game/promo/Ads.h"

namespace game {

void MenuAppear::Start() {
    menu->SetActive(false);
    pausedGame_ = false;
    if (InGamePlay()) odometer = FindOdometer("MenuAppear");
}

void MenuAppear::Update() {
    if (!engine::Input::GetKeyDown("escape")) return;
    menu->SetActive(true);
    if (Ads* ads = Ads::Instance.get()) ads->ResetMainBanners();
    // A second press with the menu open also ends here, since the first one set the scale to 0;
    // pausedGame_ keeps its true value and Nobutton can still resume.
    if (engine::Time::timeScale() <= 0.0f) return;  // already stopped: not the menu's to resume
    pausedGame_ = true;
    if (InGamePlay())
        if (missionComplete* o = odometer.get()) o->SoundManager(false);
    engine::Time::SetTimeScale(0.0f);
}

void MenuAppear::Resume() {
    if (!pausedGame_) return;
    // Cleared at once because RateUrl leaves the menu open: a later Nobutton then only hides the
    // panel and does not restart a game stopped by something else meanwhile.
    pausedGame_ = false;
    if (InGamePlay())
        if (missionComplete* o = odometer.get()) o->SoundManager(true);
    engine::Time::SetTimeScale(1.0f);
}

void MenuAppear::Nobutton() {
    menu->SetActive(false);
    Resume();
}

void MenuAppear::ClickExit() { engine::Application::Quit(); }

void MenuAppear::RateUrl() {
    engine::Application::OpenURL(std::string(kStorePage) + bundleId);
    Resume();
}

void MenuAppear::Reflect(engine::TypeBuilder<MenuAppear>& t) {
    using M = MenuAppear;
    t.Field("menu", &M::menu)
        .Field("bundleId", &M::bundleId)
        .Field("odometer", &M::odometer)
        .Op("Nobutton", &M::Nobutton)
        .Op("ClickExit", &M::ClickExit)
        .Op("RateUrl", &M::RateUrl);
}

}  // namespace game
