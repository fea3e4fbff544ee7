// The front end as a player goes through it, on the game's own world and scenes: the showroom
// picks a car that the stored distance has opened, the level selection panel (standing in for
// the main menu, which holds it) picks an opened level, and "GamePlay" plays that level, with the
// menu music carried along.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "game/frontend/Music.h"
#include "tests/e2e/AdManagers.h"
#include "tests/e2e/GameWorldFixture.h"

namespace {

using namespace engine;

class FrontEnd : public testsupport::GameWorldFixture {
protected:
    void SetUp() override {
        GameWorldFixture::SetUp();
        game_ = app::AssembleWorld(
            {.input = &script, .axesFile = std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"});
    }
    void Simulate(float seconds) { Step(static_cast<int>(seconds / frameDt + 0.5f)); }
    void Click(const std::string& path) {
        ASSERT_TRUE(UI::Click(path)) << path;
        Step();
    }
    std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }
    static std::string FileText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FrontEnd, TheShowroomsCarAndThePickedLevelReachGamePlay) {
    PlayerPrefs::SetFloat("DistanceCovered", 20.0f);
    PlayerPrefs::SetInt("SavedLevel1", 1);
    ASSERT_TRUE(LoadScene(testsupport::kAdManagersScene, "FirstScene"));
    ASSERT_TRUE(LoadSceneFile("SelectionMenu"))
        << (lastLoadError ? lastLoadError->ToString() : std::string());
    // The main menu holds the level selection panel; the small scene that holds it stands in
    // (registered after the build list is read, which adds it to the list).
    SceneManager::RegisterSceneText(
        "MainMenu", FileText(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/scenes/LevelSelect.json"));
    Step();
    ASSERT_EQ(FindObjectsOfType<game::Music>().size(), 1u);
    game::Music* music = FindObjectsOfType<game::Music>()[0];
    Click("Canvas/Next");
    Click("Canvas/Next");
    Click("Canvas/Next");  // car 4 needs 25 km: shown locked, the choice stays on car 3
    Click("Canvas/Back");
    Simulate(2.1f);
    ASSERT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(PlayerPrefs::GetInt("CarNo", 0), 3);

    Click("Menu/Levels");
    EXPECT_FALSE(UI::Click("LevelSelection/Panel/Level3/Unlocked")) << "level 3 is locked";
    logs.clear();  // the refused click's report
    Click("LevelSelection/Panel/Level2/Unlocked");
    Simulate(3.0f);
    ASSERT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", 0), 2);
    ASSERT_NE(Find("Level2"), nullptr);
    EXPECT_EQ(Find("Level1"), nullptr);
    Step(10);

    // One music object all the way, the first one, still playing.
    ASSERT_EQ(FindObjectsOfType<game::Music>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<game::Music>()[0], music);
    EXPECT_TRUE(music->gameObject()->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
