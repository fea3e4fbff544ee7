// Where each picture comes from (memory, cache file, network), what the cache holds, and the
// 30-day sweep of the persistent data folder.
#include <filesystem>

#include "engine/math/Random.h"
#include "engine/platform/File.h"
#include "tests/game/promo/PromoTestSupport.h"

namespace promotest {
namespace {

namespace fs = std::filesystem;
using engine::DateTime;
using engine::File;

class ImageCacheTest : public PromoFixture {
protected:
    void SetUp() override {
        PromoFixture::SetUp();
        ServeMain({E("1a")});
        ServeBack({B("b1"), B("b2"), B("b3")});
    }
    int ImageRequests() {
        int n = 0;
        for (const auto& p : server.requests()) n += p.starts_with("/img/");
        return n;
    }
    std::vector<std::string> CacheFiles() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(CacheDir()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ImageCacheTest, NetworkThenFileThenMemory) {
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(ImageRequests(), 4);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"1a_1.png", "b1_1.png", "b2_1.png", "b3_1.png"}));
    const std::string file = CacheDir() + "/1a_1.png";
    const auto bytes = File::ReadAllBytes(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), Png(20, 235, 7));  // exactly as served

    // A new scene's manager reads the files and refreshes their time.
    const DateTime old{2026, 1, 1, 0, 0, 0};
    ASSERT_TRUE(File::SetLastWriteTime(file, old));
    server.ClearLog();
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(ImageRequests(), 0);
    EXPECT_GT(File::GetLastWriteTime(file).value(), old);

    // A reset of the same manager takes the picture from memory: no file time is touched.
    ASSERT_TRUE(File::SetLastWriteTime(file, old));
    ads()->ResetMainBanners();
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(File::GetLastWriteTime(file).value(), old);
    EXPECT_EQ(ImageRequests(), 0);
}

TEST_F(ImageCacheTest, ACorruptCacheFileIsReplacedByOneDownload) {
    const std::string file = CacheDir() + "/1a_1.png";
    ASSERT_TRUE(File::WriteAllBytes(file, {'n', 'o', 't', ' ', 'p', 'n', 'g'}));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    EXPECT_EQ(server.CountOf("/img/1a.png"), 1);
    const auto bytes = File::ReadAllBytes(file);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()).substr(1, 3), "PNG");
    EXPECT_EQ(ads()->GetAdTexture(1, false)->width(), 1);
}

TEST_F(ImageCacheTest, FailedOrUndecodableDownloadsAreShownAsStandInsAndNeverCached) {
    server.Set("/img/1a.png", LoopbackServer::Reply(200, "text/html", "<html>a page, not a picture</html>"));
    ServeBack({B("b1"), B("b2"), Entry{"3a", Store("b3"), server.Url("/img/none.png?1")}});
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(ads()->GetAdTexture(1, false)->width(), 2);  // the grey stand-in picture
    EXPECT_FALSE(File::Exists(CacheDir() + "/1a_1.png"));
    EXPECT_FALSE(File::Exists(CacheDir() + "/none_1.png"));
    for (const auto& t : ads()->backTextures()) EXPECT_NE(t, nullptr);
}

TEST_F(ImageCacheTest, NewVersionGetsANewFileAndSameVersionComesFromMemoryInTheOtherFeed) {
    const std::string shared = Image("shared", 4);
    ServeMain({Entry{"1a", Store("m"), shared}});
    // The back feed answers late, so the main feed's loader holds the picture before the back
    // feed's asks for it (two loaders asking at once would both fetch it).
    ServeBack({Entry{"1a", Store("b1"), shared}, B("b2"), B("b3")}, 500);
    engine::Random::InitState(1);
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_EQ(server.CountOf("/img/shared.png"), 1);  // the second feed took it from memory
    ServeMain({Entry{"1a", Store("m"), Image("shared", 5)}});
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    EXPECT_TRUE(File::Exists(CacheDir() + "/shared_4.png"));
    EXPECT_TRUE(File::Exists(CacheDir() + "/shared_5.png"));
    EXPECT_EQ(server.CountOf("/img/shared.png"), 2);  // only the new version came from the network
    const int held = ads()->imageVersions().at(server.Url("/img/shared.png"));
    EXPECT_TRUE(held == 4 || held == 5) << held;  // whichever feed finished last
}

TEST_F(ImageCacheTest, HostileImageNamesNeverWriteOutsideTheCacheFolder) {
    const std::string longName(5000, 'n');
    const std::vector<std::string> hostile = {server.Url("/../../x.png?1"),
                                              server.Url("/..%2f..%2fx.png?1"),
                                              server.Url("/a") + std::string("\0b.png", 6) + "?1",
                                              server.Url("/" + longName + ".png?1"),
                                              "../../x.png?1",
                                              "file:///etc/passwd"};
    std::vector<Entry> main;
    for (std::size_t i = 0; i < hostile.size(); ++i)
        main.push_back(
            Entry{std::to_string(hostile.size() - i) + "a", Store("h" + std::to_string(i)), hostile[i]});
    ServeMain(main);
    const auto before = fs::path(dataDir);
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(BothReady());
    // Only the back feed's pictures (and perhaps x_1.png, the plain last segment) were written,
    // all directly in the cache folder; nothing else in the data folder but the preferences.
    for (const auto& e : fs::recursive_directory_iterator(dataDir)) {
        const fs::path p = e.path();
        if (p.parent_path() == fs::path(dataDir)) {
            EXPECT_TRUE(p.filename() == "files" || p.filename().string().starts_with("prefs.sqlite")) << p;
        } else {
            EXPECT_EQ(p.parent_path(), fs::path(CacheDir())) << p;
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(dataDir).parent_path() / "x.png"));
    EXPECT_FALSE(fs::exists(fs::path(dataDir) / "x.png"));
}

TEST_F(ImageCacheTest, SweepDeletesFilesOf30DaysOrMoreDirectlyInTheFolder) {
    const DateTime now{2027, 1, 2, 12, 0, 0};
    engine::DateTime::SetNow(now);
    const std::string dir = CacheDir();
    struct Case {
        const char* name;
        std::int64_t ageSeconds;
        bool kept;
    };
    const Case cases[] = {
        {"exactly30.png", 2592000, false},
        {"older.bin", 2592000 * 2, false},
        {"younger.png", 2592000 - 1, true},
        {"future.png", -3600, true},
        {"fresh", 10, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(File::WriteAllBytes(dir + "/" + c.name, {1}));
        ASSERT_TRUE(File::SetLastWriteTime(dir + "/" + c.name, now.AddSeconds(-c.ageSeconds)));
    }
    fs::create_directory(dir + "/sub");
    ASSERT_TRUE(File::WriteAllBytes(dir + "/sub/old.png", {1}));
    ASSERT_TRUE(File::SetLastWriteTime(dir + "/sub/old.png", now.AddSeconds(-2592000 * 3)));
    engine::PlayerPrefs::Save();
    ASSERT_TRUE(File::SetLastWriteTime(engine::Application::prefsPath(), now.AddSeconds(-2592000 * 3)));

    ASSERT_TRUE(LoadAds());
    engine::DateTime::SetNow(now);
    ASSERT_TRUE(StepUntil([&] {
        engine::DateTime::SetNow(now);  // the clock stays on `now` while the feeds come in
        return ads()->fronadReady() && ads()->backReady();
    }));
    EXPECT_TRUE(ads()->cleanupDone());
    for (const Case& c : cases) EXPECT_EQ(File::Exists(dir + "/" + c.name), c.kept) << c.name;
    EXPECT_TRUE(File::Exists(dir + "/sub/old.png"));
    EXPECT_TRUE(File::Exists(engine::Application::prefsPath()));
}

TEST_F(ImageCacheTest, NoSweepWhenAFeedFailed) {
    const std::string old = CacheDir() + "/old.png";
    ASSERT_TRUE(File::WriteAllBytes(old, {1}));
    ASSERT_TRUE(File::SetLastWriteTime(old, DateTime{2000, 1, 1}));
    server.Set("/back.json", LoopbackServer::Reply(500, "text/plain", "down"));
    ASSERT_TRUE(LoadAds());
    ASSERT_TRUE(MainReady());
    Step(10);
    EXPECT_FALSE(ads()->cleanupDone());
    EXPECT_TRUE(File::Exists(old));
}

}  // namespace
}  // namespace promotest
