// The main promotion slots: the reversed walk, the grouping by slot, eligibility (own game,
// installed apps, forced reruns) and the stored rotation.
#include "tests/game/promo/PromoTestSupport.h"

namespace promotest {
namespace {

class MainFeedTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        ServeBack({B("b1"), B("b2"), B("b3")});
    }
    std::vector<Entry> Doc() { return {E("3b"), E("3a"), E("2a"), E("1c"), E("1b"), E("1a")}; }
};

TEST_F(MainFeedTest, ReversedWalkChoosesTheSecondVariantOfEachSlot) {
    ServeMain(Doc());
    ASSERT_TRUE(LoadAds(R"("isAd1": true)"));
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(ads()->mainAdURLs(),
              (std::vector<std::string>{Store("app1b"), Store("app2a"), Store("app3b")}));
    EXPECT_EQ(ads()->mainImageURLs()[0], Image("1b"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IAS_ADSlot_0", -9), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IAS_ADSlot_1"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IAS_ADSlot_2"));
    EXPECT_EQ(ads()->GetAdURL(2, false), Store("app2a"));
    EXPECT_EQ(ads()->GetAdURL(0, false), "");
    EXPECT_EQ(ads()->GetAdURL(4, false), "");
    EXPECT_EQ(ads()->GetAdTexture(4, false), nullptr);
    EXPECT_EQ(ads()->GetAdTexture(-1, false), nullptr);
    ASSERT_NE(ads()->GetAdTexture(1, false), nullptr);
    EXPECT_EQ(ads()->GetAdTexture(1, false)->width(), 1);
}

TEST_F(MainFeedTest, InstalledAppsAndTheGameItselfAreLeftOut) {
    std::vector<Entry> doc = Doc();
    doc[3].adurl = Store("app1c") + "&x=com.citydrive.game";  // the game's own entry in slot 1
    ServeMain(doc);
    engine::PlayerPrefs::SetString("PackageLister.installed", "com.tovanix.app1b");
    ASSERT_TRUE(LoadAds(R"("isAd1": true)"));
    ASSERT_TRUE(MainReady());
    // Slot 1 keeps 1a only (1b installed, 1c the game): position 0 is all it has.
    EXPECT_EQ(ads()->GetAdURL(1, false), Store("app1a"));
    EXPECT_EQ(ads()->InstalledApps, std::vector<std::string>{"com.tovanix.app1b"});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IAS_ADSlot_0", -9), 0);
}

TEST_F(MainFeedTest, InstalledEntryShiftsTheRotationToTheNextEligible) {
    ServeMain(Doc());
    engine::PlayerPrefs::SetString("PackageLister.installed", "com.tovanix.app1b");
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(ads()->GetAdURL(1, false), Store("app1c"));
}

TEST_F(MainFeedTest, ASlotOfOnlyInstalledAppsIsForcedInAndTheGameNeverShows) {
    ServeMain(Doc());
    engine::PlayerPrefs::SetString("PackageLister.installed", "com.tovanix.app2a");
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(ads()->GetAdURL(2, false), Store("app2a"));

    // Every entry of slot 2 is the game itself: even the forced rerun has nothing, never ready.
    std::vector<Entry> doc = Doc();
    doc[2].adurl = "https://store/details?id=com.citydrive.game";
    ServeMain(doc);
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(StepUntil([&] { return ads()->backReady(); }));
    Step(5);
    EXPECT_FALSE(ads()->fronadReady());
    EXPECT_TRUE(ads()->mainAdURLs().empty());
}

TEST_F(MainFeedTest, RotationAdvancesOnEveryResetAndWraps) {
    ServeMain(Doc());
    ASSERT_TRUE(LoadAds(R"("isAd1": true, "isAd3": true)"));
    ASSERT_TRUE(MainReady());
    std::vector<std::string> shown{ads()->GetAdURL(1, false)};
    for (int i = 0; i < 3; ++i) {
        ads()->ResetMainBanners();
        EXPECT_FALSE(ads()->fronadReady());
        ads()->ResetMainBanners();  // a second reset while loading does nothing
        ASSERT_TRUE(MainReady());
        shown.push_back(ads()->GetAdURL(1, false));
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{Store("app1b"), Store("app1c"), Store("app1a"), Store("app1b")}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IAS_ADSlot_2", -9), 0);  // 3a, 3b, 3a, 3b: back at 0 after 1
    EXPECT_EQ(server.CountOf("/main.json"), 1);                     // the held document serves every reset
}

TEST_F(MainFeedTest, StoredPositionsOutOfRangeStartAgain) {
    ServeMain(Doc());
    engine::PlayerPrefs::SetInt("IAS_ADSlot_0", -5);  // counts as 0
    engine::PlayerPrefs::SetInt("IAS_ADSlot_2", 7);   // the feed shrank
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(ads()->GetAdURL(1, false), Store("app1b"));
    EXPECT_EQ(ads()->GetAdURL(3, false), Store("app3a"));  // position 0 of 3a, 3b
}

TEST_F(MainFeedTest, DocumentsThatBreakTheOrderOrFailEndTheLoaderNotReady) {
    const std::vector<std::vector<Entry>> docs = {
        {E("3a"), E("1a")},                    // a gap
        {E("1a"), E("2a")},                    // lowest slot last in the document: walk starts at 2
        {E("1b"), E("2a"), E("1a")},           // slot 1 not together
        {Entry{"1", Store("x"), Image("x")}},  // slot id too short
        {Entry{"1a", Store("x"), ""}},
    };
    for (std::size_t i = 0; i < docs.size(); ++i) {
        std::string text = FeedText(docs[i]);
        if (i == 4) text = R"({"slots": [{"slotid": "1a", "adurl": "https://s/x"}]})";  // no imgurl
        server.Set("/main.json", LoopbackServer::Reply(200, "application/json", text));
        ASSERT_TRUE(LoadAds());
        StepUntil([&] { return ads()->backReady(); });
        Step(5);
        EXPECT_FALSE(ads()->fronadReady()) << i;
    }
    for (int status : {404, 500}) {
        server.Set("/main.json", LoopbackServer::Reply(status, "text/plain", "no"));
        ASSERT_TRUE(LoadAds());
        StepUntil([&] { return ads()->backReady(); });
        Step(5);
        EXPECT_FALSE(ads()->fronadReady()) << status;
        ads()->ResetMainBanners();  // not ready: nothing, no new request
    }
    EXPECT_EQ(server.CountOf("/main.json"), static_cast<int>(docs.size()) + 2);
    EXPECT_FALSE(HasLog(""));  // nothing reaches the game's log
}

TEST_F(MainFeedTest, EmptyDocumentIsReadyWithNoSlotsAndIncludedScreensLimitThePictures) {
    server.Set("/main.json", LoopbackServer::Reply(200, "application/json", R"({"slots": []})"));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    EXPECT_TRUE(ads()->mainAdURLs().empty());

    ServeMain(Doc());
    ASSERT_TRUE(LoadAds(R"("includedScreenIDs": [2])"));
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(ads()->GetAdTexture(1, false)->width(), 0);  // the 0 x 0 placeholder
    EXPECT_EQ(ads()->GetAdTexture(2, false)->width(), 1);
    EXPECT_EQ(ads()->GetAdTexture(3, false)->width(), 0);
    EXPECT_EQ(server.CountOf("/img/1b.png"), 0);
    EXPECT_EQ(server.CountOf("/img/2a.png"), 1);
}

TEST_F(MainFeedTest, FuncReqSendsAGetWhoseAnswerNobodyReads) {
    ServeMain(Doc());
    ASSERT_TRUE(LoadAds());
    ads()->FuncReq(server.Url("/ping?x=1"));
    EXPECT_TRUE(StepUntil([&] { return server.CountOf("/ping") == 1; }));
    ads()->FuncReq("file:///etc/passwd");  // refused before any I/O
    Step(3);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace promotest
