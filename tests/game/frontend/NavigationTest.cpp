// The navigation buttons, the exit menu and the level reset outside "GamePlay": a small menu
// scene with both components, its buttons clicked through the UI layer, the back key pressed
// through the input layer, the stand-in ad SDKs behind the restart, and the scene reached read
// back after frames of real time.
#include <chrono>
#include <thread>

#include "FrontendTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/frontend/GameManager.h"
#include "game/frontend/MenuAppear.h"
#include "game/promo/Ads.h"
#include "tests/support/LoopbackServer.h"

using namespace frontendtest;

namespace {

std::string Button(const std::string& name, const std::string& target, const std::string& component,
                   const std::string& method, const std::string& arg = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Button", "fields": {
        "onClick": [{"target": ")" +
           target + R"(", "component": ")" + component + R"(", "method": ")" + method + R"(")" +
           (arg.empty() ? "" : R"(, "arg": )" + arg) + "}]}}]}";
}

/// A menu scene: the navigation object with both components, its panels and buttons, a sound
/// that is not the music, and `extra` objects.
std::string MenuScene(const std::string& extra = "") {
    return R"({"objects": [
        {"name": "Nav", "components": [{"type": "GameManager", "fields": {"Loading": "Canvas/Loading"}},
            {"type": "MenuAppear", "fields": {"menu": "Canvas/Exit", "bundleId": "com.example.drive"}}]},
        {"name": "Radio", "components": [{"type": "AudioSource", "fields": {"clip": "MenuMusic", "volume": 1.0}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Loading", "components": [{"type": "Image"}]},
            {"name": "Reset", "components": [{"type": "Image"}, {"type": "LevelReset"}]},
            {"name": "Exit", "children": [)" +
           Button("No", "Nav", "MenuAppear", "Nobutton") + "," +
           Button("Rate", "Nav", "MenuAppear", "RateUrl") + "," +
           Button("Quit", "Nav", "MenuAppear", "ClickExit") + R"(]},)" +
           Button("Main", "Nav", "GameManager", "MainMenuButton", R"("Main")") + "," +
           Button("Garage", "Nav", "GameManager", "MainMenuButton", R"("Selection")") + "," +
           Button("Play", "Nav", "GameManager", "MainMenuButton", R"("Play")") + "," +
           Button("Other", "Nav", "GameManager", "MainMenuButton", R"("Shop")") + "," +
           Button("Unlocked", "Nav", "GameManager", "Carunlockedgarage") + "," +
           Button("Pause", "Nav", "GameManager", "Pause", "true") + "," +
           Button("Resume", "Nav", "GameManager", "Pause", "false") + "," +
           Button("Restart", "Nav", "GameManager", "RestartLevel") + "]}" + extra + "]}";
}

class Navigation : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        for (const char* scene : {"MainMenu", "SelectionMenu", "GamePlay"})
            SceneManager::RegisterSceneText(
                scene, std::string(R"({"objects": [{"name": ")") + scene + R"(Reached"}]})");
    }
    void Open(const std::string& extra = "") {
        ASSERT_TRUE(LoadScene(MenuScene(extra), "Menu")) << lastLoadError->ToString();
        Step();
    }
    void Escape() {
        script.Press(KeyCode::Escape);
        Step();
        script.Release(KeyCode::Escape);
        Step();
    }
    game::MenuAppear* Menu() { return Get<game::MenuAppear>("Nav"); }
    float Scale() { return Time::timeScale(); }
};

TEST_F(Navigation, CreationResumesAndHidesThePanels) {
    Time::SetTimeScale(0.0f);
    AudioListener::setVolume(0.0f);
    Open();
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/Loading"));
    EXPECT_FALSE(Shown("Canvas/Exit"));
}

// Each button resumes at once and loads its scene 3 s of real time later, also when the game is
// paused again meanwhile; an unknown text only resumes.
TEST_F(Navigation, ButtonsLoadTheirScene3SecondsOfRealTimeLaterEvenWhilePaused) {
    const std::pair<const char*, const char*> cases[] = {
        {"Main", "MainMenu"},
        {"Garage", "SelectionMenu"},
        {"Play", "GamePlay"},
        {"Unlocked", "SelectionMenu"},
    };
    for (const auto& [button, scene] : cases) {
        SCOPED_TRACE(button);
        Open();
        ASSERT_TRUE(ClickAndStep("Canvas/Pause"));
        ASSERT_EQ(Scale(), 0.0f);
        ASSERT_TRUE(ClickAndStep(std::string("Canvas/") + button));
        if (std::string(button) != "Unlocked") {
            EXPECT_EQ(Scale(), 1.0f) << "resumed at once";
        }
        EXPECT_TRUE(Shown("Canvas/Loading"));
        Time::SetTimeScale(0.0f);  // the wait runs in real time
        Simulate(2.9f);
        EXPECT_EQ(ActiveScene(), "Menu");
        Simulate(0.15f);
        EXPECT_EQ(ActiveScene(), scene);
        EXPECT_NE(Find(std::string(scene) + "Reached"), nullptr);
        Time::SetTimeScale(1.0f);
    }
    Open();
    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(ClickAndStep("Canvas/Other"));
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(Shown("Canvas/Loading"));
    Simulate(4.0f);
    EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(Navigation, PauseSilencesEverythingThroughTheListenerAndResumes) {
    Open();
    ASSERT_TRUE(ClickAndStep("Canvas/Pause"));
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Get<AudioSource>("Radio")->volume(), 1.0f) << "the sources keep their own volume";
    ASSERT_TRUE(ClickAndStep("Canvas/Resume"));
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// Outside "GamePlay" the back key opens the menu and pauses, and switches no sound.
TEST_F(Navigation, TheBackKeyOpensTheExitMenuAndItsButtonsResumeRateAndQuit) {
    Open();
    Escape();
    EXPECT_TRUE(Shown("Canvas/Exit"));
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(Get<AudioSource>("Radio")->volume(), 1.0f);
    ASSERT_TRUE(ClickAndStep("Canvas/Exit/No"));
    EXPECT_FALSE(Shown("Canvas/Exit"));
    EXPECT_EQ(Scale(), 1.0f);

    Escape();
    Escape();  // again while open: still open, still paused
    EXPECT_TRUE(Shown("Canvas/Exit"));
    ASSERT_TRUE(ClickAndStep("Canvas/Exit/Rate"));
    EXPECT_EQ(openedUrls,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.drive"});
    EXPECT_TRUE(Shown("Canvas/Exit")) << "the menu stays open";
    EXPECT_EQ(Scale(), 1.0f) << "the game runs on behind it";

    EXPECT_FALSE(Application::isQuitRequested());
    ASSERT_TRUE(ClickAndStep("Canvas/Exit/Quit"));
    EXPECT_TRUE(Application::isQuitRequested());
    Application::ResetQuit();
}

// A game stopped by something else (a finished level behind its result panel, the pause button)
// stays stopped through the exit menu's "no" and rating and through an un-pause it did not make.
TEST_F(Navigation, AResumeOnlyUndoesItsOwnPause) {
    Open();
    Time::SetTimeScale(0.0f);  // as a finished level leaves it
    Escape();
    ASSERT_TRUE(Shown("Canvas/Exit"));
    EXPECT_FALSE(Menu()->pausedGame());
    ASSERT_TRUE(ClickAndStep("Canvas/Exit/Rate"));
    ASSERT_TRUE(ClickAndStep("Canvas/Exit/No"));
    EXPECT_FALSE(Shown("Canvas/Exit"));
    EXPECT_EQ(Scale(), 0.0f);
    ASSERT_TRUE(ClickAndStep("Canvas/Resume"));
    EXPECT_EQ(Scale(), 0.0f) << "the un-pause did not pause it";
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(ClickAndStep("Canvas/Pause"));
    Escape();  // over the pause button's pause: the menu's "no" leaves it paused
    ASSERT_TRUE(ClickAndStep("Canvas/Exit/No"));
    EXPECT_EQ(Scale(), 0.0f);
    ASSERT_TRUE(ClickAndStep("Canvas/Resume"));
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(Navigation, ALevelResetClickReloadsTheCurrentScene) {
    Open();
    Get<AudioSource>("Radio")->setVolume(0.25f);
    ASSERT_TRUE(ClickAndStep("Canvas/Reset"));
    EXPECT_EQ(ActiveScene(), "Menu");
    EXPECT_EQ(Get<AudioSource>("Radio")->volume(), 1.0f) << "a fresh copy of the scene";
}

// The restart shows an interstitial when one is loaded, else a skippable video, and reloads the
// scene in the same frame either way, resumed; no ad manager at all is a warning, not a fault.
class Restart : public Navigation {
protected:
    void Run(bool interstitialLoaded) {
        Open(R"(,
            {"name": "Sdk", "components": [{"type": "BannerAdsSettings", "fields": {"loadFrames": 2}}]},
            {"name": "Module", "components": [{"type": "VideoAdsSettings", "fields": {"initializeOnLoad": true,
                "gameId": "game-1", "seconds": 0}}]},
            {"name": "Ads", "components": [{"type": "AdmobAds_Custom", "fields": {"appId_Android": "app",
                "banner_AndroidId": "banner", "interstitial_AndroidId": "inter"}}]},
            {"name": "Video", "components": [{"type": "MoPubAd"}]})");
        if (interstitialLoaded) {
            game::AdmobAds_Custom::instance()->RequestInterstitial(false);
            Step(4);
            ASSERT_TRUE(game::AdmobAds_Custom::instance()->IsInterstitialLoaded());
        }
        Press(interstitialLoaded);
    }
    void Press(bool interstitialLoaded, bool videoManager = true) {
        Get<AudioSource>("Radio")->setVolume(0.25f);
        Time::SetTimeScale(0.0f);
        ASSERT_TRUE(engine::UI::Click("Canvas/Restart"));
        EXPECT_EQ(Scale(), 1.0f);
        EXPECT_EQ(HasLog("Showing ad for zone"), !interstitialLoaded && videoManager);
        Step();
        EXPECT_EQ(ActiveScene(), "Menu");
        EXPECT_EQ(Get<AudioSource>("Radio")->volume(), 1.0f) << "reloaded in the same frame";
        Step(3);
        EXPECT_EQ(HasLog("HandleInterstitialOpened event received"), interstitialLoaded);
    }
};

TEST_F(Restart, WithAnInterstitialLoadedShowsIt) { Run(true); }
TEST_F(Restart, WithoutOneAsksForTheSkippableVideo) { Run(false); }
TEST_F(Restart, WithoutAdManagersWarnsAndReloads) {
    Open();
    Press(false, false);
    EXPECT_TRUE(HasLog("no banner and interstitial manager", LogType::Warning));
    EXPECT_TRUE(HasLog("no video manager", LogType::Warning));
}

}  // namespace

// The back key starts the next rotation of the scene's promotion slots.
TEST_F(Navigation, TheBackKeyShowsTheNextPromotionOfEachSlot) {
    testsupport::LoopbackServer server;
    const std::string store = "https://play.example.com/store/apps/details?id=com.tovanix.";
    server.Set("/main.json", testsupport::LoopbackServer::Reply(200, "application/json",
                                                                R"({"slots": [{"slotid": "1b", "adurl": ")" +
                                                                    store + R"(b", "imgurl": "x.png"},
                                               {"slotid": "1a", "adurl": ")" +
                                                                    store + R"(a", "imgurl": "x.png"}]})"));
    Open(R"(, {"name": "Ads", "components": [{"type": "Ads", "fields": {"frontURL": ")" +
         server.Url("/main.json") + R"(", "isAd1": true, "bacURL": ")" + server.Url("/back.json") +
         R"("}}]})");
    game::Ads* ads = game::Ads::Instance.get();
    ASSERT_NE(ads, nullptr);
    for (int i = 0; i < 2500 && !ads->fronadReady(); ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ads->fronadReady());
    EXPECT_EQ(ads->GetAdURL(1, false), store + "b");
    Escape();
    EXPECT_TRUE(ads->fronadReady());  // the reload used the held document and pictures
    EXPECT_EQ(ads->GetAdURL(1, false), store + "a");
    EXPECT_EQ(server.CountOf("/main.json"), 1);
}
