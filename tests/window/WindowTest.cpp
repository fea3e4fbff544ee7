// The game in a real window: citydrive (and the probe, citydrive plus KeyMover) run under
// xvfb-run with Mesa's software GL, write screenshots, and the pictures are checked. Skipped when
// xvfb-run is not installed (scripts/install-deps installs it).
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"

namespace {

using testsupport::Spawn;

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the top

    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    }
};

bool Load(const fs::path& path, Picture& out) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
}

bool IsRed(const unsigned char* p) { return p[0] > 120 && p[1] < 60 && p[2] < 60; }
bool IsGreen(const unsigned char* p) { return p[1] > 120 && p[0] < 60 && p[2] < 60; }
bool IsBlue(const unsigned char* p) { return p[2] > 90 && p[0] < 50 && p[1] < 50; }

// Mean x of the pixels that pass `test`, or -1 when none do.
template <class Test>
double MeanX(const Picture& pic, Test test, int* count = nullptr) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (test(pic.at(x, y))) {
                sum += x;
                ++n;
            }
    if (count) *count = n;
    return n ? sum / n : -1;
}

template <class Test>
int CountIn(const Picture& pic, int x0, int y0, int x1, int y1, Test test) {
    // Clipped to the picture: an empty one (a failed run, already reported) counts nothing.
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, pic.width), y1 = std::min(y1, pic.height);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(pic.at(x, y)) ? 1 : 0;
    return n;
}

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, colon - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = colon + 1;
    }
    return false;
}

// Colours of the front-end screens.
bool CaptionGreen(const unsigned char* p) { return p[1] > 90 && p[0] < 100 && p[2] < 90 && p[1] > p[0] + 30; }
bool CaptionRed(const unsigned char* p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }
bool White(const unsigned char* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
bool Light(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool ButtonGreen(const unsigned char* p) {
    return std::abs(p[0] - 38) < 20 && std::abs(p[1] - 115) < 25 && std::abs(p[2] - 51) < 20;
}
bool ButtonGrey(const unsigned char* p) {
    return p[0] > 35 && p[0] < 90 && std::abs(p[0] - p[1]) < 10 && std::abs(p[1] - p[2]) < 10;
}

class WindowTest : public testsupport::TempDirTest {
protected:
    WindowTest() : TempDirTest("window") {}

    // `exe` under xvfb-run on a 1280 x 720 screen, with the test assets and its own data folder.
    int RunInWindow(const std::string& exe, std::vector<std::string> flags,
                    const std::string& assets = WINDOW_TEST_ASSETS) {
        if (!OnPath("xvfb-run")) {
            skipped = true;
            return -1;
        }
        std::vector<std::string> args{
            "xvfb-run", "-a",   "-s",         "-screen 0 1280x720x24", exe, "--window",
            "--assets", assets, "--data-dir", (dir / "data").string()};
        args.insert(args.end(), flags.begin(), flags.end());
        return Spawn(args, environ);
    }

    // `exe` with `flags` in a window, its screenshot written to `name` in the test's folder: the
    // picture, or an empty one when skipped (a failed run or an unreadable PNG fails the test).
    Picture Screenshot(const std::string& exe, std::vector<std::string> flags, const std::string& name,
                       const std::string& assets = WINDOW_TEST_ASSETS) {
        flags.insert(flags.end(), {"--screenshot", (dir / name).string()});
        Picture pic;
        const int code = RunInWindow(exe, flags, assets);
        if (skipped) return pic;
        EXPECT_EQ(code, 0) << exe << " for " << name;
        EXPECT_TRUE(Load(dir / name, pic)) << "no readable PNG at " << (dir / name);
        return pic;
    }
    /// The same with the game's own assets.
    Picture GameScreenshot(std::vector<std::string> flags, const std::string& name) {
        return Screenshot(CITYDRIVE_EXE, std::move(flags), name,
                          std::string(CITYDRIVE_SOURCE_DIR) + "/assets");
    }

    Picture Shot(const std::string& exe, const std::string& scene, const std::string& name,
                 std::vector<std::string> extra = {}) {
        std::vector<std::string> flags{"--scene", scene, "--frames", "20"};
        flags.insert(flags.end(), extra.begin(), extra.end());
        return Screenshot(exe, flags, name);
    }

    // The game's own assets from their first scene (or `scene`) on 2020-03-10, 20 frames of
    // 0.05 s, with --click entries; the screenshot, or an empty picture when skipped.
    Picture GameShot(const std::string& name, const std::vector<std::string>& clicks,
                     const std::string& scene = {}) {
        std::vector<std::string> flags{"--frame-dt", "0.05",  "--frames",
                                       "20",         "--now", "2020-03-10T12:00:00"};
        if (!scene.empty()) flags.insert(flags.end(), {"--scene", scene});
        for (const auto& c : clicks) flags.insert(flags.end(), {"--click", c});
        return GameScreenshot(flags, name);
    }

    bool skipped = false;
};

#define SKIP_WITHOUT_XVFB() \
    if (skipped) GTEST_SKIP() << "xvfb-run is not installed"

TEST_F(WindowTest, ScreenshotIsTheWindowShowingTheScene) {
    const std::string report = (dir / "report.json").string();
    const Picture pic = Shot(CITYDRIVE_EXE, "WindowTest", "scene.png", {"--report", report});
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);

    // Sky, ground and objects: far from one flat colour.
    const unsigned char* first = pic.at(0, 0);
    int differing = 0;
    for (std::size_t i = 0; i < pic.rgb.size(); i += 3)
        differing +=
            (pic.rgb[i] != first[0] || pic.rgb[i + 1] != first[1] || pic.rgb[i + 2] != first[2]) ? 1 : 0;
    EXPECT_GT(differing, pic.width * pic.height / 2);

    // The red box stands in front of the camera: the middle of the picture is red.
    EXPECT_GT(CountIn(pic, 600, 320, 680, 400, IsRed), 80 * 80 * 9 / 10);
    // Culling: the quad facing the camera (green, right) shows, the one facing away (blue, left)
    // does not.
    int green = 0, blue = 0;
    EXPECT_GT(MeanX(pic, IsGreen, &green), 640);
    EXPECT_GT(green, 1000);
    MeanX(pic, IsBlue, &blue);
    EXPECT_EQ(blue, 0);

    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["frames"], 20);
    ASSERT_TRUE(j.contains("window"));
    EXPECT_EQ(j["window"]["width"], 1280);
    EXPECT_EQ(j["window"]["height"], 720);
    EXPECT_GT(j["window"]["frameMs"]["median"].get<double>(), 0.0);
}

TEST_F(WindowTest, ScriptedKeyPressMovesTheObject) {
    const Picture still = Shot(WINDOW_PROBE_EXE, "KeyMoverTest", "still.png");
    SKIP_WITHOUT_XVFB();
    // Held from frame 1 to the end, then only from frame 1 to 10: the box moves 0.1 m a frame.
    const Picture held = Shot(WINDOW_PROBE_EXE, "KeyMoverTest", "held.png", {"--script-keys", "1:right"});
    const Picture tapped =
        Shot(WINDOW_PROBE_EXE, "KeyMoverTest", "tapped.png", {"--script-keys", "1:right,10:-right"});
    const double x0 = MeanX(still, IsRed), xHeld = MeanX(held, IsRed), xTapped = MeanX(tapped, IsRed);
    ASSERT_GT(x0, 0);
    EXPECT_NEAR(x0, 640, 20) << "the box starts in the middle";
    EXPECT_GT(xHeld - x0, 150) << "holding right moves the box right";
    EXPECT_GT(xTapped - x0, 40);
    EXPECT_LT(xTapped, xHeld - 40) << "the release stops it";
}

// Debug lines (the skid marks and gizmos draw them) show in the window, hidden where something
// stands in front of them: a green line across the view, a red box before its right end.
TEST_F(WindowTest, DebugLinesShowAndAreHiddenBehindObjects) {
    const Picture pic = Shot(WINDOW_PROBE_EXE, "LineTest", "line.png");
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(pic.width, 1280);
    const auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 80 && p[2] < 80; };
    const auto red = [](const unsigned char* p) { return p[0] > 150 && p[1] < 80 && p[2] < 80; };
    const double boxX = MeanX(pic, red);
    ASSERT_GT(boxX, 700) << "the box stands right of the middle";
    EXPECT_GT(CountIn(pic, 300, 340, 620, 380, green), 150) << "the line, left of the box";
    EXPECT_EQ(CountIn(pic, static_cast<int>(boxX) - 20, 340, static_cast<int>(boxX) + 20, 380, green), 0)
        << "hidden behind the box";
}

TEST_F(WindowTest, WidgetsDrawOverTheView) {
    const Picture pic = Shot(CITYDRIVE_EXE, "WindowUiTest", "ui.png");
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(pic.width, 1280);
    auto near = [](const unsigned char* p, int r, int g, int b) {
        return std::abs(p[0] - r) < 25 && std::abs(p[1] - g) < 25 && std::abs(p[2] - b) < 25;
    };
    // Top-left is y = 0 in the picture. The panel (0.2, 0.4, 0.8) at 80 % over the dark clear.
    EXPECT_TRUE(near(pic.at(300, 400), 46, 87, 168)) << "panel";
    // Its title is light text on the panel: light pixels in the title band, none below it.
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    EXPECT_GT(CountIn(pic, 40, 25, 600, 80, light), 200) << "title text";
    EXPECT_EQ(CountIn(pic, 40, 300, 600, 560, light), 0);
    // The gauge fills 60 % clockwise from straight down: its lower-left quarter is green, the
    // lower-right one (the last 25 % of the sweep) is not.
    auto gauge = [](const unsigned char* p) { return p[1] > 150 && p[0] < 80; };
    EXPECT_GT(CountIn(pic, 850, 370, 950, 470, gauge), 100 * 100 * 9 / 10);
    EXPECT_EQ(CountIn(pic, 970, 370, 1070, 470, gauge), 0);
    // The bar fills 30 % from its left end.
    auto orange = [](const unsigned char* p) { return p[0] > 180 && p[1] < 120 && p[2] < 60; };
    EXPECT_GT(CountIn(pic, 710, 640, 840, 655, orange), 0);
    EXPECT_EQ(CountIn(pic, 870, 630, 1200, 660, orange), 0);
}

// The ads test scene from the game's own assets, each ad kind opened by a click on its button
// (the probe's ClickAtFrame) at a fixed frame time: a banner is a strip at its position and size,
// an interstitial and a video are full-screen panels with a title, a countdown and a close button.
TEST_F(WindowTest, EachAdKindShowsOnScreen) {
    // The scene as the build list has it, plus the click, in an asset folder of the test's own.
    std::ifstream in(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/scenes/AdsTest.json");
    const nlohmann::json base = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(base.is_object());
    auto shot = [&](const std::string& button, int frame) {
        const fs::path assets =
            dir / ("assets-" + std::to_string(frame) + "-" + button.substr(button.find('/') + 1));
        fs::create_directories(assets / "scenes");
        nlohmann::json scene = base;
        scene["objects"].push_back(
            {{"name", "Clicker"},
             {"components", {{{"type", "ClickAtFrame"}, {"fields", {{"frame", frame}, {"path", button}}}}}}});
        std::ofstream(assets / "scenes" / "AdsTest.json") << scene.dump();
        std::ofstream(assets / "scenes" / "build.json") << R"(["AdsTest"])";
        const fs::path png = assets / "shot.png";
        Picture pic;
        const int code = RunInWindow(
            WINDOW_PROBE_EXE,
            {"--scene", "AdsTest", "--frame-dt", "0.05", "--frames", "40", "--screenshot", png.string()},
            assets.string());
        if (skipped) return pic;
        EXPECT_EQ(code, 0) << button;
        EXPECT_TRUE(Load(png, pic)) << button;
        return pic;
    };
    auto yellow = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[1] < 220 && p[2] < 80; };
    auto dark = [](const unsigned char* p) { return p[0] < 40 && p[1] < 40 && p[2] < 50; };
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };

    const Picture banner = shot("Canvas/Load Banner", 3);
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(banner.width, 1280);
    // 320 x 50 at the bottom centre (picture rows count from the top).
    EXPECT_GT(CountIn(banner, 490, 675, 790, 718, yellow), 300 * 40 * 8 / 10) << "the strip";
    EXPECT_EQ(CountIn(banner, 0, 600, 460, 720, yellow), 0) << "nothing beside it";
    EXPECT_LT(CountIn(banner, 0, 0, 1280, 600, dark), 1280 * 600 / 20) << "no full-screen ad";

    const struct {
        const char* button;
        int frame;
    } panels[] = {{"Canvas/Interstitial", 20}, {"Canvas/Skippable Video", 5}, {"Canvas/Rewarded Video", 5}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.button);
        const Picture pic = shot(p.button, p.frame);
        ASSERT_EQ(pic.width, 1280);
        // The panel covers the scene and its buttons.
        EXPECT_GT(CountIn(pic, 0, 200, 1280, 700, dark), 1280 * 500 * 8 / 10) << "full-screen panel";
        EXPECT_GT(CountIn(pic, 1070, 40, 1240, 100, light), 170 * 60 / 2) << "close button, top right";
        EXPECT_GT(CountIn(pic, 200, 60, 1000, 200, light), 200) << "title";
        auto countdown = [](const unsigned char* c) { return c[0] > 200 && c[1] > 150 && c[2] < 80; };
        EXPECT_GT(CountIn(pic, 400, 320, 880, 400, countdown), 50) << "countdown";
    }
}

// No xvfb here: the display variables are removed, so the game must fall back on its own.
// The game itself: level 1 of "GamePlay" from the game's own assets, at a fixed frame time so that
// the countdown (7.5 s) is over by frame 150. The arrow key pressed at frame 160 drives the car,
// and the chase camera's view differs from a run where nobody touches the keys.
TEST_F(WindowTest, GamePlayCarShowsAndDrivesOnTheArrowKey) {
    auto shot = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> flags{"--scene",    "GamePlay", "--level",  "1",
                                       "--frame-dt", "0.05",     "--frames", "260"};
        flags.insert(flags.end(), extra.begin(), extra.end());
        return GameScreenshot(flags, name);
    };
    Picture still = shot("still.png", {});
    SKIP_WITHOUT_XVFB();
    Picture driven = shot("driven.png", {"--script-keys", "160:up"});
    ASSERT_EQ(still.width, 1280);
    ASSERT_EQ(still.height, 720);
    ASSERT_EQ(driven.width, still.width);
    ASSERT_EQ(driven.height, still.height);
    // The car (a red body) stands in the middle of the view, below the horizon.
    EXPECT_GT(CountIn(still, 440, 300, 840, 620, IsRed), 500);
    int differing = 0;
    for (int y = 0; y < still.height; y += 2)
        for (int x = 0; x < still.width; x += 2) {
            const unsigned char* a = still.at(x, y);
            const unsigned char* b = driven.at(x, y);
            differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60 ? 1 : 0;
        }
    EXPECT_GT(differing, still.width * still.height / 4 / 20) << "the view should move with the driven car";
}

// The test ground from the game's own assets: the up arrow held from the first frame drives the
// car off, the chase camera keeps it in the middle of the view, and the report says how far it
// went.
TEST_F(WindowTest, TestDriveCarDrivesOnTheArrowKeyWithTheCameraBehind) {
    const std::string report = (dir / "report.json").string();
    const std::vector<std::string> flags{
        "--scene",  "TestDrive",     "--frame-dt", "0.02",         "--frames",
        "150",      "--script-keys", "1:up",       "--screenshot", (dir / "drive.png").string(),
        "--report", report};
    const int code = RunInWindow(CITYDRIVE_EXE, flags, std::string(CITYDRIVE_SOURCE_DIR) + "/assets");
    SKIP_WITHOUT_XVFB();
    EXPECT_EQ(code, 0);
    Picture pic;
    ASSERT_TRUE(Load(dir / "drive.png", pic));
    EXPECT_GT(CountIn(pic, 440, 300, 840, 620, IsRed), 500) << "the red car in the middle of the view";
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    ASSERT_TRUE(j["player"].is_object());
    EXPECT_GT(j["player"]["position"][2].get<double>(), 8.0);
    EXPECT_GT(j["player"]["speed"].get<double>(), 4.0);
    EXPECT_EQ(j["player"]["cameraMode"], "SmoothFollow");
}

// The flying car's field: the touch-button layout drawn over the view, then, after "Fly / Drive"
// is clicked and the car passes take-off speed, the flight pad in place of the car's buttons and
// the car in the air.
TEST_F(WindowTest, FlyTestDrawsEachModesControlsAndTheCarTakesOff) {
    const auto purple = [](const unsigned char* p) { return p[0] > 100 && p[2] > 100 && p[1] < 90; };
    const auto brakeRed = [](const unsigned char* p) {
        return p[0] > 80 && p[0] > p[1] + 40 && p[0] > p[2] + 40;
    };
    const std::string report = (dir / "fly.json").string();
    const Picture car =
        GameScreenshot({"--scene", "FlyTest", "--frame-dt", "0.02", "--frames", "30"}, "car.png");
    SKIP_WITHOUT_XVFB();
    ASSERT_GT(car.width, 0);
    EXPECT_GT(CountIn(car, 1100, 20, 1260, 70, purple), 4000) << "the fly button";
    EXPECT_GT(CountIn(car, 1020, 600, 1120, 700, brakeRed), 4000) << "the brake button";

    const Picture flight = GameScreenshot(
        {"--scene", "FlyTest", "--frame-dt", "0.02", "--frames", "520", "--script-keys",
         "2:up,400:-up,400:down,470:-down", "--click", "100:Controls/FlyButton", "--report", report},
        "flight.png");
    ASSERT_GT(flight.width, 0);
    EXPECT_GT(CountIn(flight, 1100, 20, 1260, 70, purple), 4000);
    EXPECT_LT(CountIn(flight, 1020, 600, 1120, 700, brakeRed), 50)
        << "the car's buttons are hidden in flight";
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object() && j["player"].is_object());
    EXPECT_GT(j["player"]["position"][1].get<double>(), 5.0) << "airborne";
}

// TestDrive's blue sample car stands to the left of the view; T (the axis "Vert") held from the
// first frame drives it away up its lane of boost pads, and the report shows the red car stayed.
TEST_F(WindowTest, TestDriveSampleCarDrivesAwayOnTheTKey) {
    auto isPaint = [](const unsigned char* p) { return p[2] > 120 && p[0] < 80 && p[2] > p[1] + 50; };
    auto shot = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> flags{"--scene", "TestDrive", "--frame-dt", "0.02", "--frames", "200"};
        flags.insert(flags.end(), extra.begin(), extra.end());
        return GameScreenshot(flags, name);
    };
    const std::string report = (dir / "report.json").string();
    Picture still = shot("sample-still.png", {});
    SKIP_WITHOUT_XVFB();
    Picture driven = shot("sample-driven.png", {"--script-keys", "1:t", "--report", report});
    // Below the horizon on the left, where the sample car is parked.
    const int parked = CountIn(still, 0, 290, 320, 400, isPaint);
    EXPECT_GT(parked, 1000);
    EXPECT_LT(CountIn(driven, 0, 290, 320, 400, isPaint), parked / 10) << "the sample car should have left";
    std::ifstream in(report);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_LT(j["player"]["speed"].get<double>(), 0.5);
}

// The flying car's field in the stored tilt and steering-wheel schemes: tilt puts the brake
// button where the left button was; the wheel scheme draws the wheel with its own boost button
// beside it, in place of the arrows and the plain boost button.
TEST_F(WindowTest, FlyTestDrawsTheTiltAndWheelLayouts) {
    const auto brakeRed = [](const unsigned char* p) {
        return p[0] > 80 && p[0] > p[1] + 40 && p[0] > p[2] + 40 && p[1] < 60;
    };
    const auto boostOrange = [](const unsigned char* p) {
        return p[0] > 90 && p[1] > 50 && p[1] < 110 && p[2] < 60 && p[0] > p[1] + 25;
    };
    const auto scheme = [&](const std::string& value, const std::string& name) {
        return GameScreenshot(
            {"--scene", "FlyTest", "--frame-dt", "0.02", "--frames", "10", "--set", "Controlvalue=" + value},
            name);
    };
    const Picture tilt = scheme("1", "tilt.png");
    SKIP_WITHOUT_XVFB();
    ASSERT_GT(tilt.width, 0);
    EXPECT_GT(CountIn(tilt, 20, 600, 120, 700, brakeRed), 4000) << "the brake in the left button's place";
    EXPECT_LT(CountIn(tilt, 1020, 600, 1120, 700, brakeRed), 50) << "and not at home";

    const Picture wheel = scheme("2", "wheel.png");
    ASSERT_GT(wheel.width, 0);
    EXPECT_GT(CountIn(wheel, 240, 640, 330, 700, boostOrange), 2500) << "the wheel layout's boost button";
    EXPECT_LT(CountIn(wheel, 1140, 490, 1240, 550, boostOrange), 50) << "the plain boost button hidden";
    EXPECT_GT(CountIn(wheel, 1020, 600, 1120, 700, brakeRed), 4000) << "the brake at home";
}

// "SkidTest", seen from above: the blue sample car (left) and the green simple car (right) drive
// up the view. Braked hard (G) the blue car's tyres smoke; steered hard (right arrow) the green
// car slides and leaves puffs at its rear wheels. Driven straight, neither shows.
TEST_F(WindowTest, TyreSmokeAndSkidPuffsShowWhereTheCarsSlide) {
    const auto smoke = [](const unsigned char* p) {
        return p[0] > 120 && p[1] > 120 && p[2] > 120 && std::abs(p[0] - p[1]) < 15 &&
               std::abs(p[1] - p[2]) < 15;
    };
    auto shot = [&](const std::string& name, const std::string& keys) {
        return Screenshot(
            CITYDRIVE_EXE,
            {"--scene", "SkidTest", "--frame-dt", "0.02", "--frames", "115", "--script-keys", keys}, name);
    };
    const Picture straight = shot("straight.png", "1:t,1:up");
    SKIP_WITHOUT_XVFB();
    const Picture sliding = shot("sliding.png", "1:t,1:up,100:-t,100:g,100:right");
    EXPECT_LT(CountIn(straight, 0, 0, 640, 720, smoke), 20);
    EXPECT_LT(CountIn(straight, 640, 0, 1280, 720, smoke), 20);
    EXPECT_GT(CountIn(sliding, 0, 0, 640, 720, smoke), 400) << "tyre smoke at the blue car's wheels";
    EXPECT_GT(CountIn(sliding, 640, 0, 1280, 720, smoke), 40) << "skid puffs behind the green car";
}

TEST(WindowFallback, WithoutADisplayTheRunIsHeadlessAndAScreenshotIsRefused) {
    const fs::path data = fs::temp_directory_path() / ("citydrive-fallback-" + std::to_string(::getpid()));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (!v.starts_with("DISPLAY=") && !v.starts_with("WAYLAND_DISPLAY=")) env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::vector<std::string> base{CITYDRIVE_EXE, "--window",   "--assets", WINDOW_TEST_ASSETS,
                                        "--scene",     "WindowTest", "--frames", "3",
                                        "--data-dir",  data.string()};
    EXPECT_EQ(Spawn(base, envp.data()), 0);
    std::vector<std::string> shot = base;
    shot.insert(shot.end(), {"--screenshot", (data / "x.png").string()});
    EXPECT_EQ(Spawn(shot, envp.data()), 1);
    EXPECT_FALSE(fs::exists(data / "x.png"));
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace

// The camera buttons of "GamePlay", drawn by the immediate-mode GUI over the view: three grey
// buttons with light captions, their left edges 200 pixels apart, the view showing between them.
TEST_F(WindowTest, GamePlayDrawsTheThreeCameraButtons) {
    const std::vector<std::string> flags{
        "--scene",  "GamePlay", "--level",      "1",
        "--frames", "20",       "--screenshot", (dir / "buttons.png").string()};
    const int code = RunInWindow(CITYDRIVE_EXE, flags, std::string(CITYDRIVE_SOURCE_DIR) + "/assets");
    SKIP_WITHOUT_XVFB();
    EXPECT_EQ(code, 0);
    Picture pic;
    ASSERT_TRUE(Load(dir / "buttons.png", pic));
    ASSERT_EQ(pic.width, 1280);
    auto grey = [](const unsigned char* p) {
        return p[0] > 60 && p[0] < 140 && std::abs(p[0] - p[1]) < 15 && std::abs(p[1] - p[2]) < 25;
    };
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    // Each button: 0.14 x 1280 by 0.06 x 720 pixels at (0.02 x 1280 + 200 i, 0.1 x 720).
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int x = 26 + 200 * i, y = 72, w = 179, h = 43;
        EXPECT_GT(CountIn(pic, x + 4, y + 4, x + 24, y + 14, grey), 150) << "the button's fill";
        EXPECT_GT(CountIn(pic, x + 30, y + 8, x + w - 30, y + h - 8, light), 30) << "its caption";
        EXPECT_EQ(CountIn(pic, x + w + 6, y + 10, x + 196, y + h - 10, grey), 0)
            << "the view between the buttons";
    }
}

// The first scene of a fresh install: the age gate's three drop-downs, the captions green once
// chosen and red before, the year's list open over the panel and no select button until all
// three are chosen; once they are, the button shows.
TEST_F(WindowTest, TheAgeGateShowsItsDropDownsAndTheSelectButtonOnceAllAreChosen) {
    const Picture open = GameShot("gate.png", {"3:Canvas/AgePanel/Month/Item 3",
                                               "4:Canvas/AgePanel/Day/Item 10", "10:Canvas/AgePanel/Year"});
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(open.width, 1280);
    // The boxes at 0.3, 0.5, 0.7 of the width, 220 x 50, their tops 198 pixels from the top.
    EXPECT_GT(CountIn(open, 274, 198, 494, 248, CaptionGreen), 20) << "Mar";
    EXPECT_GT(CountIn(open, 530, 198, 750, 248, CaptionGreen), 20) << "10";
    EXPECT_GT(CountIn(open, 786, 198, 1006, 248, CaptionRed), 20) << "Select";
    EXPECT_EQ(CountIn(open, 786, 198, 1006, 248, CaptionGreen), 0);
    EXPECT_GT(CountIn(open, 790, 330, 1000, 650, White), 200 * 300 * 7 / 10) << "the open year list";
    EXPECT_EQ(CountIn(open, 540, 610, 740, 655, ButtonGreen), 0) << "no select button yet";

    const Picture chosen =
        GameShot("chosen.png", {"3:Canvas/AgePanel/Month/Item 3", "4:Canvas/AgePanel/Day/Item 10",
                                "5:Canvas/AgePanel/Year/Item 51"});
    ASSERT_EQ(chosen.width, 1280);
    EXPECT_GT(CountIn(chosen, 786, 198, 1006, 248, CaptionGreen), 20) << "2000";
    EXPECT_GT(CountIn(chosen, 540, 610, 740, 655, ButtonGreen), 200 * 45 * 8 / 10) << "the select button";
    EXPECT_GT(CountIn(chosen, 600, 615, 680, 650, Light), 10) << "its caption";
}

// The main menu: the title, the green play button and the grey ones below it; the level button
// opens the level selection panel over it, level 1 open (green), level 2 locked (grey).
TEST_F(WindowTest, TheMainMenuShowsItsButtonsAndOpensTheLevelSelection) {
    const Picture menu = GameShot("menu.png", {}, "MainMenu");
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(menu.width, 1280);
    EXPECT_GT(CountIn(menu, 500, 70, 780, 130, Light), 300) << "the title";
    EXPECT_GT(CountIn(menu, 515, 247, 765, 301, ButtonGreen), 250 * 54 * 8 / 10) << "Play";
    for (const int top : {332, 411, 490}) {
        SCOPED_TRACE(top);
        EXPECT_GT(CountIn(menu, 515, top + 4, 560, top + 50, ButtonGrey), 45 * 46 * 8 / 10);
        EXPECT_GT(CountIn(menu, 560, top + 10, 720, top + 46, Light), 10) << "a caption";
    }

    const Picture levels = GameShot("levels.png", {"3:Canvas/Levels"}, "MainMenu");
    ASSERT_EQ(levels.width, 1280);
    EXPECT_GT(CountIn(levels, 170, 168, 280, 190, ButtonGreen), 110 * 22 * 8 / 10) << "level 1 open";
    EXPECT_EQ(CountIn(levels, 378, 168, 488, 240, ButtonGreen), 0) << "level 2 locked";
    EXPECT_GT(CountIn(levels, 378, 168, 420, 190, ButtonGrey), 42 * 22 * 8 / 10);
    EXPECT_EQ(CountIn(levels, 515, 247, 765, 301, ButtonGreen), 0) << "the panel covers the menu";
}

// The mirror water: the same view with the reflection on and off. Only the water changes: the
// sky and the tower above it are the same pixels, while the water shows the tower's mirror image
// (red below the tower's foot) and the reflected sky.
TEST_F(WindowTest, TheReflectionChangesTheWaterAndNothingElse) {
    const Picture on = Shot(CITYDRIVE_EXE, "MirrorOn", "on.png");
    const Picture off = Shot(CITYDRIVE_EXE, "MirrorOff", "off.png");
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(on.width, 1280);
    ASSERT_EQ(off.width, 1280);
    auto differs = [&](int x, int y) {
        const unsigned char *a = on.at(x, y), *b = off.at(x, y);
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
    };
    // The horizon of the level camera is the middle row; the water starts a little below it.
    int above = 0, water = 0, tower = 0, towerChanged = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            if (IsRed(off.at(x, y))) {
                ++tower;
                towerChanged += differs(x, y);
            } else if (y < 350) {
                above += differs(x, y);
            } else if (y > 400) {
                water += differs(x, y);
            }
        }
    EXPECT_EQ(above, 0) << "the sky";
    EXPECT_GT(tower, 5000);
    EXPECT_EQ(towerChanged, 0) << "the tower itself";
    EXPECT_GT(water, 1280 * 320 * 8 / 10) << "the water";
    // The mirror image: under the tower's foot (row ~455) the water turns red-ish, off it does not.
    EXPECT_GT(CountIn(on, 600, 480, 680, 640, [](const unsigned char* p) { return p[0] > p[2] + 20; }),
              80 * 160 * 8 / 10);
    EXPECT_EQ(CountIn(off, 600, 480, 680, 640, [](const unsigned char* p) { return p[0] > p[2] + 20; }), 0);
}

namespace {

// A flat PNG square of one colour.
std::string SquarePng(unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < 16 * 16; ++i) pixels.insert(pixels.end(), {r, g, b});
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, 16, 16, 3, pixels.data(), 16 * 3);
    return out;
}

std::string TileObject(const std::string& name, double x, int slot, bool back) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectLayout", "fields": {"anchorMin": [)" +
           std::to_string(x) + R"(, 0.5], "anchorMax": [)" + std::to_string(x) +
           R"(, 0.5], "offsetMin": [-50, -50], "offsetMax": [50, 50]}}, {"type": "RawImage"},
             {"type": "Call", "fields": {"Slot_Number": )" +
           std::to_string(slot) + R"(, "isBackAd": )" + (back ? "true" : "false") + "}}]}";
}

}  // namespace

// Promotion tiles against feeds served in the test: the two main slots and a back-screen slot
// show their pictures at full colour; a tile of a slot the feed lacks stays invisible.
TEST_F(WindowTest, PromotionTilesShowTheFeedsPictures) {
    using testsupport::LoopbackServer;
    LoopbackServer server;
    const std::string store = "https://play.example.com/store/apps/details?id=com.tovanix.";
    server.Set("/img/red.png", LoopbackServer::Reply(200, "image/png", SquarePng(230, 30, 30)));
    server.Set("/img/green.png", LoopbackServer::Reply(200, "image/png", SquarePng(30, 200, 30)));
    server.Set("/img/blue.png", LoopbackServer::Reply(200, "image/png", SquarePng(30, 30, 230)));
    const nlohmann::json main = {
        {"slots",
         {{{"slotid", "2a"}, {"adurl", store + "g"}, {"imgurl", server.Url("/img/green.png?1")}},
          {{"slotid", "1a"}, {"adurl", store + "r"}, {"imgurl", server.Url("/img/red.png?1")}}}}};
    nlohmann::json back = {{"slots", nlohmann::json::array()}};
    for (const char* app : {"b1", "b2", "b3"})
        back["slots"].push_back(
            {{"slotid", "1a"}, {"adurl", store + app}, {"imgurl", server.Url("/img/blue.png?1")}});
    server.Set("/main.json", LoopbackServer::Reply(200, "application/json", main.dump()));
    server.Set("/back.json", LoopbackServer::Reply(200, "application/json", back.dump()));

    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "build.json") << R"(["PromoTiles"])";
    std::ofstream(assets / "scenes" / "PromoTiles.json")
        << R"({"objects": [{"name": "Ads", "components": [{"type": "Ads", "fields": {"frontURL": ")"
        << server.Url("/main.json") << R"(", "bacURL": ")" << server.Url("/back.json")
        << R"("}}]}, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)"
        << TileObject("Main1", 0.2, 1, false) << "," << TileObject("Main2", 0.4, 2, false) << ","
        << TileObject("Back1", 0.6, 1, true) << "," << TileObject("Main9", 0.8, 9, false) << "]}]}";

    const std::string shot = (dir / "tiles.png").string();
    const int code = RunInWindow(
        CITYDRIVE_EXE, {"--scene", "PromoTiles", "--frames", "90", "--screenshot", shot}, assets.string());
    SKIP_WITHOUT_XVFB();
    ASSERT_EQ(code, 0);
    Picture pic;
    ASSERT_TRUE(Load(shot, pic));
    auto near = [](const unsigned char* p, int r, int g, int b) {
        return std::abs(p[0] - r) < 20 && std::abs(p[1] - g) < 20 && std::abs(p[2] - b) < 20;
    };
    EXPECT_TRUE(near(pic.at(256, 360), 230, 30, 30)) << "main slot 1";
    EXPECT_TRUE(near(pic.at(512, 360), 30, 200, 30)) << "main slot 2";
    EXPECT_TRUE(near(pic.at(768, 360), 30, 30, 230)) << "back-screen slot 1";
    const unsigned char* none = pic.at(1024, 360);
    EXPECT_FALSE(near(none, 230, 30, 30) || near(none, 30, 200, 30) || near(none, 30, 30, 230) ||
                 (none[0] > 200 && none[1] > 200 && none[2] > 200))
        << "slot 9 is not in the feed: the tile stays invisible";
    EXPECT_EQ(server.CountOf("/main.json"), 1);
}
