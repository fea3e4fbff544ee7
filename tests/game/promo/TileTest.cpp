// The promotion tiles as a player meets them: hidden until their feed is ready, the slot's
// picture within two frames after, the old picture kept through a reload, and a press that opens
// the slot's link only when the feed is ready and the link is one a tile may open (pressed through
// the UI layer).
#include "engine/ui/Graphic.h"
#include "tests/game/promo/PromoTestSupport.h"

namespace promotest {
namespace {

class TileTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        ServeMain({E("3b"), E("3a"), E("2b"), E("2a"), E("1a")});
        ServeBack({B("b1"), B("b2"), B("b3")});
    }
    bool LoadTiles() {
        return LoadAds(R"("isAd2": true)",
                       {Tile("Main2", 2, false), Tile("Back3", 3, true), Tile("Main9", 9, false)});
    }
    engine::RawImage* Raw(const char* name) { return Find(name)->GetComponent<engine::RawImage>(); }
};

TEST_F(TileTest, HiddenUntilReadyThenShownWithinTwoFrames) {
    server.Set("/img/2b.png",
               LoopbackServer::Reply(200, "image/png", Png(9, 9, 9), 300));  // slot 2 comes late
    ASSERT_TRUE(LoadTiles());
    Step();
    EXPECT_EQ(Raw("Main2")->color.a, 0.0f);
    EXPECT_EQ(Raw("Main2")->textureObject, nullptr);
    Press("Main2");  // not ready: nothing
    EXPECT_TRUE(openedUrls.empty());

    ASSERT_TRUE(StepUntil([&] { return ads()->fronadReady(); }));
    Step(2);
    EXPECT_EQ(Raw("Main2")->color, engine::Color::white());
    EXPECT_EQ(Raw("Main2")->textureObject, ads()->GetAdTexture(2, false));
    EXPECT_EQ(Raw("Main9")->color.a, 0.0f);  // no slot 9: stays hidden, presses do nothing
    Press("Main9");
    EXPECT_TRUE(openedUrls.empty());

    ASSERT_TRUE(StepUntil([&] { return ads()->backReady(); }));
    Step(2);
    EXPECT_EQ(Raw("Back3")->textureObject, ads()->GetAdTexture(3, true));
}

TEST_F(TileTest, AReloadKeepsTheOldPictureAndIgnoresPressesUntilItEnds) {
    ASSERT_TRUE(LoadTiles());
    ASSERT_TRUE(BothReady());
    Step(2);
    const auto before = Raw("Main2")->textureObject;
    const auto backBefore = Raw("Back3")->textureObject;
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(ads()->GetAdURL(2, false), Store("app2b"));
    Press("Main2");
    EXPECT_EQ(openedUrls, std::vector<std::string>{Store("app2b")});

    // The next rotation of slot 2 must come from the network, slowly.
    server.Set("/img/2a.png", LoopbackServer::Reply(200, "image/png", Png(1, 2, 3), 300));
    ads()->ResetMainBanners();
    Step(3);
    ASSERT_FALSE(ads()->fronadReady());
    EXPECT_EQ(Raw("Main2")->textureObject, before);
    EXPECT_EQ(Raw("Main2")->color, engine::Color::white());
    Press("Main2");
    EXPECT_EQ(openedUrls.size(), 1u);

    ASSERT_TRUE(MainReady());
    Step(2);
    EXPECT_NE(Raw("Main2")->textureObject, before);
    EXPECT_EQ(Raw("Main2")->textureObject, ads()->GetAdTexture(2, false));
    EXPECT_EQ(Raw("Back3")->textureObject, backBefore);  // the back tile ignores the main reload
    Press("Main2");
    EXPECT_EQ(openedUrls.back(), Store("app2a"));
}

TEST_F(TileTest, HostileLinksAreNeverOpened) {
    ServeMain({Entry{"2a", "file:///etc/passwd", Image("p")},
               Entry{"1a", "javascript:alert(document.cookie)", Image("j")}});
    ASSERT_TRUE(LoadAds("", {Tile("One", 1, false), Tile("Two", 2, false)}));
    ASSERT_TRUE(MainReady());
    Step(2);
    Press("One");
    Press("Two");
    EXPECT_TRUE(openedUrls.empty());
    EXPECT_TRUE(HasLog("not opened", engine::LogType::Warning));
}

TEST_F(TileTest, WithoutAServerTheTilesStayHiddenAndTheSceneRunsOn) {
    ASSERT_TRUE(
        LoadAds(R"("frontURL": "http://127.0.0.1:1/main.json", "bacURL": "http://127.0.0.1:1/back.json")",
                {Tile("Main2", 2, false)}));
    Step(50);
    EXPECT_EQ(Raw("Main2")->color.a, 0.0f);
    EXPECT_EQ(CountLogs(engine::LogType::Error) + CountLogs(engine::LogType::Exception), 0);
}

}  // namespace
}  // namespace promotest
