// The level loader: which level object is active for a stored "LevelNo", next level and
// restart through a real scene reload, and the gear buttons.
#include "LevelTestSupport.h"
#include "game/level/LevelLoadManager.h"

using namespace leveltest;
using namespace engine;

namespace {

class Loader : public LevelTest {
protected:
    // Level07 is a stray object whose name parses to 7, so a loader that compared numbers instead
    // of exact names would find two matches for level 7. Twenty levels set the upper limit that
    // the 20 and 21 cases test.
    Rig AllLevels() {
        Rig rig;
        rig.levelCount = 20;
        rig.strayLevels = {"Level07"};
        rig.withLoader = true;
        return rig;
    }
    game::LevelLoadManager* loader() { return Get<game::LevelLoadManager>("Loader"); }
    /// Names of the active objects tagged "Level".
    std::vector<std::string> ActiveLevels() {
        std::vector<std::string> names;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Level")) names.push_back(go->name());
        return names;
    }
};

TEST_F(Loader, ExactlyTheStoredLevelIsActiveAndAnUnusableNumberPlaysLevelOne) {
    struct Case {
        std::optional<int> stored;  // none: never written (a fresh install)
        const char* active;
        bool warned;
    };
    // Four of the six values are unusable: absent, 0, 21 (one past the last level) and -3. Each
    // must play level 1 with a warning. 20 is the highest number that is still valid.
    const Case cases[] = {{std::nullopt, "Level1", true}, {0, "Level1", true},  {7, "Level7", false},
                          {20, "Level20", false},         {21, "Level1", true}, {-3, "Level1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never written");
        // Removing the key makes "absent" a case of its own, apart from a stored 0.
        if (c.stored) game::Progress::SetLevelNo(*c.stored);
        else PlayerPrefs::DeleteKey("LevelNo");
        // Cleared before the load, so a warning found afterwards belongs to this case and not to
        // an earlier one.
        ClearLogs();
        Load(AllLevels());
        EXPECT_EQ(ActiveLevels(), std::vector<std::string>{c.active})
            << "\"Level07\" never counts as level 7";
        EXPECT_EQ(HasLog("playing level 1", LogType::Warning), c.warned);
        Step();
        // The mission found the level: the player stands on its spawn point.
        EXPECT_EQ(mission()->PlayerSpawn.get(), Find(std::string(c.active) + "/Spawn")->transform());
        // The default of -99 matches no case, so this would also catch a fallback that deleted the
        // key.
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetInt("LevelNo", -99), *c.stored) << "the fallback is not stored";
        }
    }
}

TEST_F(Loader, NextLevelStoresTheFollowingNumberAndReloads) {
    struct Case {
        int from, to;
    };
    // 20 wraps round to 1. 0 leads to 2, not 1, because an unusable number is played as level 1
    // and the next level follows the one being played.
    for (const Case& c : {Case{7, 8}, Case{20, 1}, Case{0, 2}}) {
        SCOPED_TRACE(c.from);
        game::Progress::SetLevelNo(c.from);
        Load(AllLevels());
        Step();
        Time::SetTimeScale(0.0f);  // pressed on the paused completion panel
        loader()->NextLevel();
        // These checks run before any step, so the time scale, the loading panel and the muting
        // must come from the call itself and not from the new scene.
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(game::Progress::LevelNo(), c.to);
        EXPECT_TRUE(Shown("HUD/Loading"));
        EXPECT_EQ(volumeOf("Player"), 0.0f);
        Step(2);  // the reload ends the first frame; the new scene's opening runs in the second
        EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level" + std::to_string(c.to)});
        EXPECT_FALSE(Shown("HUD/Loading"));
        EXPECT_EQ(volumeOf("Player"), 1.0f) << "the new scene's opening switches sound back on";
        // The helper looks the component up by name on each call, so this reads the loader of the
        // reloaded scene.
        EXPECT_EQ(loader()->LevelSelected, c.to);
    }
}

TEST_F(Loader, RestartReplaysTheSameLevel) {
    game::Progress::SetLevelNo(4);
    Load(AllLevels());
    Step();
    // Set by hand as a marker: if the scene were not really loaded again, the flag would still be
    // true at the end.
    mission()->levelComplete = true;
    Time::SetTimeScale(0.0f);
    loader()->RestartLevel();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The controller is off as soon as the call returns; the reload two steps later is what brings
    // it back enabled.
    EXPECT_FALSE(Get<CarPhysics::CarController>("Player")->enabled());
    Step(2);
    EXPECT_EQ(game::Progress::LevelNo(), 4);
    EXPECT_EQ(ActiveLevels(), std::vector<std::string>{"Level4"});
    EXPECT_FALSE(mission()->levelComplete) << "a fresh scene";
    EXPECT_TRUE(Get<CarPhysics::CarController>("Player")->enabled());
}

TEST_F(Loader, GearButtonsSwapDriveAndReverse) {
    game::Progress::SetLevelNo(1);
    Load(AllLevels());
    Step();
    auto state = [&] {
        return std::vector<bool>{Shown("HUD/Gas"), Shown("HUD/DGear"), Shown("HUD/Reverse"),
                                 Shown("HUD/RGear")};
    };
    const std::vector<bool> drive{true, true, false, false};
    const std::vector<bool> reverse{false, false, true, true};
    EXPECT_EQ(state(), drive) << "every scene load starts in drive";
    struct Press {
        const char* op;
        // A reference to one of the two vectors above, which therefore have to outlive the table.
        const std::vector<bool>& after;
        int gear;
    };
    // Gearbox toggles, so two presses lead from drive to reverse and back. Forward goes to drive
    // from either gear: the third press finds drive and changes nothing, the fifth leaves reverse.
    // Each row depends on the gear left by the row before it.
    const Press presses[] = {{"Gearbox", reverse, 1},
                             {"Gearbox", drive, 0},
                             {"Forward", drive, 0},
                             {"Gearbox", reverse, 1},
                             {"Forward", drive, 0}};
    for (const Press& p : presses) {
        Find("Loader")->SendMessage(p.op);
        EXPECT_EQ(state(), p.after) << p.op;
        EXPECT_EQ(loader()->Gearint, p.gear);
    }
}

}  // namespace
