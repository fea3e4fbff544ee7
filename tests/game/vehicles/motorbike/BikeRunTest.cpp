// The executable run headless on BikeTest with scripted keys: throttle, then a long left turn.
// The report's player (the bike) has gone round and still rides on its wheels.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"

namespace {

// The report and the data directory both go under the base class's dir, which keeps the run's
// output out of the source tree.
class BikeRun : public testsupport::TempDirTest {
protected:
    BikeRun() : TempDirTest("bikerun") {}
};

TEST_F(BikeRun, AScriptedHeadlessRideOfALoopEndsOnItsWheels) {
    const std::string report = (dir / "report.json").string();
    // Key entries are frame:key, so throttle starts at frame 1 and left joins it at frame 100.
    // Neither is released, and the bike is still turning when the 1500 frames end.
    const std::vector<std::string> args{CITYDRIVE_EXE,
                                        "--assets",
                                        std::string(CITYDRIVE_SOURCE_DIR) + "/assets",
                                        "--data-dir",
                                        (dir / "data").string(),
                                        "--scene",
                                        "BikeTest",
                                        "--frames",
                                        "1500",
                                        "--script-keys",
                                        "1:up,100:left",
                                        "--report",
                                        report};
    ASSERT_EQ(testsupport::Spawn(args), 0);
    std::ifstream in(report);
    // With exceptions turned off, a missing or broken report parses to a discarded value. That is
    // not an object, so the next assertion fails cleanly instead of the parser throwing.
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], "BikeTest");
    EXPECT_EQ(r["logCounts"]["Error"], 0);
    EXPECT_EQ(r["logCounts"]["Exception"], 0);
    const nlohmann::json& player = r["player"];
    ASSERT_TRUE(player.is_object()) << r.dump(2);
    const float x = player["position"][0], y = player["position"][1], z = player["position"][2];
    EXPECT_NEAR(y, 1.0f, 0.15f) << "riding on its wheels, not lying on the street";
    // Distance from the world origin on the ground plane, which shows the bike has left that area;
    // the speed check below shows it is still moving.
    EXPECT_GT(std::hypot(x, z), 5.0f);
    EXPECT_GT(static_cast<float>(player["speed"]), 2.0f);
}

}  // namespace
