/*
 * Checks which URLs reach the opener, where the data and prefs paths point, and which window sizes
 * are accepted. Application, Screen, PlayerPrefs and Trace keep static state that outlives a test,
 * so the tests put back what they change or leave a harmless value behind. UrlTest swaps the real
 * URL opener for a recording one, and EnvGuard does the same restoring job for environment
 * variables. Log recorders count the refusals, since a refused call must also leave a message.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::Application;
using engine::Screen;
using platformtest::LogRecorder;
using platformtest::TempDir;

namespace {

class UrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda holds this, so it must be replaced before the fixture is destroyed; TearDown
        // does that.
        Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // Back to a recorder that fails loudly, never to xdg-open, in case a later test forgets.
        Application::SetUrlOpener(
            [](const std::string& url) { ADD_FAILURE() << "unexpected OpenURL " << url; });
    }
    std::vector<std::string> opened;
    LogRecorder errors;
};

// Restores one environment variable at scope end.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied because a later setenv may change the storage getenv points to. An
        // unset variable leaves old_ empty, which differs from one set to "".
        if (const char* v = getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    void Set(const char* value) {
        if (value) setenv(name_, value, 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(UrlTest, AllowedUrlsGoToTheOpenerAndAreTraced) {
    std::vector<std::string> traced;
    // The sink refers to the local vector, so it is cleared below before traced goes out of scope.
    engine::Trace::SetSink([&](std::string_view event, const nlohmann::json& fields) {
        if (event == "url_opened") traced.push_back(fields.at("url").get<std::string>());
    });
    // The lists are compared whole, so upper case, quotes, spaces and shell characters must arrive
    // unchanged and in order.
    const std::vector<std::string> urls = {"https://example.com/privacy",
                                           "http://example.com/a?b=c&d='e'",
                                           "HTTPS://EXAMPLE.COM",
                                           "market://details?id=com.example.game",
                                           "itms-apps://apps.example.com/app/id1",
                                           "https://example.com/a b;$(reboot)"};
    for (const std::string& url : urls) EXPECT_TRUE(Application::OpenURL(url)) << url;
    engine::Trace::SetSink({});
    EXPECT_EQ(opened, urls);
    EXPECT_EQ(traced, urls);
    EXPECT_TRUE(errors.messages().empty());
}

TEST_F(UrlTest, OtherSchemesAndControlCharactersAreRefusedWithAnError) {
    // Near misses show that the scheme must start at the first character and needs two slashes
    // with something after them. The entry with \0 is given its length explicitly, since a plain
    // literal would end at the NUL and lose the very character under test.
    const std::vector<std::string> bad = {
        "",
        "example.com",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "ftp://example.com/x",
        "https:/example.com",
        "https://",
        "--help https://example.com",
        " https://example.com",
        "xhttps://example.com",
        "https://example.com/\nrm -rf",
        "https://example.com/\r",
        std::string("https://example.com/\0x", sizeof("https://example.com/\0x") - 1),
        "https://example.com/\x7f",
        "https://example.com/\t",
    };
    for (const std::string& url : bad) EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(errors.messages().size(), bad.size());
    for (const std::string& message : errors.messages())
        EXPECT_EQ(message.find_first_of("\n\r"), std::string::npos)
            << "a refused URL must not forge log lines";
}

TEST(ApplicationPaths, PrefsLiveOutsideThePersistentDataFolder) {
    TempDir dir;
    // The trailing slash is dropped, so joined paths hold a single separator.
    Application::SetDataDir(dir.path() + "/");
    EXPECT_EQ(Application::dataDir(), dir.path());
    EXPECT_EQ(Application::prefsPath(), dir.path() + "/prefs.sqlite");

    const std::string files = Application::persistentDataPath();
    EXPECT_EQ(files, dir.path() + "/files");
    EXPECT_TRUE(fs::is_directory(files)) << "created on first use";
    // For a sibling of the folder this gives "../prefs.sqlite"; a file inside it would give a path
    // without the leading "..".
    const std::string rel = fs::path(Application::prefsPath()).lexically_relative(files).string();
    EXPECT_EQ(rel.rfind("..", 0), 0u) << "prefs must not be inside " << files;

    // A cache sweep of the persistent folder leaves the player's progress alone.
    ASSERT_TRUE(engine::PlayerPrefs::Open(Application::prefsPath()));
    engine::PlayerPrefs::SetInt("LevelNo", 5);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    std::ofstream(files + "/cached.png") << "x";
    engine::PlayerPrefs::Close();
    fs::remove_all(files);
    EXPECT_EQ(Application::persistentDataPath(), files);
    EXPECT_TRUE(fs::is_directory(files)) << "created again after a sweep";
    ASSERT_TRUE(engine::PlayerPrefs::Open(Application::prefsPath()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelNo"), 5);
    engine::PlayerPrefs::Close();
    // An empty string drops the override, and the folder comes from the environment again.
    Application::SetDataDir("");
}

TEST(ApplicationPaths, DefaultDataDirFollowsXdgThenHome) {
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    Application::SetDataDir("");
    // A null pointer unsets the variable while "" sets it to nothing. Both fall back to HOME, as
    // does a relative XDG path.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/citydrive"},
        {nullptr, "/home/p", "/home/p/.local/share/citydrive"},
        {"", "/home/p", "/home/p/.local/share/citydrive"},
        {"relative/dir", "/home/p", "/home/p/.local/share/citydrive"},
    };
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        // SetDataDir ran once before the loop, so this also shows that the environment is looked
        // up again on each call.
        EXPECT_EQ(Application::dataDir(), c.expected) << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(ScreenTest, HeadlessDefaultsAndWindowSizes) {
    // These defaults hold only while no earlier test has left another size behind, which is why
    // the last line sets them again.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::dpi(), 96.0f);

    Screen::SetSize(1920, 1080, 144.0f);
    LogRecorder warnings(engine::LogType::Warning);
    Screen::SetSize(0, 0, 144.0f);  // minimised window
    Screen::SetSize(800, 600, 0.0f);
    // A refused call changes nothing at all: 800 x 600 with a dpi of 0 leaves the width at 1920 as
    // well as the dpi at 144.
    EXPECT_EQ(warnings.messages().size(), 2u);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::dpi(), 144.0f);
    const engine::ScreenRect safe = Screen::safeArea();
    EXPECT_EQ(safe.width, 1920.0f);
    EXPECT_EQ(safe.height, 1080.0f);
    Screen::SetSize(1280, 720, 96.0f);
}

}  // namespace
