// The level selection panel as the player meets it: the prefab in the "LevelSelect" scene of
// the build list (or in a tiny scene with buttons of its own), buttons clicked through the UI
// layer, frames stepped, "LevelNo" read back by the next scene as it wakes.
#include <optional>
#include <set>

#include "FrontendTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/LevelSelectionManager.h"

using namespace frontendtest;

namespace {

/// In the stand-in "GamePlay": what "LevelNo" holds when the scene wakes, as its level loader
/// reads it.
class LevelNoProbe : public Behaviour {
public:
    // Records the stored level at the moment of waking, so a value written later than that would
    // not show up in the log the tests compare.
    void Awake() override {
        calls().Add("GamePlay.Awake LevelNo=" + std::to_string(game::Progress::LevelNo()));
    }
    // The recorder is global, not owned by the probe, so its entries can be read whatever becomes
    // of the probe's scene. A test that loads several scenes has to clear it in between.
    static testsupport::CallRecorder& calls() { return testsupport::CallRecorder::Global(); }
};

constexpr const char* kPanel = "LevelSelection/Panel";

class LevelSelection : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        TypeRegistry::Get().Register<LevelNoProbe>("LevelNoProbe");
    }
    /// The "LevelSelect" scene with the panel opened by its button.
    void OpenPanel() {
        LoadGameScene("LevelSelect");
        StandInGamePlay();
        Step();
        // Checked before the click, because otherwise a panel that starts open would pass for one
        // opened by its button.
        EXPECT_FALSE(Shown(kPanel)) << "hidden until asked for";
        // A failed ASSERT leaves only this helper. The calling test carries on, and its own checks
        // then fail as well.
        ASSERT_TRUE(ClickAndStep("Menu/Levels"));
        ASSERT_TRUE(Shown(kPanel));
    }
    void StandInGamePlay() {
        // Must be registered before a choice's wait runs out, since the probe in this scene is
        // what reports the level that was handed over.
        SceneManager::RegisterSceneText(
            "GamePlay",
            R"({"objects": [{"name": "GamePlayReached", "components": [{"type": "LevelNoProbe"}]}]})");
    }
    /// A scene with the panel and one button that passes `text` to selectLevel.
    void LoadWithButton(const std::string& text) {
        // In nlohmann::json a brace list made up only of pairs that start with a string becomes an
        // object, and other lists become arrays. The extra braces around the button, its component
        // and the click entry therefore keep those three as one-element arrays.
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Try"},
                                   {"components",
                                    {{{"type", "Button"},
                                      {"fields",
                                       {{"onClick",
                                         {{{"target", "LevelSelection"},
                                           {"component", "LevelSelectionManager"},
                                           {"method", "selectLevel"},
                                           {"arg", text}}}}}}}}}}}},
                                {"include", {"LevelSelection"}}};
        // The streamed message is evaluated only on failure, and the error is tested first because
        // a load may fail without leaving one.
        ASSERT_TRUE(LoadScene(scene.dump(), "Picker")) << (lastLoadError ? lastLoadError->ToString() : "");
        StandInGamePlay();
        Step();
    }
    game::LevelSelectionManager* manager() { return Get<game::LevelSelectionManager>("LevelSelection"); }
    // Returns the numbers of the slots that show their unlocked look, reading both looks of slots
    // 1 to 20. A slot showing both looks or neither fails the check here, whatever the caller then
    // does with the set.
    std::set<int> OpenLevels() {
        std::set<int> open;
        for (int n = 1; n <= 20; ++n) {
            const std::string slot = std::string(kPanel) + "/Level" + std::to_string(n);
            const bool unlocked = Shown(slot + "/Unlocked"), locked = Shown(slot + "/Locked");
            EXPECT_NE(unlocked, locked) << "level " << n << " shows exactly one look";
            if (unlocked) open.insert(n);
        }
        return open;
    }
};

TEST_F(LevelSelection, OnlyAnExactLevelNameChoosesAndLoads) {
    struct Case {
        const char* text;
        int level;  // 0: nothing chosen
    };
    // The near misses each differ from a valid name in one way: letter case, a leading zero, a
    // trailing space, no number, or a number outside 1 to 20.
    const Case cases[] = {{"Level7", 7},  {"level7", 0}, {"Level21", 0},  {"Level0", 0},
                          {"Level07", 0}, {"Level1", 1}, {"Level20", 20}, {"LEVEL7", 0},
                          {"Level7 ", 0}, {"Level", 0},  {"Level-1", 0},  {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // 3 is none of the levels chosen below, so a stored 3 afterwards means that nothing was
        // written.
        game::Progress::SetLevelNo(3);
        // Without this, the entry of an earlier case would be joined to this one's and the
        // comparison with a single entry would fail.
        calls().Clear();
        LoadWithButton(c.text);
        ASSERT_TRUE(ClickAndStep("Try"));
        EXPECT_EQ(manager()->Levelselected, c.level);
        EXPECT_EQ(Shown("LevelSelection/Loading"), c.level != 0);
        // The click's own frame is 0.02 s, so this reaches 2.92 s, just short of the 3 s wait. The
        // next 0.2 s brings it to 3.12 s.
        Simulate(2.9f);
        EXPECT_EQ(ActiveScene(), "Picker");
        EXPECT_EQ(game::Progress::LevelNo(), 3) << "written only as the scene goes";
        Simulate(0.2f);
        if (c.level) {
            EXPECT_EQ(ActiveScene(), "GamePlay");
            EXPECT_EQ(calls().Joined(), "GamePlay.Awake LevelNo=" + std::to_string(c.level));
        } else {
            EXPECT_EQ(ActiveScene(), "Picker") << "nothing loads";
            // The panel's scene has to be left for this check, because the level is written as the
            // scene goes.
            ASSERT_TRUE(LoadScene(R"({"objects": []})", "Elsewhere"));
            EXPECT_EQ(game::Progress::LevelNo(), 3) << "leaving without a choice keeps the stored level";
        }
    }
}

TEST_F(LevelSelection, TheChosenLevelReachesTheNextSceneAsThePanelGoes) {
    // Opens level 2, which would otherwise be locked and refuse the click.
    PlayerPrefs::SetInt("SavedLevel1", 1);
    game::Progress::SetLevelNo(9);
    OpenPanel();
    ASSERT_TRUE(ClickAndStep(std::string(kPanel) + "/Level2/Unlocked"));
    EXPECT_TRUE(Shown("LevelSelection/Loading"));
    // The choice is still held by the panel only; the stored level keeps its old value during the
    // wait.
    EXPECT_EQ(game::Progress::LevelNo(), 9);
    Simulate(3.0f);
    EXPECT_EQ(ActiveScene(), "GamePlay");
    // The probe reads 2 in Awake, so the write comes before the next scene wakes. A write after
    // that would leave 9 in the record.
    EXPECT_EQ(calls().Joined(), "GamePlay.Awake LevelNo=2");
}

TEST_F(LevelSelection, ClosingThePanelWritesNothing) {
    game::Progress::SetLevelNo(9);
    OpenPanel();
    ASSERT_TRUE(ClickAndStep(std::string(kPanel) + "/Close"));
    EXPECT_FALSE(Shown(kPanel));
    // The manager sits on the parent object and outlives the closing of its panel, so it is still
    // there when the scene is left, with no level chosen.
    EXPECT_TRUE(manager()->isActiveAndEnabled());
    ASSERT_TRUE(LoadScene(R"({"objects": []})", "Elsewhere"));
    EXPECT_EQ(game::Progress::LevelNo(), 9);
}

TEST_F(LevelSelection, TwoChoicesRunTwoRoutinesTheFirstLoadsTheLastIsStored) {
    // A result for level 6 opens level 7, and one for level 11 opens level 12.
    PlayerPrefs::SetInt("SavedLevel6", 6);
    PlayerPrefs::SetInt("SavedLevel11", 11);
    OpenPanel();
    ASSERT_TRUE(ClickAndStep(std::string(kPanel) + "/Level7/Unlocked"));
    Simulate(1.0f);
    ASSERT_TRUE(ClickAndStep(std::string(kPanel) + "/Level12/Unlocked"));
    // Both routines share this one field, so the second click replaces the 7 for the first routine
    // too.
    EXPECT_EQ(manager()->Levelselected, 12);
    Simulate(1.9f);  // 2.94 s after the first click
    EXPECT_EQ(ActiveScene(), "LevelSelect");
    // Now 3.04 s after the first click but only 2.02 s after the second.
    Simulate(0.1f);
    EXPECT_EQ(ActiveScene(), "GamePlay") << "3 s after the first choice, not the second";
    EXPECT_EQ(calls().Joined(), "GamePlay.Awake LevelNo=12");
}

TEST_F(LevelSelection, TheWaitIsInGameTime) {
    OpenPanel();
    ASSERT_TRUE(ClickAndStep(std::string(kPanel) + "/Level1/Unlocked"));
    // Only the click's frame of game time has passed at this point, so nearly the whole wait is
    // still to run.
    Time::SetTimeScale(0.0f);
    Simulate(5.0f);
    // Moves the real clock as well, so a wait measured in real time would end here and fail the
    // check below.
    AdvanceRealTime(5.0);
    Step();
    EXPECT_EQ(ActiveScene(), "LevelSelect") << "held while paused";
    Time::SetTimeScale(1.0f);
    Simulate(3.0f);
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

// Level N+1 opens when "SavedLevel" + N holds N; level 1 is always open.
TEST_F(LevelSelection, EachLockDependsOnTheLevelBefore) {
    // For example, saving 3=3 and 2=0 opens level 4 while level 3 stays locked: each lock looks
    // only at the result directly before it, not at an unbroken run.
    struct Case {
        std::vector<std::pair<int, int>> saved;  // "SavedLevel" + N = value
        std::set<int> open;
    };
    std::vector<std::pair<int, int>> all;
    std::set<int> everyLevel;
    for (int n = 1; n <= 20; ++n) {
        all.push_back({n, n});
        everyLevel.insert(n);
    }
    const Case cases[] = {
        {{}, {1}},
        {{{1, 1}}, {1, 2}},
        {{{5, 5}}, {1, 6}},
        {{{3, 3}, {2, 0}}, {1, 4}},
        {{{2, 2}}, {1, 3}},
        {{{7, 6}}, {1}},  // a value other than N opens nothing
        {{{19, 19}}, {1, 20}},
        {{{20, 20}}, {1}},  // the last result unlocks nothing
        {all, everyLevel},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (auto [n, v] : c.saved) trace += "SavedLevel" + std::to_string(n) + "=" + std::to_string(v) + " ";
        SCOPED_TRACE(trace);
        // Results of the case before would otherwise keep their levels open.
        PlayerPrefs::DeleteAll();
        for (auto [n, v] : c.saved) PlayerPrefs::SetInt("SavedLevel" + std::to_string(n), v);
        // Loads the scene anew for each case, which is needed because the stored results are read
        // once per visit.
        OpenPanel();
        EXPECT_EQ(OpenLevels(), c.open);
    }
}

TEST_F(LevelSelection, ALockedLevelCannotBeClickedAndItsLookIsPutBack) {
    OpenPanel();
    const std::string level3 = std::string(kPanel) + "/Level3";
    // With no results stored, level 3 is locked and its unlocked look, which carries the button,
    // is hidden.
    EXPECT_FALSE(UI::Click(level3 + "/Unlocked"));
    ASSERT_TRUE(HasLog("", LogType::Error));
    ClearLogs();  // the refused click's own report
    EXPECT_EQ(manager()->Levelselected, 0);
    EXPECT_FALSE(Shown("LevelSelection/Loading"));

    // Swaps the two looks by hand to the wrong state, which the next frame has to undo.
    At(level3 + "/Unlocked")->SetActive(true);
    At(level3 + "/Locked")->SetActive(false);
    Step();
    EXPECT_EQ(OpenLevels(), std::set<int>{1}) << "the looks are set again every frame";
    // The stored results are read once per visit: a result written meanwhile shows next visit.
    PlayerPrefs::SetInt("SavedLevel2", 2);
    Step();
    EXPECT_EQ(OpenLevels(), std::set<int>{1});
    OpenPanel();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(OpenLevels(), (std::set<int>{1, 3}));
}

}  // namespace
