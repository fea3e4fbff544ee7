// The executable run headless on TestDrive with scripted keys: the report's "player" says where
// the car went, how fast it was going and which camera mode the C key left.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"

namespace {

using testsupport::Spawn;

namespace fs = std::filesystem;

class RunReport : public testsupport::TempDirTest {
protected:
    RunReport() : TempDirTest("report") {}
    /// TestDrive for `frames` headless frames (0.02 s each) with `keys` (--script-keys, empty
    /// for none); the report as written.
    nlohmann::json Run(int frames, const std::string& keys) {
        const std::string report = (dir / "report.json").string();
        std::vector<std::string> args{CITYDRIVE_EXE,
                                      "--assets",
                                      std::string(CITYDRIVE_SOURCE_DIR) + "/assets",
                                      "--data-dir",
                                      (dir / "data").string(),
                                      "--scene",
                                      "TestDrive",
                                      "--frames",
                                      std::to_string(frames),
                                      "--report",
                                      report};
        if (!keys.empty()) args.insert(args.end(), {"--script-keys", keys});
        EXPECT_EQ(Spawn(args), 0);
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(RunReport, TheReportTellsWhereTheScriptedKeysTookThePlayerAndItsCamera) {
    struct Row {
        const char* keys;
        float minForward;  // m along +z, the way the car faces at the start
        float minSpeed;    // m/s at exit
        float maxSpeed;
        const char* mode;
        int modeIndex;
    };
    const Row rows[] = {
        {"", -0.5f, -0.2f, 0.2f, "SmoothFollow", 1},
        {"1:up,100:c,101:-c", 8.0f, 4.0f, 27.8f, "MouseOrbit", 2},
        {"1:up,60:c,61:-c,70:c,71:-c,150:-up,150:down", 8.0f, -0.5f, 2.0f, "LookAt", 3},  // braked
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        const nlohmann::json report = Run(200, r.keys);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["scene"], "TestDrive");
        EXPECT_EQ(report["logCounts"]["Error"], 0);
        EXPECT_EQ(report["logCounts"]["Exception"], 0);
        const nlohmann::json& player = report["player"];
        ASSERT_TRUE(player.is_object()) << report.dump(2);
        ASSERT_EQ(player["position"].size(), 3u);
        const float x = player["position"][0], z = player["position"][2];
        EXPECT_GT(z, r.minForward);
        EXPECT_NEAR(x, 0.0f, 1.0f);  // straight on
        const float speed = player["speed"];
        EXPECT_GE(speed, r.minSpeed);
        EXPECT_LE(speed, r.maxSpeed);
        EXPECT_EQ(player["cameraMode"], r.mode);
        EXPECT_EQ(player["cameraModeIndex"], r.modeIndex);
    }
}

}  // namespace
