// The back-screen feed: each app once, installed apps only when too few others, a shuffle, and
// the pictures of the first three.
#include <set>

#include "engine/math/Random.h"
#include "tests/game/promo/PromoTestSupport.h"

namespace promotest {
namespace {

// The main feed gets a single entry, so that the tests can wait for both feeds while only the back
// feed's content varies.
class BackFeedTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        ServeMain({E("1a")});
    }
    // Link and picture are built from the same name, so a test can derive one from the other after
    // the shuffle. The slot id is the same for each entry.
    std::vector<Entry> Apps(std::initializer_list<const char*> names) {
        std::vector<Entry> out;
        for (const char* n : names) out.push_back(Entry{"1a", Store(n), Image(n)});
        return out;
    }
    // A set makes the comparison independent of the shuffled order. It also folds repeats, so its
    // size counts distinct links.
    std::set<std::string> Kept() {
        return std::set<std::string>(ads()->backAdURLs().begin(), ads()->backAdURLs().end());
    }
};

TEST_F(BackFeedTest, SixAppsAreShuffledByTheRandomSourceAndThreePicturesLoaded) {
    ServeBack(Apps({"a", "b", "c", "d", "e", "f"}));
    std::vector<std::vector<std::string>> orders;
    for (int run = 0; run < 2; ++run) {
        // Seeded again before each load, since the first shuffle has already advanced the random
        // source.
        engine::Random::InitState(42);
        // Cleared in each run, so the picture count after the loop covers the second run only.
        server.ClearLog();
        ASSERT_TRUE(LoadAds());
        ASSERT_TRUE(BothReady());
        EXPECT_EQ(ads()->backAdURLs().size(), 6u);
        EXPECT_EQ(ads()->backTextures().size(), 3u);
        for (int i = 0; i < 6; ++i) {
            // Link and picture stay paired.
            const std::string app = ads()->backAdURLs()[static_cast<std::size_t>(i)].substr(Store("").size());
            EXPECT_EQ(ads()->backImageURLs()[static_cast<std::size_t>(i)], Image(app));
        }
        orders.push_back(ads()->backAdURLs());
        // Ad numbers start at 1, so number 3 is index 2. Number 4 has a link but no texture,
        // because only three pictures are loaded.
        EXPECT_EQ(ads()->GetAdURL(3, true), ads()->backAdURLs()[2]);
        EXPECT_EQ(ads()->GetAdTexture(4, true), nullptr);
    }
    EXPECT_EQ(orders[0], orders[1]);  // the same seed, the same shuffle
    int pictures = 0;
    for (const auto& p : server.requests()) pictures += p.starts_with("/img/");
    EXPECT_EQ(pictures, 0);  // the second run read the three files (same first three)
}

// An entry is dropped when its identity contains one that was already kept. The test works in one
// direction only: car2 after car goes, but car after car2 stays, because car does not contain
// car2.
TEST_F(BackFeedTest, RepeatsAndContainedIdentitiesAreSkipped) {
    std::vector<Entry> doc = Apps({"car", "car2", "x", "y"});
    doc.push_back(Entry{"1a", Store("x"), Image("other")});  // the same app again
    ServeBack(doc);
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(Kept(), (std::set<std::string>{Store("car"), Store("x"), Store("y")}));  // car2 contains car

    ServeBack(Apps({"car2", "car", "x"}));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(Kept().size(), 3u);  // in this order both stay
}

// Three apps are enough. Without c and d the first document leaves two, so a rerun admits them.
// The second leaves a, b and e, so the installed ones stay out; the preference still holds for
// that load.
TEST_F(BackFeedTest, InstalledAppsComeInOnlyWhenTooFewOthersRemain) {
    ServeBack(Apps({"a", "b", "c", "d"}));
    engine::PlayerPrefs::SetString("PackageLister.installed", "com.tovanix.c,com.tovanix.d");
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(Kept().size(), 4u);  // two, then the rerun lets the installed two in

    ServeBack(Apps({"a", "b", "c", "d", "e"}));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(Kept(), (std::set<std::string>{Store("a"), Store("b"), Store("e")}));
}

TEST_F(BackFeedTest, FewerThanThreeAppsLoadTheirPicturesButNeverBecomeReady) {
    ServeBack(Apps({"a", "b", "a"}));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    StepUntil([&] { return ads()->backTextures().size() == 2; });
    // Extra steps give a wrongly set ready flag or a further picture time to appear before the
    // checks.
    Step(10);
    EXPECT_EQ(ads()->backTextures().size(), 2u);
    EXPECT_FALSE(ads()->backReady());
    EXPECT_FALSE(ads()->cleanupDone());
    ads()->ResetBackscreenBanners();  // not ready: nothing
    Step(5);
    EXPECT_EQ(server.CountOf("/back.json"), 1);
}

TEST_F(BackFeedTest, ResetLoadsTheHeldDocumentAgain) {
    ServeBack(Apps({"a", "b", "c"}));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    ads()->ResetBackscreenBanners();
    // The flag drops within the call itself, before any step. Otherwise the wait below could pass
    // on the old load.
    EXPECT_FALSE(ads()->backReady());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(Kept().size(), 3u);
    EXPECT_EQ(server.CountOf("/back.json"), 1);
}

TEST_F(BackFeedTest, BrokenEntriesEndTheLoader) {
    // The reply has status 200 and is well-formed JSON, so it is the entry that stops the back
    // loader and not the transfer. The main feed still becomes ready, as the two load
    // independently.
    server.Set("/back.json",
               LoopbackServer::Reply(200, "application/json",
                                     R"({"slots": [{"slotid": "a", "adurl": "x", "imgurl": "y"}]})"));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    Step(10);
    EXPECT_FALSE(ads()->backReady());
    EXPECT_TRUE(ads()->backAdURLs().empty());
}

}  // namespace
}  // namespace promotest
