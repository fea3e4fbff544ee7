// The first scene as the player meets it: "FirstScene" from the build list with its ad managers,
// the age gate's drop-downs picked through the UI layer, the clock set as `--now` sets it, frames
// stepped, and what was stored and asked of the ad stand-ins read back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrontendTestSupport.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/DropDownScript.h"
#include "packages/banner_ads/MobileAds.h"
#include "packages/video_ads/Advertisement.h"

using namespace frontendtest;

namespace {

using BannerAds::StandIn::Kind;
using game::DropDownScript;

constexpr const char* kPanel = "Canvas/AgePanel";

std::string Path(const std::string& child) { return std::string(kPanel) + "/" + child; }

// Position of the name in the gate's own month list, or -1 for an unknown one; no item has that
// number, so Pick then fails.
int MonthIndex(const std::string& name) {
    const auto months = DropDownScript::DefaultMonthOptions();
    for (std::size_t i = 0; i < months.size(); ++i)
        if (months[i] == name) return static_cast<int>(i);
    return -1;
}

// Tests with several cases call TearDown and SetUp themselves at the head of each round. That
// pairs with the SetUp made before the test body and leaves the last round to the TearDown made
// after it.
class FirstScene : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        ClearLogs();  // tables of cases run TearDown and SetUp between their cases
    }
    /// "FirstScene" on `today` (8 o'clock), with the interstitial stand-in answering as given.
    void Open(const engine::DateTime& today,
              BannerAds::LoadOutcome interstitial = BannerAds::LoadOutcome::Load) {
        // The clock and the ad answer are set before the load, so that whatever the scene reads as
        // it starts is already the case's own.
        DateTime::SetNow(DateTime{today.year, today.month, today.day, 8, 0, 0});
        BannerAds::StandIn::Settings().interstitialOutcome = interstitial;
        LoadGameScene("FirstScene");
        Step();
    }
    /// Picks option `index` of the drop-down `name` as the player does: open the list, pick.
    void Pick(const std::string& name, int index) {
        ASSERT_TRUE(ClickAndStep(Path(name)));
        ASSERT_TRUE(ClickAndStep(Path(name) + "/Item " + std::to_string(index)));
    }
    /// The date by the options' texts: month name, day and year numbers.
    void PickDate(const std::string& monthName, int dayNumber, int yearNumber) {
        Pick("Month", MonthIndex(monthName));
        // With "Select" at 0 the day's index is its number, and the years start at index 1 with
        // 1950: 1994 is 1994 - 1949 = 45.
        Pick("Day", dayNumber);
        Pick("Year", yearNumber - 1949);
    }
    DropDownScript* gate() { return Get<DropDownScript>("AgeGate"); }
    Color32 CaptionColour(const std::string& name) {
        return Color32(Get<Text>(Path(name) + "/Label")->color);
    }
    std::vector<Kind> RequestKinds() {
        std::vector<Kind> kinds;
        for (const auto& r : BannerAds::StandIn::Requests()) kinds.push_back(r.kind);
        return kinds;
    }
    // Compares the whole message: "Age Checkkk2" is not taken as found when "Age Checkkk20" was
    // logged.
    bool Logged(const std::string& exact) {
        for (const auto& r : logs)
            if (r.message == exact) return true;
        return false;
    }
};

// Today, birth date picked in the drop-downs, stored age.
TEST_F(FirstScene, TheAgeIsCountedInWholeYearsFromThePickedDate) {
    // The year difference is lessened by one until the birthday comes round: on 9 March 2020 a
    // birth on 10 March 2000 gives 20 - 1 = 19. A birth on 29 February turns one on 1 March in a
    // common year, and a birthday still ahead in the same year gives 0 - 1 = -1.
    const struct Case {
        DateTime today;
        const char* month;
        int day;
        int year;
        int age;
    } cases[] = {
        {{2020, 3, 10}, "Mar", 10, 2000, 20}, {{2020, 3, 9}, "Mar", 10, 2000, 19},
        {{2001, 2, 28}, "Feb", 29, 2000, 0},  {{2001, 3, 1}, "Feb", 29, 2000, 1},
        {{2019, 6, 1}, "Dec", 1, 2019, -1},   {{2019, 12, 1}, "Dec", 1, 2019, 0},
        {{2030, 1, 31}, "Jan", 1, 1950, 80},  {{2004, 2, 29}, "Feb", 29, 2000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.ToString() + " " + c.month + "/" + std::to_string(c.day) + "/" +
                     std::to_string(c.year));
        TearDown();
        SetUp();
        Open(c.today);
        PickDate(c.month, c.day, c.year);
        ASSERT_TRUE(Shown(Path("Select")));
        ASSERT_TRUE(ClickAndStep(Path("Select")));
        EXPECT_EQ(gate()->dateOfBirth,
                  std::string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year));
        // The fallback -99 stands for an absent key, as -1 is an age the table expects.
        EXPECT_EQ(PlayerPrefs::GetInt("SavedAge", -99), c.age);
        EXPECT_EQ(PlayerPrefs::GetInt("AgedSaved", -99), 1);
        EXPECT_TRUE(Logged("Age Checkkk" + std::to_string(c.age)));
        EXPECT_FALSE(Shown(kPanel));
    }
}

TEST_F(FirstScene, AgeOnCountsFarDatesWithoutOverflow) {
    // Two million years are some 63 million million seconds, far past a 32-bit int. The birthday,
    // 1 January, is today, so nothing is taken off: 2000000 - 1 = 1999999.
    EXPECT_EQ(DropDownScript::AgeOn({2000000, 1, 1}, {1, 1, 1}), 1999999);
    EXPECT_EQ(DropDownScript::AgeOn({1, 1, 1}, {2000000, 1, 1}), -1999999);
    EXPECT_EQ(DropDownScript::AgeOn({2020, 3, 10, 23, 59, 59}, {2000, 3, 10, 12, 0, 0}), 20)
        << "midnight to midnight";
}

TEST_F(FirstScene, TheChildDirectedTagFollowsTheThirteenthBirthday) {
    // The birth date 10 March 2007 gives an age of 12 on the first day and 13 on the next, so the
    // two cases sit on either side of the limit.
    const struct {
        DateTime today;
        bool child;
    } cases[] = {{{2020, 3, 9}, true}, {{2020, 3, 10}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.ToString());
        TearDown();
        SetUp();
        Open(c.today);
        PickDate("Mar", 10, 2007);
        ASSERT_TRUE(ClickAndStep(Path("Select")));
        EXPECT_EQ(game::Progress::SavedAge(), c.child ? 12 : 13);
        const auto& requests = BannerAds::StandIn::Requests();
        // Checked before the loop, which would pass on an empty list.
        ASSERT_EQ(RequestKinds(), (std::vector<Kind>{Kind::Banner, Kind::Interstitial}));
        for (const auto& r : requests) EXPECT_EQ(r.childDirected, c.child);
    }
}

TEST_F(FirstScene, ImpossibleDatesKeepTheGateAndStoreNothing) {
    const struct {
        const char* month;
        int day;
        int year;
    } cases[] = {{"Feb", 30, 2000}, {"Feb", 31, 2004}, {"Apr", 31, 2001}, {"Jun", 31, 1990},
                 {"Sep", 31, 1990}, {"Nov", 31, 1990}, {"Feb", 29, 2001}, {"Feb", 29, 2019}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year));
        TearDown();
        SetUp();
        Open({2020, 3, 10});
        PickDate(c.month, c.day, c.year);
        EXPECT_FALSE(Shown(Path("Select"))) << "no button for a date that does not exist";
        EXPECT_FALSE(UI::Click(Path("Select")));
        // Clearing also makes sure that the warning looked for below was logged after this point.
        ClearLogs();             // the refused click's report
        gate()->SelectButton();  // reached all the same: still nothing
        Step();
        EXPECT_TRUE(Shown(kPanel));
        EXPECT_FALSE(PlayerPrefs::HasKey("SavedAge"));
        EXPECT_FALSE(PlayerPrefs::HasKey("AgedSaved"));
        EXPECT_TRUE(BannerAds::StandIn::Requests().empty());
        EXPECT_TRUE(HasLog("is no calendar date", LogType::Warning));
        EXPECT_FALSE(DropDownScript::Main(gate()->dateOfBirth));
        EXPECT_FALSE(PlayerPrefs::HasKey("SavedAge"));
        // Ten seconds outlast the eight that lead to the menu after an answer, so no countdown was
        // begun.
        Simulate(10.0f);
        EXPECT_EQ(ActiveScene(), "FirstScene");

        // A real day of the same month opens the way on.
        Pick("Day", 28);
        // Every month has a 28th, so this one correction serves all the cases; a refusal must not
        // lock the gate.
        ASSERT_TRUE(Shown(Path("Select")));
        ASSERT_TRUE(ClickAndStep(Path("Select")));
        EXPECT_EQ(PlayerPrefs::GetInt("AgedSaved", 0), 1);
    }
}

TEST_F(FirstScene, TheButtonWaitsForAllThreeChoicesAndTheCaptionsShowWhichAreMade) {
    Open({2020, 3, 10});
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_FALSE(Shown(Path("Select")));
    EXPECT_EQ(Get<Dropdown>(Path("Month"))->options, DropDownScript::DefaultMonthOptions());
    // The 31 days and the "Select" entry.
    EXPECT_EQ(Get<Dropdown>(Path("Day"))->options.size(), 32u);
    EXPECT_EQ(Get<Dropdown>(Path("Year"))->options.back(), "2019");
    EXPECT_EQ(Get<Text>(Path("Year/Label"))->text, "Select");

    Pick("Month", 3);
    Pick("Day", 7);
    EXPECT_FALSE(Shown(Path("Select")));
    EXPECT_EQ(CaptionColour("Month"), DropDownScript::kChosen);
    EXPECT_EQ(CaptionColour("Day"), DropDownScript::kChosen);
    EXPECT_EQ(CaptionColour("Year"), DropDownScript::kNotChosen);
    Pick("Year", 45);
    EXPECT_TRUE(Shown(Path("Select")));
    EXPECT_EQ(CaptionColour("Year"), DropDownScript::kChosen);
    EXPECT_EQ(Get<Text>(Path("Year/Label"))->text, "1994");

    // Taking one choice back has to hide the button again even though the other two stand.
    Pick("Day", 0);  // back to "Select"
    EXPECT_FALSE(Shown(Path("Select")));
    EXPECT_EQ(CaptionColour("Day"), DropDownScript::kNotChosen);
    EXPECT_FALSE(PlayerPrefs::HasKey("AgedSaved"));
}

TEST_F(FirstScene, AfterSelectTheAgeIsStoredThenMarkedThenTheAdsAreAskedFor) {
    Open({2020, 3, 10});
    PickDate("Mar", 7, 1994);
    std::vector<std::string> seen;
    // The listener uses the gate's own messages as probes: at each one it notes what is stored and
    // how many ads have been asked for, which shows the order of steps inside one call. Here -1
    // means the key is absent.
    const int listener = engine::Log::AddListener([&](const std::string& m, const std::string&, LogType) {
        const auto kinds = RequestKinds();
        seen.push_back(m + " SavedAge=" + std::to_string(PlayerPrefs::GetInt("SavedAge", -1)) +
                       " AgedSaved=" + std::to_string(PlayerPrefs::GetInt("AgedSaved", -1)) +
                       " requests=" + std::to_string(kinds.size()));
    });
    // Called directly, with no frame stepped, so the whole chain from age to requests has to run
    // within the call.
    gate()->SelectButton();
    // Removed before `seen` is compared, and before the local variables it refers to go out of
    // scope.
    engine::Log::RemoveListener(listener);
    // The age is logged before anything is stored; by the second message both keys are in place
    // with no ad requested; by the third both requests have gone out. The list is compared whole,
    // so an extra message would fail too.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Age Checkkk26 SavedAge=-1 AgedSaved=-1 requests=0",
                        "Check Age Indexxxxxxxxx26 SavedAge=26 AgedSaved=1 requests=0",
                        "Req Sent Press Okkkkkkkkkkkkkk SavedAge=26 AgedSaved=1 requests=2"}));
    EXPECT_EQ(RequestKinds(), (std::vector<Kind>{Kind::Banner, Kind::Interstitial}));
    EXPECT_EQ(gate()->dateOfBirth, "Mar/7/1994");
}

TEST_F(FirstScene, MainMenuFollowsTheAnswerAfterEightSecondsWithOrWithoutAnAd) {
    for (const auto outcome : {BannerAds::LoadOutcome::Load, BannerAds::LoadOutcome::Never}) {
        const bool loads = outcome == BannerAds::LoadOutcome::Load;
        SCOPED_TRACE(loads ? "interstitial loads" : "interstitial never loads");
        TearDown();
        SetUp();
        Open({2020, 3, 10}, outcome);
        PickDate("Mar", 10, 2000);
        // No frame is stepped with the click, so the times below count from the answer itself.
        ASSERT_TRUE(UI::Click(Path("Select")));
        // The ad is due at six seconds: nothing at 5.9, and by 5.9 + 0.12 = 6.02 it has opened if
        // it loaded.
        Simulate(5.9f);
        EXPECT_FALSE(Logged("Press Ok Ad Showwwwwwwwwwwwwwwww"));
        Simulate(0.12f);
        EXPECT_EQ(Logged("Press Ok Ad Showwwwwwwwwwwwwwwww"), loads);
        EXPECT_EQ(HasLog("HandleInterstitialOpened"), loads);
        EXPECT_EQ(ActiveScene(), "FirstScene");
        const float rest = SecondsUntilSceneChange(5.0f);
        // The 6.02 seconds already run plus the rest must come to eight. Scene changes fall on
        // whole frames, hence the margin of one and a half.
        EXPECT_NEAR(6.02f + rest, 8.0f, 1.5f * frameDt);
        EXPECT_EQ(ActiveScene(), "MainMenu");
        EXPECT_FALSE(Logged("First Scene Ad Loadddddddddddddddddddddd")) << "the loader stays out of it";
    }
}

TEST_F(FirstScene, ALaterStartSkipsTheGateAndReachesMainMenuSixSecondsOn) {
    for (const auto outcome : {BannerAds::LoadOutcome::Load, BannerAds::LoadOutcome::Never}) {
        const bool loads = outcome == BannerAds::LoadOutcome::Load;
        SCOPED_TRACE(loads ? "interstitial loads" : "interstitial never loads");
        TearDown();
        SetUp();
        game::Progress::SetSavedAge(30);
        game::Progress::SetAgedSaved(1);
        DateTime::SetNow({2020, 3, 10, 8, 0, 0});
        BannerAds::StandIn::Settings().interstitialOutcome = outcome;
        // No Step here, because SecondsUntilSceneChange counts the first frame itself; hence the
        // extra frameDt in the expected time.
        LoadGameScene("FirstScene");
        const float took = SecondsUntilSceneChange(10.0f);
        EXPECT_NEAR(took, 6.0f + frameDt, 1.5f * frameDt) << "4 s to the ad, 2 s more to the menu";
        EXPECT_EQ(ActiveScene(), "MainMenu");
        EXPECT_TRUE(Logged("Check Age Indexxxxxxxxx1"));
        EXPECT_TRUE(Logged("First Scene Ad Loadddddddddddddddddddddd"));
        EXPECT_EQ(Logged("First Scene Ad Showwwwwwwwwwwwwwwww"), loads);
        EXPECT_FALSE(Logged("Req Sent Press Okkkkkkkkkkkkkk"));
        // The manager's own banner for a passed gate, then the loader's interstitial.
        EXPECT_EQ(RequestKinds(), (std::vector<Kind>{Kind::Banner, Kind::Interstitial}));
        EXPECT_EQ(PlayerPrefs::GetInt("SavedAge", 0), 30) << "nothing asked, nothing rewritten";
    }
}

TEST_F(FirstScene, TheGatePanelIsHiddenOnALaterStartAndShownForANegativeMark) {
    // Marks above zero pass the gate, here 1 and 2; 0, -1 and an absent mark leave it up.
    const struct {
        std::optional<int> agedSaved;
        bool gate;
    } cases[] = {{std::nullopt, true}, {0, true}, {-1, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agedSaved ? std::to_string(*c.agedSaved) : "never written");
        TearDown();
        SetUp();
        if (c.agedSaved) game::Progress::SetAgedSaved(*c.agedSaved);
        Open({2020, 3, 10});
        EXPECT_EQ(Shown(kPanel), c.gate);
        // Seven seconds are past the six a later start needs to reach the menu, so a gate still up
        // shows that it holds the scene back.
        Simulate(7.0f);
        EXPECT_EQ(ActiveScene(), c.gate ? "FirstScene" : "MainMenu") << "the gate waits for its answer";
    }
}

TEST_F(FirstScene, TheVideoModuleIsInitialisedWithTheGameIdAndTestModeOff) {
    Open({2020, 3, 10});
    EXPECT_TRUE(VideoAds::Advertisement::isInitialized());
    EXPECT_EQ(VideoAds::StandIn::GameId(), "citydrive-video");
    EXPECT_FALSE(VideoAds::StandIn::TestMode());
}

// The first scene's parts without the ad managers, as a scene started on its own would have them.
TEST_F(FirstScene, WithoutAdManagersTheGateAndTheLoaderWarnAndGoOn) {
    const std::string dropdown = R"({"type": "RectLayout"}, {"type": "Dropdown", "fields": {"onValueChanged":
        [{"target": "Gate", "component": "DropDownScript", "method": "OkButton"}]}})";
    const std::string scene = R"({"objects": [
      {"name": "Loader", "components": [{"type": "NextLoad", "fields": {"korvaGameId": "x"}}]},
      {"name": "Gate", "components": [{"type": "DropDownScript", "fields": {"month": "Canvas/Panel/M",
        "day": "Canvas/Panel/D", "year": "Canvas/Panel/Y", "ageVarification_Pnl": "Canvas/Panel",
        "selectButton": "Canvas/Panel/Ok"}}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Panel", "children": [
        {"name": "M", "components": [)" +
                              dropdown + R"(]},
        {"name": "D", "components": [)" +
                              dropdown + R"(]},
        {"name": "Y", "components": [)" +
                              dropdown + R"(]},
        {"name": "Ok", "components": [{"type": "Button", "fields": {"onClick":
          [{"target": "Gate", "component": "DropDownScript", "method": "SelectButton"}]}}]}]}]}]})";
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "later start" : "first start");
        TearDown();
        SetUp();
        if (answered) game::Progress::SetAgedSaved(1);
        DateTime::SetNow({2020, 3, 10, 8, 0, 0});
        ASSERT_TRUE(LoadScene(scene, "Bare"));
        // LoadGameScene is not used here, so the scene that follows is registered by hand; an
        // empty one is enough, as only its name is checked.
        SceneManager::RegisterSceneText("MainMenu", R"({"objects": []})");
        Step();
        if (!answered) {
            // The scene text gives the drop-downs no options, so these items have to come in by
            // the end of the Step above.
            ASSERT_TRUE(UI::Click("Canvas/Panel/M/Item 1"));
            ASSERT_TRUE(UI::Click("Canvas/Panel/D/Item 1"));
            ASSERT_TRUE(UI::Click("Canvas/Panel/Y/Item 1"));
            Step();
            ASSERT_TRUE(ClickAndStep("Canvas/Panel/Ok"));
            // Item 1 of the years is 1950, and 2020 - 1950 = 70 with the birthday already past.
            EXPECT_EQ(PlayerPrefs::GetInt("SavedAge", -99), 70);
        }
        // A tenth of a second beyond the times of the full scene: six on a later start, eight
        // after an answer.
        Simulate(answered ? 6.1f : 8.1f);
        EXPECT_EQ(ActiveScene(), "MainMenu");
        // A warning is allowed, while an error or exception would fail the base TearDown.
        EXPECT_TRUE(HasLog("no banner and interstitial manager", LogType::Warning));
    }
}

}  // namespace
