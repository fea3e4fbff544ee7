// The showroom of "SelectionMenu" as the player meets it: the scene from the build list, the
// arrow, back and select buttons clicked through the UI layer, the stored distance and unlock
// read back from the preferences.
#include <optional>

#include "FrontendTestSupport.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/CarSelection.h"

using namespace frontendtest;

namespace {

class Showroom : public FrontendTest {
protected:
    void Open(std::optional<float> km, int carUnlocked = 0) {
        if (km) game::Progress::SetDistanceCovered(*km);
        if (carUnlocked) game::Progress::SetCarUnlocked(carUnlocked);
        LoadGameScene("SelectionMenu");
        Step();
    }
    game::CarSelection* selection() { return Get<game::CarSelection>("Showroom"); }
    /// The cars shown, by number.
    std::vector<int> ShownCars() {
        std::vector<int> shown;
        for (int k = 1; k <= 7; ++k)
            if (Shown("Cars/Car" + std::to_string(k))) shown.push_back(k);
        return shown;
    }
    std::string Remaining() { return Get<Text>("Canvas/RemainingPanel/Text")->text; }
    void Press(const char* button, int times = 1) {
        for (int i = 0; i < times; ++i) ASSERT_TRUE(ClickAndStep(std::string("Canvas/") + button));
    }
};

TEST_F(Showroom, OpensOnCarOneWithTheTotalDistanceAndWritesItBack) {
    Open(12.3f);
    EXPECT_EQ(Get<Text>("Canvas/TotalDistance")->text, "Total Distance 12.30");
    EXPECT_EQ(ShownCars(), std::vector<int>{1});
    EXPECT_FALSE(Shown("Canvas/Lock"));
    EXPECT_FALSE(Shown("Canvas/RemainingPanel"));
    EXPECT_TRUE(HasLog("carvlueeeeeeeee0", LogType::Log));
    EXPECT_EQ(selection()->carSelect, 1);

    // A fresh install: the key does not exist before the visit and does afterwards.
    PlayerPrefs::DeleteKey("DistanceCovered");
    LoadGameScene("SelectionMenu");
    Step();
    EXPECT_EQ(Get<Text>("Canvas/TotalDistance")->text, "Total Distance 0.00");
    EXPECT_TRUE(PlayerPrefs::HasKey("DistanceCovered"));
}

// Each car k is open only strictly above its mark; the missing distance reads the car's setting
// less the total, and a locked car keeps the choice on the last open one.
TEST_F(Showroom, EachCarOpensStrictlyAboveItsMark) {
    struct Case {
        float km;
        int steps;  // presses of Next from car 1
        bool locked;
        const char* remaining;
        int choice;
    };
    const Case cases[] = {
        {5.0f, 1, true, "0.00 KM  REMAINING", 1},     {5.01f, 1, false, "-0.01 KM  REMAINING", 2},
        {0.0f, 1, true, "5.00 KM  REMAINING", 1},     {14.5f, 2, true, "0.50 KM  REMAINING", 2},
        {20.0f, 3, true, "5.00 KM  REMAINING", 3},    {60.0f, 6, true, "0.00 KM  REMAINING", 6},
        {60.25f, 6, false, "-0.25 KM  REMAINING", 7}, {100.0f, 6, false, "-40.00 KM  REMAINING", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.km << " km, car " << 1 + c.steps);
        Open(c.km);
        Press("Next", c.steps);
        EXPECT_EQ(ShownCars(), std::vector<int>{1 + c.steps});
        EXPECT_EQ(Shown("Canvas/Lock"), c.locked);
        EXPECT_EQ(Shown("Canvas/RemainingPanel"), c.locked);
        EXPECT_EQ(Shown("Canvas/Select"), !c.locked);
        EXPECT_EQ(Remaining(), c.remaining);
        EXPECT_EQ(selection()->carSelect, c.choice);
    }
}

TEST_F(Showroom, NextAndPreviousWrapAndBackStoresTheLastOpenCar) {
    Open(20.0f);
    struct Step {
        const char* button;
        int shown, choice;
    };
    const Step presses[] = {{"Next", 2, 2},     {"Next", 3, 3},     {"Next", 4, 3},     {"Previous", 3, 3},
                            {"Previous", 2, 2}, {"Previous", 1, 1}, {"Previous", 7, 1}, {"Next", 1, 1},
                            {"Previous", 7, 1}, {"Previous", 6, 1}, {"Next", 7, 1},     {"Next", 1, 1},
                            {"Next", 2, 2},     {"Next", 3, 3},     {"Next", 4, 3}};
    for (const Step& p : presses) {
        Press(p.button);
        EXPECT_EQ(ShownCars(), std::vector<int>{p.shown}) << p.button;
        EXPECT_EQ(selection()->carSelect, p.choice) << p.button << " to car " << p.shown;
    }
    EXPECT_FALSE(Shown("Canvas/Select")) << "car 4 is locked at 20 km";

    // Back: the loading panel and "CarNo" at once, the main menu 2 s of real time later, also
    // while the game is paused.
    Time::SetTimeScale(0.0f);
    Press("Back");
    EXPECT_TRUE(Shown("Canvas/Loading"));
    EXPECT_EQ(PlayerPrefs::GetInt("CarNo", -1), 3);
    Simulate(1.9f);
    EXPECT_EQ(ActiveScene(), "SelectionMenu");
    Simulate(0.2f);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_NE(Find("MainMenuReached"), nullptr);
    Time::SetTimeScale(1.0f);
}

TEST_F(Showroom, ANewlyUnlockedCarIsShownFirstOnce) {
    Open(25.5f, 4);
    EXPECT_EQ(ShownCars(), std::vector<int>{4});
    EXPECT_TRUE(HasLog("carvlueeeeeeeee4", LogType::Log));
    EXPECT_EQ(game::Progress::CarUnlocked(), 0) << "consumed at the first opening";
    EXPECT_FALSE(PlayerPrefs::HasKey("CarNo")) << "the choice is stored only on the way back";

    // The select button leaves like the back button and stores the car shown.
    Press("Select");
    EXPECT_EQ(game::Progress::CarNo(0), 4);
    Simulate(2.1f);
    EXPECT_EQ(ActiveScene(), "MainMenu");

    // The next visit starts with car 1 again.
    LoadGameScene("SelectionMenu");
    Step();
    EXPECT_EQ(ShownCars(), std::vector<int>{1});
    EXPECT_EQ(selection()->carSelect, 1);
}

}  // namespace
