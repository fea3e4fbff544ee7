// "GamePlay" with the front end around it, on the game's own world: the car chosen in the
// showroom is the one the level is driven with, the back key's exit menu silences and holds the
// car and gives it back, and no resume path starts a finished level again behind its result
// panel.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/frontend/SelectedCar.h"
#include "game/vehicles/car/VehicleController.h"
#include "tests/e2e/GamePlayFixture.h"

namespace {

using namespace engine;

class GamePlayNavigation : public testsupport::GamePlayFixture {
protected:
    void Escape() {
        script.Press(KeyCode::Escape);
        Step();
        script.Release(KeyCode::Escape);
        Step();
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(UI::Click(path)) << path;
        Step();
    }
    std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    Kelmar::VehicleController* Controller() { return Car()->GetComponent<Kelmar::VehicleController>(); }
    float EngineVolume() { return Car()->GetComponent<AudioSource>()->volume(); }
    /// The looks of the player's car that are shown, by number.
    std::vector<int> ShownLooks() {
        std::vector<int> shown;
        for (int k = 1; k <= 7; ++k) {
            Transform* look = Car()->transform()->Find("Body/Car" + std::to_string(k));
            EXPECT_NE(look, nullptr) << k;
            if (look && look->gameObject()->activeInHierarchy()) shown.push_back(k);
        }
        return shown;
    }
    static std::string FileText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The showroom opens a car once the stored distance is past its mark; the choice goes back to
// the menu, on through the level selection into "GamePlay", where that car drives the level.
TEST_F(GamePlayNavigation, TheCarChosenInTheShowroomDrivesTheLevel) {
    Play(1);  // the game's world; the run starts in the showroom below
    PlayerPrefs::SetFloat("DistanceCovered", 15.5f);
    ASSERT_TRUE(LoadSceneFile("SelectionMenu"))
        << (lastLoadError ? lastLoadError->ToString() : std::string());
    SceneManager::RegisterSceneText(
        "MainMenu", FileText(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/scenes/LevelSelect.json"));
    Step();
    Click("Canvas/Next");
    Click("Canvas/Next");  // car 3: 15 km, passed
    EXPECT_FALSE(Find("Canvas/Lock"));
    Click("Canvas/Select");
    Simulate(2.1f);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("CarNo", 0), 3);

    Click("Menu/Levels");
    Click("LevelSelection/Panel/Level1/Unlocked");
    Simulate(3.1f);
    ASSERT_EQ(ActiveScene(), "GamePlay");
    Step();
    EXPECT_EQ(Car()->GetComponent<game::SelectedCar>()->carSelect, 3);
    EXPECT_EQ(ShownLooks(), std::vector<int>{3});

    const Vector3 start = Car()->transform()->position();
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, kRelease + 120.0f))
        << "the demo driver completes the level";
    EXPECT_TRUE(Shown("Complete"));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel1", 0), 1);
    EXPECT_GT(Vector3::Distance(start, Car()->transform()->position()), 20.0f);
    EXPECT_EQ(ShownLooks(), std::vector<int>{3}) << "the same car all the way";
}

// The back key during the drive: the menu opens, the car falls silent and stands, the game
// pauses; "no" gives all of it back. On a finished level the menu's "no",
// its rating and the un-pause button leave the level stopped behind its result panel.
TEST_F(GamePlayNavigation, TheExitMenuHoldsTheDriveAndResumesOnlyWhatItPaused) {
    Play(1);
    Simulate(kRelease + 0.5f);
    ASSERT_TRUE(Controller()->enabled());
    EXPECT_FALSE(Shown("ExitMenu"));
    Escape();
    EXPECT_TRUE(Shown("ExitMenu"));
    EXPECT_TRUE(Paused());
    EXPECT_EQ(EngineVolume(), 0.0f);
    const Vector3 held = Car()->transform()->position();
    Step(20);
    EXPECT_EQ(Car()->transform()->position(), held) << "the car stands while the menu is open";
    Click("HUD/ExitMenu/No");
    EXPECT_FALSE(Shown("ExitMenu"));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(EngineVolume(), 1.0f);
    Step(20);
    EXPECT_GT(Vector3::Distance(Car()->transform()->position(), held), 0.5f) << "and drives on after it";

    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 120.0f));
    ASSERT_TRUE(Shown("Complete"));
    EXPECT_EQ(EngineVolume(), 0.0f);
    const bool controls = Controller()->enabled();
    Escape();
    EXPECT_TRUE(Shown("ExitMenu"));
    Click("HUD/ExitMenu/Rate");
    Click("HUD/ExitMenu/No");
    Click("HUD/Navigation/Resume");
    Step(10);
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(Shown("Complete"));
    EXPECT_EQ(EngineVolume(), 0.0f);
    EXPECT_EQ(Controller()->enabled(), controls);
    EXPECT_EQ(openedUrls.size(), 1u);

    // Its buttons still work: the restart reloads the level, running.
    logs.clear();  // the warnings of a run with no ad managers
    Click("HUD/Navigation/Restart");
    Step();
    ASSERT_EQ(ActiveScene(), "GamePlay");
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Shown("Complete"));
}

TEST_F(GamePlayNavigation, TheMenuButtonLeavesAPausedLevelAfter3SecondsOfRealTime) {
    Play(2);
    SceneManager::RegisterSceneText("MainMenu", R"({"objects": [{"name": "MainMenuReached"}]})");
    Simulate(kRelease + 1.0f);
    Click("HUD/Navigation/Pause");
    ASSERT_TRUE(Paused());
    Click("HUD/Navigation/MainMenu");
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Shown("Loading"));
    EXPECT_EQ(EngineVolume(), 0.0f);
    Simulate(2.8f);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    Simulate(0.3f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
