// The executable run headless from the build list's first scene, the age gate answered by
// --click on the drop-down items on the day --now sets: the report tells where the run ended
// and what it stored; a second run on the same data folder goes to the menu without the gate.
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

class AgeGateRun : public testsupport::TempDirTest {
protected:
    AgeGateRun() : TempDirTest("agegate") {}
    /// citydrive headless for `seconds` with no --scene, on `now`, with the extra flags, on the
    /// data folder `data` under this test's folder.
    nlohmann::json Run(const std::string& data, double seconds, const std::string& now,
                       const std::vector<std::string>& extra) {
        const std::string report = (dir / "report.json").string();
        std::vector<std::string> args{CITYDRIVE_EXE, "--headless",
                                      "--assets",    std::string(CITYDRIVE_SOURCE_DIR) + "/assets",
                                      "--data-dir",  (dir / data).string(),
                                      "--now",       now,
                                      "--seconds",   std::to_string(seconds),
                                      "--report",    report};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(Spawn(args), 0);
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }
    static std::vector<std::string> AnswerGate(int month, int day, int yearIndex) {
        return {"--click", "5:Canvas/AgePanel/Month/Item " + std::to_string(month),
                "--click", "6:Canvas/AgePanel/Day/Item " + std::to_string(day),
                "--click", "7:Canvas/AgePanel/Year/Item " + std::to_string(yearIndex),
                "--click", "8:Canvas/AgePanel/Select"};
    }
};

TEST_F(AgeGateRun, ClicksAnswerTheGateTheMenuFollowsAndTheNextRunSkipsIt) {
    // Mar/10/2000 on 2020-03-09: one day short of 20. The select click is at frame 8 (0.16 s);
    // the menu 8 s later.
    nlohmann::json report = Run("short", 7.9, "2020-03-09T12:00:00", AnswerGate(3, 10, 51));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "FirstScene");
    EXPECT_EQ(report["buildIndex"], 0);
    EXPECT_EQ(report["preferences"]["SavedAge"], 19);
    EXPECT_EQ(report["preferences"]["AgedSaved"], 1);
    EXPECT_EQ(report["logCounts"]["Error"], 0) << report["lastErrors"].dump();

    report = Run("birthday", 8.4, "2020-03-10T12:00:00", AnswerGate(3, 10, 51));
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["preferences"]["SavedAge"], 20);

    // The same data folder again, no clicks: no gate, the menu 6 s after the first frame.
    report = Run("birthday", 5.9, "2021-01-01T12:00:00", {});
    EXPECT_EQ(report["scene"], "FirstScene");
    report = Run("birthday", 6.2, "2021-01-01T12:00:00", {});
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["preferences"]["SavedAge"], 20);
    EXPECT_EQ(report["logCounts"]["Error"], 0) << report["lastErrors"].dump();
}

TEST_F(AgeGateRun, AnImpossibleDateStoresNothingAndTheGateStays) {
    // Feb/30/2000: the select button stays hidden, so its click is refused.
    const nlohmann::json report = Run("data", 10.0, "2020-03-10T12:00:00", AnswerGate(2, 30, 51));
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["scene"], "FirstScene");
    EXPECT_FALSE(report["preferences"].contains("SavedAge"));
    EXPECT_FALSE(report["preferences"].contains("AgedSaved"));
    EXPECT_EQ(report["logCounts"]["Error"], 1) << "only the refused click: " << report["lastErrors"].dump();
}

}  // namespace
