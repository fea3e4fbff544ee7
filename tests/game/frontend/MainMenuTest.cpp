// The main menu as the player meets it: "MainMenu" from the build list, reached from a scene
// that holds the ad managers (as the first scene does) or started on its own, its buttons clicked
// through the UI layer, and the stored settings, the ad stand-ins and the scene changes read back.
#include <string>

#include "FrontendTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdmobAds_Custom.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/MainMenuManager.h"
#include "packages/banner_ads/MobileAds.h"
#include "packages/video_ads/Advertisement.h"

using namespace frontendtest;

namespace {

using game::MainMenuManager;

class MainMenu : public FrontendTest {
protected:
    /// "MainMenu" after a scene with the ad managers and the video module's set-up (and, with `music`, a
    /// "MainSound" of its own).
    void OpenFromFirstScene(BannerAds::LoadOutcome interstitial = BannerAds::LoadOutcome::Load,
                            bool music = false) {
        BannerAds::StandIn::Settings().interstitialOutcome = interstitial;
        VideoAds::StandIn::Settings().seconds = 0.0f;
        std::string objects =
            R"({"name": "Ads", "components": [{"type": "AdmobAds_Custom", "fields": {"testAds": true}}]},
            {"name": "Video", "components": [{"type": "MoPubAd"}]},
            {"name": "Loader", "components": [{"type": "NextLoad", "fields": {"korvaGameId": "menu-test"}}]})";
        if (music)
            objects +=
                R"(, {"name": "MainSound", "components": [{"type": "AudioSource", "fields": {"clip": "MenuMusic",
                "volume": 0.3}}, {"type": "Music"}]})";
        // Loaded and stepped before the menu, so the managers have woken and had a frame by the
        // time the menu looks for them.
        ASSERT_TRUE(LoadScene(R"({"objects": [)" + objects + "]}", "Before"));
        Step();
        Open();
    }
    void Open() {
        LoadGameScene("MainMenu");
        // A small scene takes the place of the real one, as the tests need only the scene's name
        // to change. It has to be registered before the button's wait ends.
        SceneManager::RegisterSceneText("SelectionMenu",
                                        R"({"objects": [{"name": "SelectionMenuReached"}]})");
        Step();
    }
    MainMenuManager* manager() { return Get<MainMenuManager>("MenuManager"); }
};

TEST_F(MainMenu, AtCreationTheScreenStaysAwakeAnInterstitialIsPreparedAndTimeRuns) {
    // Time scale and listener volume are put to values the menu must undo, as a paused or
    // quietened scene before it might leave them.
    Time::SetTimeScale(0.0f);
    AudioListener::setVolume(0.2f);
    OpenFromFirstScene();
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(HasLog("SoundFalse"));
    ASSERT_FALSE(BannerAds::StandIn::Requests().empty());
    // The menu's request is the latest one; banner or other requests of the first scene may stand
    // before it in the list.
    EXPECT_EQ(BannerAds::StandIn::Requests().back().kind, BannerAds::StandIn::Kind::Interstitial);
    EXPECT_FALSE(Shown("LevelSelection/Panel"));
    EXPECT_FALSE(Shown("Canvas/Loading"));
    // The click sound is held back by its component being disabled, and the buttons enable it.
    EXPECT_FALSE(manager()->PlayButtonSound->enabled());
}

TEST_F(MainMenu, TheMusicIsTheKeptCopyAndMuteDecidesItsVolume) {
    const struct {
        int mute;
        // 0.3 is also the volume that OpenFromFirstScene gives its "MainSound", so only the
        // unmuted case shows a change.
        float volume;
    } cases[] = {{0, 1.0f}, {1, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Mute " + std::to_string(c.mute));
        // Objects kept across scene loads would carry the music of one case into the next, so the
        // fixture is rebuilt by hand. The calls pair up with those of the test framework, which
        // runs the first SetUp and the last TearDown.
        TearDown();
        SetUp();
        // Has to be stored before the menu opens, since the setting is applied at that point.
        game::Progress::SetMute(c.mute);
        OpenFromFirstScene(BannerAds::LoadOutcome::Load, true);
        AudioSource* music = manager()->mainMusic.get();
        ASSERT_NE(music, nullptr);
        // Guards against the menu holding on to its own scene's copy, which removes itself when an
        // earlier one is already kept.
        EXPECT_FALSE(music->gameObject()->isDestroyPending());
        EXPECT_EQ(FindObjectsOfType<AudioSource>().size(), 2u) << "the kept music and the button sound";
        EXPECT_TRUE(music->enabled());
        EXPECT_FLOAT_EQ(music->volume(), c.volume);
        EXPECT_EQ(AudioListener::pause(), c.mute == 1);
    }
}

TEST_F(MainMenu, PlayShowsALoadedInterstitialOrElseTheVideoThenLoadsGamePlayThreeSecondsOn) {
    for (const auto outcome : {BannerAds::LoadOutcome::Load, BannerAds::LoadOutcome::Never}) {
        const bool loads = outcome == BannerAds::LoadOutcome::Load;
        SCOPED_TRACE(loads ? "interstitial loaded" : "no interstitial");
        // Rebuilt for each outcome, so that the log, the shown ads and the kept objects belong to
        // this case alone.
        TearDown();
        SetUp();
        ClearLogs();
        OpenFromFirstScene(outcome);
        Simulate(1.0f);  // the menu's interstitial has had its time to load
        // Confirms the starting state first; otherwise the checks on which ad was shown could pass
        // or fail for the wrong reason.
        ASSERT_EQ(game::AdmobAds_Custom::instance()->IsInterstitialLoaded(), loads);
        // Clicked without stepping a frame, so the checks up to the next Step see what the click
        // itself did.
        ASSERT_TRUE(UI::Click("Canvas/Play"));
        EXPECT_FLOAT_EQ(manager()->mainMusic->volume(), MainMenuManager::kPlayVolume);
        EXPECT_TRUE(manager()->mainMusic->isPlaying()) << "lowered, not stopped";
        EXPECT_TRUE(manager()->PlayButtonSound->enabled());
        EXPECT_TRUE(Shown("Canvas/Loading"));
        EXPECT_TRUE(HasLog("AdLoad****************"));
        Step();
        EXPECT_EQ(HasLog("HandleInterstitialOpened"), loads);
        // The video is the fallback only: with an interstitial loaded, none is shown at all.
        EXPECT_EQ(VideoAds::StandIn::Shows().size(), loads ? 0u : 1u);
        const float took = SecondsUntilSceneChange(5.0f);
        // The Step above used up one frame of the wait, so it is added back. The tolerance of one
        // and a half frames, 0.03 s, lets the change land one frame early or late.
        EXPECT_NEAR(took + frameDt, MainMenuManager::kPlaySeconds, 1.5f * frameDt);
        EXPECT_EQ(ActiveScene(), "GamePlay");
    }
}

TEST_F(MainMenu, TheShowroomButtonShowsTheMenuPanelAndLoadsTwoSecondsOn) {
    OpenFromFirstScene();
    ASSERT_TRUE(UI::Click("Canvas/Garage"));
    // Checked before any frame has run: the panel appears with the click, while the scene change
    // has to wait.
    EXPECT_TRUE(Shown("Canvas/Menu"));
    EXPECT_TRUE(manager()->PlayButtonSound->enabled());
    const float took = SecondsUntilSceneChange(5.0f);
    EXPECT_NEAR(took + frameDt, MainMenuManager::kSelectionSeconds, 1.5f * frameDt);
    EXPECT_EQ(ActiveScene(), "SelectionMenu");
}

TEST_F(MainMenu, MoreGamesOpensTheDeveloperPageAndOtherTextsDoNothing) {
    OpenFromFirstScene();
    ASSERT_TRUE(ClickAndStep("Canvas/MoreGames"));
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], manager()->developerPageUrl);
    // Near misses of the accepted texts, such as a small first letter, a trailing space or a
    // missing last letter. The match is exact, so none of them may act.
    for (const char* text : {"", "play", "Selection ", "Main", "MoreGame"}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        manager()->MainMenuButton(text);
        // Longer than both the 3 s and the 2 s wait, so a load started by mistake would have
        // happened by now.
        Simulate(3.5f);
        EXPECT_EQ(ActiveScene(), "MainMenu");
        EXPECT_FALSE(Shown("Canvas/Loading"));
        EXPECT_FALSE(Shown("Canvas/Menu"));
        // Still the one page from the button click above; "MoreGame" must not open it again.
        EXPECT_EQ(openedUrls.size(), 1u);
    }
}

TEST_F(MainMenu, TheControlSchemeAndModeButtonsStoreTheirValues) {
    OpenFromFirstScene();
    EXPECT_FALSE(Shown("Canvas/ControlPanel"));
    const struct {
        const char* button;
        int value;
    } schemes[] = {{"Tilt", game::ControlValue::Tilt},
                   {"Wheel", game::ControlValue::SteeringWheel},
                   {"Buttons", game::ControlValue::TouchButtons}};
    for (const auto& s : schemes) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(ClickAndStep("Canvas/Controls"));
        ASSERT_TRUE(Shown("Canvas/ControlPanel"));
        ASSERT_TRUE(ClickAndStep(std::string("Canvas/ControlPanel/") + s.button));
        // The default of -1 is none of the stored values, so a setting that was never written
        // cannot pass for 0.
        EXPECT_EQ(PlayerPrefs::GetInt("Controlvalue", -1), s.value);
        EXPECT_FALSE(Shown("Canvas/ControlPanel"));
    }
    // Opens the panel again, as each accepted choice closes it. The last scheme stored was that of
    // "Buttons", value 0, and the loop below relies on that order.
    ASSERT_TRUE(ClickAndStep("Canvas/Controls"));
    for (const int bad : {3, -1}) {
        // Called directly, because no button passes a value outside the three schemes.
        manager()->Controlvalue(bad);
        EXPECT_EQ(PlayerPrefs::GetInt("Controlvalue", -1), 0) << bad << " stores nothing";
        EXPECT_TRUE(Shown("Canvas/ControlPanel")) << bad << " leaves the panel open";
    }

    ASSERT_TRUE(ClickAndStep("Canvas/ModeFuel"));
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 1);
    ASSERT_TRUE(ClickAndStep("Canvas/ModeFree"));
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 0);
    // A mode other than 0 or 1 is ignored, so the 0 from "ModeFree" stays stored.
    manager()->Modevalue(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Mode", -1), 0);
    EXPECT_TRUE(Shown("Canvas/ControlPanel")) << "the mode changes no panel";
}

TEST_F(MainMenu, TheLevelSelectionOpensFromTheMenuAndItsLevelLoadsGamePlay) {
    OpenFromFirstScene();
    ASSERT_TRUE(ClickAndStep("Canvas/Levels"));
    ASSERT_TRUE(Shown("LevelSelection/Panel"));
    // Swaps the two panels, closing the level selection and showing the controls, and the levels
    // button must still work from there.
    manager()->SelectionMenuDisable();
    EXPECT_FALSE(Shown("LevelSelection/Panel"));
    EXPECT_TRUE(Shown("Canvas/ControlPanel"));
    ASSERT_TRUE(ClickAndStep("Canvas/Levels"));
    // Level 1 needs no stored result, so the test can choose it without preparing any progress.
    ASSERT_TRUE(ClickAndStep("LevelSelection/Panel/Level1/Unlocked"));
    Simulate(3.1f);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(game::Progress::LevelNo(), 1);
}

TEST_F(MainMenu, StartedOnItsOwnItWarnsOfTheMissingAdsAndStillPlays) {
    // Skips the first scene, so neither ad manager exists when the menu wakes.
    Open();
    EXPECT_TRUE(HasLog("no banner and interstitial manager", LogType::Warning));
    ASSERT_TRUE(UI::Click("Canvas/Play"));
    // The second warning comes from the click: with no interstitial to show, play falls back to
    // the video, and that is missing too. The load must go ahead all the same.
    EXPECT_TRUE(HasLog("no video ad shower", LogType::Warning));
    Simulate(3.1f);
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

}  // namespace
