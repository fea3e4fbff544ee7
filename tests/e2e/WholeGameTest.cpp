// The whole game from a fresh install, as a player goes through it on the game's own world and
// scenes: the first scene of the build list with its age gate answered through the drop-downs,
// the main menu at its time, the level selection, level 1 driven by the demo driver to its end,
// the next level; then a second start from the same data folder, which skips the gate.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "tests/e2e/GameWorldFixture.h"

namespace {

using namespace engine;

class WholeGame : public testsupport::GameWorldFixture {
protected:
    /// Starts the game as the executable does: a new world with the demo driver, the clock at
    /// `now`, the build list's first scene.
    void Start(const DateTime& now) {
        game_ = app::AssembleWorld({.input = &script,
                                    .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json",
                                    .demoDriver = true});
        DateTime::SetNow(now);
        ASSERT_TRUE(LoadSceneFile("FirstScene"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
        ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0) << "the game starts here";
    }
    /// The game closes: the world goes, the preferences are saved and the file is read again.
    void Quit() {
        game_.reset();
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(Application::prefsPath()));
    }
    void Simulate(float seconds) { Step(static_cast<int>(std::ceil(seconds / frameDt - 1e-4f))); }
    void Click(const std::string& path) {
        ASSERT_TRUE(UI::Click(path)) << path;
        Step();
    }
    std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    bool Shown(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        return go && go->activeInHierarchy();
    }
    /// Game seconds until the active scene is `scene` (at most `limit`); -1 on time-out.
    float SecondsUntil(const std::string& scene, float limit) {
        float t = 0;
        while (ActiveScene() != scene) {
            if (t > limit) return -1;
            Step();
            t += frameDt;
        }
        return t;
    }
    bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / frameDt); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
};

TEST_F(WholeGame, AFreshInstallAnswersTheGateAndPlaysLevelOneThenTwoAndALaterStartSkipsTheGate) {
    ASSERT_FALSE(PlayerPrefs::HasKey("AgedSaved"));
    Start({2020, 3, 10, 9, 30, 0});
    Step();
    ASSERT_TRUE(Shown("Canvas/AgePanel"));
    EXPECT_FALSE(Shown("Canvas/AgePanel/Select"));
    Click("Canvas/AgePanel/Month");
    Click("Canvas/AgePanel/Month/Item 3");  // Mar
    Click("Canvas/AgePanel/Day");
    Click("Canvas/AgePanel/Day/Item 10");
    Click("Canvas/AgePanel/Year");
    Click("Canvas/AgePanel/Year/Item 51");  // 2000
    ASSERT_TRUE(Shown("Canvas/AgePanel/Select"));
    Click("Canvas/AgePanel/Select");
    EXPECT_EQ(PlayerPrefs::GetInt("SavedAge", -1), 20);
    EXPECT_EQ(PlayerPrefs::GetInt("AgedSaved", 0), 1);
    EXPECT_FALSE(Shown("Canvas/AgePanel"));
    const float toMenu = SecondsUntil("MainMenu", 12.0f);
    EXPECT_NEAR(toMenu + frameDt, 8.0f, 2.5f * frameDt) << "6 s to the ad and 2 s more";

    // The menu: its music plays, the level selection opens and level 1 loads 3 s after its button.
    Step();
    ASSERT_NE(GameObject::Find("MainSound"), nullptr);
    Click("Canvas/Levels");
    ASSERT_TRUE(Shown("LevelSelection/Panel"));
    EXPECT_FALSE(Shown("LevelSelection/Panel/Level2/Unlocked")) << "level 2 locked on a fresh install";
    Click("LevelSelection/Panel/Level1/Unlocked");
    ASSERT_GT(SecondsUntil("GamePlay", 4.0f), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 0), 1);
    ASSERT_NE(GameObject::Find("Level1"), nullptr);

    // The demo driver drives level 1 to its zone; the completion panel pauses the game.
    Step();
    ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.0f; }, 140.0f)) << "level 1 not completed";
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel1", 0), 1);
    ASSERT_TRUE(Shown("HUD/Complete"));
    Click("HUD/Complete/Next");
    Step();
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 0), 2);
    EXPECT_NE(GameObject::Find("Level2"), nullptr);
    EXPECT_EQ(GameObject::Find("Level1"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Level").size(), 1u);

    // A second start from the same data folder: no gate, the menu 6 s after the first frame.
    Quit();
    Start({2020, 3, 11, 9, 30, 0});
    Step();
    EXPECT_FALSE(Shown("Canvas/AgePanel"));
    const float again = SecondsUntil("MainMenu", 10.0f);
    EXPECT_NEAR(again + 2 * frameDt, 6.0f, 2.5f * frameDt) << "4 s to the ad and 2 s more";
    EXPECT_EQ(PlayerPrefs::GetInt("SavedAge", -1), 20);
    Step();
    Click("Canvas/Levels");
    EXPECT_TRUE(Shown("LevelSelection/Panel/Level2/Unlocked")) << "the progress came along";
}

}  // namespace

namespace {

TEST_F(WholeGame, TheGarageButtonLeadsToTheShowroomAndItsBackButtonToTheMenu) {
    PlayerPrefs::SetInt("AgedSaved", 1);
    PlayerPrefs::SetInt("SavedAge", 30);
    Start({2020, 3, 10, 9, 30, 0});
    ASSERT_GT(SecondsUntil("MainMenu", 7.0f), 0.0f);
    Step();
    GameObject* music = GameObject::Find("MainSound");
    ASSERT_NE(music, nullptr);
    Click("Canvas/Garage");
    EXPECT_TRUE(Shown("Canvas/Menu"));
    const float toShowroom = SecondsUntil("SelectionMenu", 3.0f);
    EXPECT_NEAR(toShowroom + frameDt, 2.0f, 2.5f * frameDt);
    Step();
    Click("Canvas/Back");
    ASSERT_GT(SecondsUntil("MainMenu", 3.0f), 0.0f);
    Step();
    EXPECT_EQ(GameObject::Find("MainSound"), music) << "one music object all the way";
    EXPECT_EQ(PlayerPrefs::GetInt("CarNo", 0), 1);
}

}  // namespace
