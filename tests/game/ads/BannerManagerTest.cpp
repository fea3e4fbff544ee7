// The banner and interstitial manager and its button relay, as the game meets them: scenes
// loaded, frames stepped, buttons clicked through the UI layer, and what the SDK stand-in was
// asked for read back from its record.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ads/AdmobAds_Custom.h"
#include "packages/banner_ads/MobileAds.h"
#include "tests/game/ads/AdsTestSupport.h"

namespace {

using namespace engine;
using BannerAds::StandIn::Kind;
using BannerAds::StandIn::Request;
using game::AdmobAds_Custom;

// Builds small scenes from JSON text and checks how the ad manager and its relay turn stored
// preferences, component fields and clicks into SDK requests and log lines. A test writes its
// preferences first, then loads the objects, then steps frames, because the requests are expected
// within the first frames after the load. The table tests call TearDown and SetUp at the head of
// each case, so counts such as one banner per case start from an empty record.
std::string Sdk(const std::string& fields = "") {
    // Extra fields follow loadFrames in the same object, so a caller can repeat that key with
    // another value, as the pending interstitial test does with -1. With the default of two
    // frames, tests that need a loaded ad step at least four.
    return R"({"name": "Sdk", "components": [{"type": "BannerAdsSettings", "fields": {"loadFrames": 2)" +
           (fields.empty() ? "" : ", " + fields) + "}}]}";
}
// The three live ids differ, so a check on one cannot pass with another's value. A non-empty
// fields is a list of JSON members without a leading comma, which is added here.
std::string Manager(const std::string& fields = "", const std::string& name = "Manager") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "AdmobAds_Custom", "fields": {
        "appId_Android": "app-live", "banner_AndroidId": "banner-live", "interstitial_AndroidId": "inter-live")" +
           (fields.empty() ? "" : ", " + fields) + "}}]}";
}
// The scene name equals the default name in LoadObjects, and every test that loads this relay
// keeps that default.
const std::string kRelay =
    R"({"name": "Relay", "components": [{"type": "AdmobAdCall", "fields": {"loadingSceneName": "Test"}}]})";

// The buttons address their target by the path Relay, so they reach a component only in a scene
// that also holds kRelay. The five buttons here enter into the button count in
// ADestroyedBannerTakesNoShowOrHide.
std::string Canvas() {
    return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           adstest::ButtonObject("Load", "Relay", "AdmobAdCall", "LoadBanner") + "," +
           adstest::ButtonObject("Show", "Relay", "AdmobAdCall", "ShowBannerAd") + "," +
           adstest::ButtonObject("Hide", "Relay", "AdmobAdCall", "HideBannerAd") + "," +
           adstest::ButtonObject("Destroy", "Relay", "AdmobAdCall", "DestroyBannerAd") + "," +
           adstest::ButtonObject("Interstitial", "Relay", "AdmobAdCall", "Btn_Clk") + "]}";
}

std::vector<Request> RequestsOf(Kind kind) {
    std::vector<Request> out;
    for (const auto& r : BannerAds::StandIn::Requests())
        if (r.kind == kind) out.push_back(r);
    return out;
}

class BannerManager : public adstest::AdsFixture {};

// An absent AgedSaved counts like a stored 0: the SDK is initialised in all three cases, but only
// the value 1 leads to a banner request.
TEST_F(BannerManager, InitialisationRequestsABannerOnlyOnceTheAgeGateWasPassed) {
    const struct {
        std::optional<int> agedSaved;
        bool banner;
    } cases[] = {{std::nullopt, false}, {0, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.agedSaved ? std::to_string(*c.agedSaved) : "absent");
        // GoogleTest has already run SetUp before the body, so each pass first tears that world
        // down; the last one is torn down by GoogleTest itself.
        TearDown();
        SetUp();
        if (c.agedSaved) PlayerPrefs::SetInt("AgedSaved", *c.agedSaved);
        ASSERT_TRUE(LoadObjects({Sdk(), Manager()}));
        Step(5);
        EXPECT_TRUE(BannerAds::StandIn::IsInitialized());
        EXPECT_EQ(BannerAds::StandIn::AppId(), "app-live");
        EXPECT_EQ(RequestsOf(Kind::Banner).size(), c.banner ? 1u : 0u);
        EXPECT_EQ(CountExact("Banner Request Sentttttttttttttt", LogType::Log), c.banner ? 1 : 0);
        EXPECT_EQ(CountExact("HandleAdLoaded event received", LogType::Log), c.banner ? 1 : 0);
        EXPECT_EQ(RequestsOf(Kind::Interstitial).size(), 0u) << "the manager requests no interstitial itself";
        ExpectNoFaults();
    }
}

// The limit lies between 12 and 13. A negative age such as -1 falls on the child side too, and the
// banner and the interstitial must agree in each case.
TEST_F(BannerManager, EveryRequestIsChildDirectedBelowThirteenOrWithoutAStoredAge) {
    const struct {
        std::optional<int> age;
        bool child;
    } cases[] = {{std::nullopt, true}, {12, true}, {13, false}, {40, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age ? std::to_string(*c.age) : "absent");
        TearDown();
        SetUp();
        PlayerPrefs::SetInt("AgedSaved", 1);
        if (c.age) PlayerPrefs::SetInt("SavedAge", *c.age);
        ASSERT_TRUE(LoadObjects({Sdk(), Manager(), kRelay}));  // the relay requests an interstitial
        Step(2);
        const auto banners = RequestsOf(Kind::Banner);
        const auto interstitials = RequestsOf(Kind::Interstitial);
        ASSERT_EQ(banners.size(), 1u);
        ASSERT_EQ(interstitials.size(), 1u);
        EXPECT_EQ(banners[0].childDirected, c.child);
        EXPECT_EQ(interstitials[0].childDirected, c.child);
    }
}

// The manager still carries its live ids here, so the test shows that testAds takes precedence
// over fields that are filled in.
TEST_F(BannerManager, TestAdsReplaceAllThreeIds) {
    PlayerPrefs::SetInt("AgedSaved", 1);
    ASSERT_TRUE(LoadObjects({Sdk(), Manager(R"("testAds": true)"), kRelay}));
    Step(2);
    EXPECT_EQ(BannerAds::StandIn::AppId(), CITYDRIVE_AD_TEST_APP_ID);
    ASSERT_EQ(RequestsOf(Kind::Banner).size(), 1u);
    EXPECT_EQ(RequestsOf(Kind::Banner)[0].unitId, CITYDRIVE_AD_TEST_BANNER_ID);
    ASSERT_EQ(RequestsOf(Kind::Interstitial).size(), 1u);
    EXPECT_EQ(RequestsOf(Kind::Interstitial)[0].unitId, CITYDRIVE_AD_TEST_INTERSTITIAL_ID);
}

// The width is the safe width divided by the device scale and cut to a whole number, so 1000 / 2
// gives 500. A scale that is zero, negative, infinite or not a number leaves the screen's 1080
// pixels undivided and costs one warning.
TEST_F(BannerManager, AdaptiveWidthIsTheSafeWidthInDeviceUnits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float safeWidth;  // < 0: the screen's own safe area
        float scale;
        int width;
        bool warning;
    } cases[] = {
        {-1, 2.625f, 411, false},  // 1080 / 2.625 = 411.43
        {0, 2.625f, 411, false},   // a safe area of width 0: the screen width
        {1000, 2.0f, 500, false}, {-1, 0.0f, 1080, true}, {-1, nan, 1080, true},
        {-1, -2.0f, 1080, true},  {-1, inf, 1080, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("safe " + std::to_string(c.safeWidth) + ", scale " + std::to_string(c.scale));
        TearDown();
        SetUp();
        Screen::SetSize(1080, 1920, 420.0f);
        // A width of 0 is paired with a height of 0, which makes the safe area entirely empty. A
        // negative width skips the call and leaves the area as SetUp reset it.
        if (c.safeWidth >= 0) Screen::SetSafeArea({0, 0, c.safeWidth, c.safeWidth > 0 ? 1800.0f : 0.0f});
        PlayerPrefs::SetInt("AgedSaved", 1);
        ASSERT_TRUE(LoadObjects({Sdk(), Manager(R"("bannerAdSize": 6, "adPosition": 1)")}));
        // JSON has no literal for NaN or infinity, so the scale is set directly. It must be in
        // place before Step, since the width is expected from the frames that follow.
        BannerAds::StandIn::Settings().deviceScale = c.scale;
        Step(4);
        const auto banners = RequestsOf(Kind::Banner);
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_EQ(banners[0].size.type(), BannerAds::AdSize::Type::AnchoredAdaptive);
        EXPECT_EQ(banners[0].size.width(), c.width);
        EXPECT_EQ(banners[0].position, BannerAds::AdPosition::Bottom);
        EXPECT_EQ(CountExact("requesting width: " + std::to_string(c.width), LogType::Log), 1);
        EXPECT_EQ(CountLogs(LogType::Warning), c.warning ? 1 : 0);
        ExpectNoFaults();
    }
}

// Options 0 to 4 select a predefined size. Option 5 takes the custom size with each component cut
// toward zero: 320.9 becomes 320, and -7.9 becomes -7, where rounding down would give -8.
TEST_F(BannerManager, PredefinedAndCustomSizes) {
    using BannerAds::AdSize;
    const struct {
        int option;
        const char* custom;
        AdSize size;
    } cases[] = {
        {0, "[0, 0]", AdSize::Banner},        {1, "[0, 0]", AdSize::MediumRectangle},
        {2, "[0, 0]", AdSize::IABBanner},     {3, "[0, 0]", AdSize::Leaderboard},
        {4, "[0, 0]", AdSize::SmartBanner},   {5, "[320.9, 50.5]", AdSize(320, 50)},
        {5, "[-7.9, 90.99]", AdSize(-7, 90)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.custom);
        TearDown();
        SetUp();
        PlayerPrefs::SetInt("AgedSaved", 1);
        ASSERT_TRUE(LoadObjects({Sdk(), Manager(R"("bannerAdSize": )" + std::to_string(c.option) +
                                                R"(, "customBannerSize": )" + c.custom)}));
        Step(1);
        const auto banners = RequestsOf(Kind::Banner);
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_TRUE(banners[0].size == c.size) << banners[0].size.width() << "x" << banners[0].size.height();
    }
}

// The manager outlives a scene load and renames its object, which tells the first one from the
// copy that arrives under the name Manager. The copy gives way to the one already returned by
// instance().
TEST_F(BannerManager, ASecondManagerRemovesItsOwnObject) {
    ASSERT_TRUE(LoadObjects({Sdk(), Manager()}, "First"));
    Step(2);
    AdmobAds_Custom* first = AdmobAds_Custom::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Admob Instance");
    EXPECT_EQ(Find("Manager"), nullptr);

    ASSERT_TRUE(LoadObjects({Sdk(), Manager("", "Manager")}, "Second"));
    Step(2);
    EXPECT_EQ(AdmobAds_Custom::instance(), first) << "the first manager survives the load and stays";
    EXPECT_EQ(Find("Manager"), nullptr) << "the copy removed its object";
    ASSERT_NE(Find("Admob Instance"), nullptr);
    EXPECT_EQ(FindObjectsOfType<AdmobAds_Custom>().size(), 1u);
    EXPECT_EQ(RequestsOf(Kind::Banner).size(), 0u);
    ExpectNoFaults();
}

TEST_F(BannerManager, ShowingAnInterstitialStillLoadingRequestsAFreshOne) {
    // With loadFrames at -1 and loadSeconds at 30 the load stays pending through the four frames
    // stepped here, as the absent loaded line confirms.
    ASSERT_TRUE(LoadObjects({Sdk(R"("loadFrames": -1, "loadSeconds": 30)"), Manager(), kRelay}));
    Step(2);
    AdmobAds_Custom* m = AdmobAds_Custom::instance();
    ASSERT_EQ(RequestsOf(Kind::Interstitial).size(), 1u);
    const BannerAds::InterstitialAd* pending = m->interstitial();
    EXPECT_FALSE(m->IsInterstitialLoaded());

    m->ShowInterstitial();
    Step(2);
    EXPECT_EQ(RequestsOf(Kind::Interstitial).size(), 2u) << "the pending one is replaced by a new request";
    EXPECT_NE(m->interstitial(), pending);
    EXPECT_EQ(Find("Interstitial Ad"), nullptr) << "nothing is shown";
    EXPECT_EQ(CountExact("HandleInterstitialLoaded event received", LogType::Log), 0);
    ExpectNoFaults();
}

TEST_F(BannerManager, TheRelayRequestsAnInterstitialAtStartAndNothingWithoutAManager) {
    ASSERT_TRUE(LoadObjects({Sdk(), kRelay, Canvas()}));
    Step(2);
    for (const char* b :
         {"Canvas/Load", "Canvas/Show", "Canvas/Hide", "Canvas/Destroy", "Canvas/Interstitial"})
        EXPECT_TRUE(UI::Click(b)) << b;
    // Six seconds outlast the 5 s delay of the relay's follow-up request, so a request made late
    // by the last click would show up as well.
    Simulate(6.0f);
    EXPECT_TRUE(BannerAds::StandIn::Requests().empty());
    ExpectNoFaults();
}

// Showing works at time scale 0, while the follow-up request counts 5 s of scaled time. The click
// falls in the pause, so the full 5 s are still due when time resumes.
TEST_F(BannerManager, BtnClkWhilePausedShowsAndTheFollowUpRequestWaitsForGameTime) {
    ASSERT_TRUE(LoadObjects({Sdk(), Manager(), kRelay, Canvas()}));
    Step(4);  // the relay's interstitial has loaded
    ASSERT_TRUE(AdmobAds_Custom::instance()->IsInterstitialLoaded());
    ASSERT_EQ(RequestsOf(Kind::Interstitial).size(), 1u);

    Time::SetTimeScale(0.0f);
    ASSERT_TRUE(UI::Click("Canvas/Interstitial"));
    Step(1);
    ASSERT_NE(Find("Interstitial Ad/Countdown"), nullptr) << "shown while paused";
    EXPECT_EQ(CountExact("HandleInterstitialOpened event received", LogType::Log), 1);
    ASSERT_TRUE(UI::Click("Interstitial Ad/Close"));
    Step(1);
    EXPECT_EQ(Find("Interstitial Ad"), nullptr);
    EXPECT_EQ(CountExact("HandleInterstitialClosed event received", LogType::Log), 1);

    Simulate(20.0f);
    EXPECT_EQ(RequestsOf(Kind::Interstitial).size(), 1u) << "the follow-up waits while paused";
    Time::SetTimeScale(1.0f);
    // This stops short of the 5 s, and the next 0.2 s reaches 5.1 s, which pins the delay to that
    // window.
    Simulate(4.9f);
    EXPECT_EQ(RequestsOf(Kind::Interstitial).size(), 1u);
    Simulate(0.2f);
    EXPECT_EQ(RequestsOf(Kind::Interstitial).size(), 2u) << "5 s of game time after the click";
    ExpectNoFaults();
}

TEST_F(BannerManager, AShownInterstitialClosesItselfAndAClickOnItLeavesTheApplication) {
    ASSERT_TRUE(LoadObjects({Sdk(R"("showSeconds": 1)"), Manager(), kRelay, Canvas()}));
    Step(4);
    ASSERT_TRUE(UI::Click("Canvas/Interstitial"));
    Step(1);
    EXPECT_FALSE(AdmobAds_Custom::instance()->IsInterstitialLoaded()) << "an interstitial shows once";
    Simulate(1.1f);
    EXPECT_EQ(Find("Interstitial Ad"), nullptr);
    EXPECT_EQ(CountExact("HandleInterstitialClosed event received", LogType::Log), 1);

    // About 6.1 s have passed since the click: the follow-up goes out after 5 s, which leaves
    // roughly a second for its two load frames.
    Simulate(5.0f);  // the relay's fresh request has loaded
    ASSERT_TRUE(AdmobAds_Custom::instance()->IsInterstitialLoaded());
    AdmobAds_Custom::instance()->ShowInterstitial();
    Step(1);
    ASSERT_TRUE(UI::Click("Interstitial Ad/Panel"));
    Step(2);
    EXPECT_EQ(CountExact("HandleInterstitialLeftApplication event received", LogType::Log), 1);
    EXPECT_EQ(CountExact("HandleInterstitialClosed event received", LogType::Log), 2);
    ExpectNoFaults();
}

// Hide and show take effect within the click, with no frame in between, and a destroyed banner
// ignores both.
TEST_F(BannerManager, ADestroyedBannerTakesNoShowOrHide) {
    PlayerPrefs::SetInt("AgedSaved", 1);
    ASSERT_TRUE(LoadObjects({Sdk(), Manager(), kRelay, Canvas()}));
    Step(4);
    const BannerAds::BannerView* banner = AdmobAds_Custom::instance()->bannerView();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->IsShowing()) << "a loaded banner shows without a show call";
    ASSERT_TRUE(UI::Click("Canvas/Hide"));
    EXPECT_FALSE(banner->IsShowing());
    ASSERT_TRUE(UI::Click("Canvas/Show"));
    EXPECT_TRUE(banner->IsShowing());

    ASSERT_TRUE(UI::Click("Canvas/Destroy"));
    Step(1);
    EXPECT_EQ(Find("Banner Ad"), nullptr);
    for (const char* b : {"Canvas/Show", "Canvas/Hide", "Canvas/Destroy", "Canvas/Show"})
        ASSERT_TRUE(UI::Click(b));
    Step(2);
    EXPECT_EQ(AdmobAds_Custom::instance()->bannerView(), banner) << "the field keeps the destroyed banner";
    // Reading the old view relies on the manager still holding it, which the comparison above
    // checks.
    EXPECT_FALSE(banner->IsShowing());
    ExpectNoFaults();

    // The new request puts another view in the manager's field, so from here on the view is
    // fetched again and the old pointer is not used.
    ASSERT_TRUE(UI::Click("Canvas/Load"));
    Step(4);
    EXPECT_EQ(RequestsOf(Kind::Banner).size(), 2u);
    ASSERT_NE(AdmobAds_Custom::instance()->bannerView(), nullptr);
    EXPECT_TRUE(AdmobAds_Custom::instance()->bannerView()->IsShowing());
    // Five buttons belong to the canvas and one to the banner strip; a strip left over from the
    // destroyed banner would make seven.
    EXPECT_EQ(FindObjectsOfType<Button>().size(), 6u) << "one strip: the old banner's is gone";
    ExpectNoFaults();
}

TEST_F(BannerManager, EventsWriteTheirLinesAndFailuresCarryTheMessage) {
    PlayerPrefs::SetInt("AgedSaved", 1);
    ASSERT_TRUE(LoadObjects({Sdk(), Manager(), kRelay}));
    Step(4);
    ASSERT_TRUE(UI::Click("Banner Ad/Strip"));
    Step(1);
    std::vector<std::string> lines;
    // The prefix keeps out the interstitial's lines, which start with HandleInterstitial. The
    // comparison below then covers the order of the banner's lines as well as their text.
    for (const auto& r : logs)
        if (r.message.starts_with("HandleAd")) lines.push_back(r.message);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "HandleAdLoaded event received", "HandleAdOpened event received",
                         "HandleAdLeftApplication event received", "HandleAdClosed event received"}));

    TearDown();
    SetUp();
    PlayerPrefs::SetInt("AgedSaved", 1);
    ASSERT_TRUE(
        LoadObjects({Sdk(R"("bannerOutcome": 1, "interstitialOutcome": 1, "failMessage": "Network error")"),
                     Manager(), kRelay}));
    Step(4);
    EXPECT_EQ(CountExact("HandleFailedToReceiveAd event received with message: Network error", LogType::Log),
              1);
    EXPECT_EQ(
        CountExact("HandleInterstitialFailedToLoad event received with message: Network error", LogType::Log),
        1);
    EXPECT_FALSE(AdmobAds_Custom::instance()->IsInterstitialLoaded());

    TearDown();
    SetUp();
    PlayerPrefs::SetInt("AgedSaved", 1);
    ASSERT_TRUE(LoadObjects({Sdk(R"("bannerOutcome": 2, "interstitialOutcome": 2)"), Manager(), kRelay}));
    // Outcome 2 gives no answer at all. Thirty seconds are far past the two load frames, and the
    // text searched for is part of every handler line checked in these tests.
    Simulate(30.0f);
    EXPECT_FALSE(HasLog("event received")) << "an ad that never loads raises nothing";
}

TEST_F(BannerManager, EventsRaisedOnAWorkerThreadAreHandledOnTheMainThread) {
    PlayerPrefs::SetInt("AgedSaved", 1);
    ASSERT_TRUE(LoadObjects({Sdk(R"("eventThread": true)"), Manager(), kRelay}));
    Step(6);
    // A default-constructed thread id stands for no thread, so this shows that an event was raised
    // at all; the next check shows that it came from another thread than the test's.
    EXPECT_NE(BannerAds::StandIn::LastEventThread(), std::thread::id());
    EXPECT_NE(BannerAds::StandIn::LastEventThread(), mainThread);
    EXPECT_EQ(CountExact("HandleAdLoaded event received", LogType::Log), 1);
    EXPECT_EQ(CountExact("HandleInterstitialLoaded event received", LogType::Log), 1);
    ExpectNoFaults();
}

TEST_F(BannerManager, PreferencesSetTheStandInsBehaviourWhenNoSceneDoes) {
    PlayerPrefs::SetInt("AgedSaved", 1);
    PlayerPrefs::SetInt("BannerAds.bannerOutcome", 1);
    PlayerPrefs::SetString("BannerAds.failMessage", "from prefs");
    PlayerPrefs::SetInt("BannerAds.loadFrames", 3);
    ASSERT_TRUE(LoadObjects({Manager()}));
    Step(2);
    EXPECT_FALSE(HasLog("HandleFailedToReceiveAd"));
    Step(4);
    EXPECT_EQ(CountExact("HandleFailedToReceiveAd event received with message: from prefs", LogType::Log), 1);
}

}  // namespace
