// A run whose start-up or loop fails still writes the asked-for report, naming what failed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameTypes.h"
#include "app/HeadlessRunner.h"
#include "app/RunSession.h"
#include "app/WorldAssembly.h"
#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/platform/WebRequest.h"
#include "tests/support/LoopbackServer.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory tree of its own and the run options that point into it. A test
// writes its start files with Write, runs the session, then judges it by the exit code and by the
// files the run left behind.
class RunSessionReport : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes running side by side out of each
        // other's files.
        dir =
            fs::temp_directory_path() / ("citydrive-run-" + std::to_string(::getpid()) + "-" + info->name());
        // A process id can come round again, so leftovers under the same name are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
        options.assetRoot = (dir / "assets").string();
        options.dataDir = (dir / "data").string();
        options.reportPath = (dir / "report.json").string();
        // A short default; tests that need later frames raise it before they run.
        options.frames = 2;
    }
    void TearDown() override { fs::remove_all(dir); }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // the run reads it. An existing file is replaced. The target directory must exist already:
    // SetUp makes assets/scenes.
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(dir / "assets" / relative) << text;
    }
    // A missing report fails the expectation and gives null JSON, so the parser never sees an
    // unopened stream.
    nlohmann::json Report() const {
        std::ifstream in(options.reportPath);
        EXPECT_TRUE(in) << "no report at " << options.reportPath;
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
    // Both fragments must stand in the same message; one error with the file's name and another
    // with the cause don't count as a match.
    static bool ErrorsMention(const nlohmann::json& report, const std::string& a, const std::string& b) {
        for (const auto& e : report["lastErrors"]) {
            const std::string m = e["message"].get<std::string>();
            if (m.find(a) != std::string::npos && m.find(b) != std::string::npos) return true;
        }
        return false;
    }

    fs::path dir;
    app::RunOptions options;
};

TEST_F(RunSessionReport, UnparsableStartFilesEndTheRunWithAReportNamingTheFile) {
    struct Case {
        const char* build;
        const char* scene;
        const char* file;  // expected in an error of the report
    };
    const Case cases[] = {
        {"[\"Start\", 1e400]", "{}", "build.json"},
        {"[\"Start\"]", R"({"objects": [{"name": "A", "position": [8e888, 0, 0]}]})", "Start.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write("scenes/build.json", c.build);
        Write("scenes/Start.json", c.scene);
        // Without this the second case could pass on the report the first one left.
        fs::remove(options.reportPath);
        EXPECT_EQ(app::HeadlessRunner(options).Run(), 1);
        const nlohmann::json report = Report();
        // The default of 0 makes a report without an exit code fail too.
        EXPECT_EQ(report.value("exitCode", 0), 1);
        EXPECT_TRUE(ErrorsMention(report, c.file, "invalid JSON at line 1")) << report.dump(2);
    }
}

// A loop that fails the way an escaping exception from a frame would.
class ThrowingLoop final : public app::FrameLoop {
public:
    void AddBackends(app::WorldSetup&) override {}
    void Run(engine::World&, app::RunReport& report) override {
        // Counted before the throw, so the written report must show one frame: what the loop noted
        // up to its failure is kept.
        ++report.frames;
        throw std::runtime_error("frame blew up");
    }
};

TEST_F(RunSessionReport, AnExceptionOutOfTheLoopStillWritesTheReport) {
    Write("scenes/build.json", "[\"Start\"]");
    Write("scenes/Start.json", R"({"objects": [{"name": "A"}]})");
    ThrowingLoop loop;
    // Calls RunSession directly to put in a loop of its own. The exception has to come back as
    // exit code 1, not escape into the test.
    EXPECT_EQ(app::RunSession(options, loop), 1);
    const nlohmann::json report = Report();
    EXPECT_EQ(report.value("scene", ""), "Start");
    EXPECT_EQ(report.value("frames", 0), 1);
    EXPECT_TRUE(ErrorsMention(report, "exception", "frame blew up")) << report.dump(2);
}

// Reads the wall clock at the first and the last frame of a headless run.
class ClockLoop final : public app::FrameLoop {
public:
    void AddBackends(app::WorldSetup&) override {}
    void Run(engine::World& world, app::RunReport& report) override {
        first = engine::DateTime::Now();
        // Steps a fixed 100 frames of 0.02 s, 2 s of game time, whatever options.frames says.
        for (int i = 0; i < 100; ++i, ++report.frames) world.Step(0.02f);
        last = engine::DateTime::Now();
    }
    engine::DateTime first, last;
};

TEST_F(RunSessionReport, NowSetsTheClockBeforeTheStartSceneAndItRunsOnWithTheFrames) {
    Write("scenes/build.json", "[\"Start\"]");
    Write("scenes/Start.json", R"({"objects": [{"name": "A"}]})");
    options.now = engine::DateTime{2020, 3, 10, 8, 0, 0};
    ClockLoop loop;
    EXPECT_EQ(app::RunSession(options, loop), 0);
    EXPECT_EQ(loop.first, (engine::DateTime{2020, 3, 10, 8, 0, 0}));
    // 100 frames of 0.02 s take 8:00:00 to 8:00:02. The steps are not paced to real time, so the
    // clock has to follow the frames.
    EXPECT_EQ(loop.last, (engine::DateTime{2020, 3, 10, 8, 0, 2}));
}

TEST_F(RunSessionReport, ClicksRunAtTheirFramesByPathAndAnUnknownTargetIsAnError) {
    app::RegisterAllTypes();  // as the executable does before its run
    Write("scenes/build.json", "[\"Start\"]");
    Write("scenes/Start.json",
          R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [{"type": "Button"}]},
        {"name": "Day", "components": [{"type": "Dropdown", "fields": {"options": ["Select", "1", "2"]}}]}]}]})");
    options.frames = 6;
    options.tracePath = (dir / "trace.jsonl").string();
    // Deliberately unsorted. Within frame 4 the item is listed ahead of the dropdown that holds
    // it, yet one choice is expected there. "Play Now" matches no object in the scene, and frame 9
    // lies past the six frames of the run, so Canvas/Go is clicked just once.
    options.clicks = {
        {4, "Canvas/Day/Item 2"}, {2, "Canvas/Go"}, {3, "Play Now"}, {4, "Canvas/Day"}, {9, "Canvas/Go"}};
    // The unknown target is logged as an error but doesn't fail the run.
    EXPECT_EQ(app::HeadlessRunner(options).Run(), 0);

    std::vector<std::string> seen;
    std::ifstream in(options.tracePath);
    // The trace holds one JSON object per line; events other than these two kinds are skipped.
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string event = j.value("event", "");
        if (event == "button_clicked" || event == "dropdown_chosen")
            seen.push_back(std::to_string(j.value("frame", 0)) + " " + event + " " + j.value("path", ""));
    }
    // Compares the whole list, so an extra, missing or misplaced event fails, as would a click in
    // the wrong frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"2 button_clicked Canvas/Go", "4 dropdown_chosen Canvas/Day"}));
    EXPECT_TRUE(ErrorsMention(Report(), "no object at", "Play Now"));
}

TEST_F(RunSessionReport, AFeedServerThatHangsOrIsMissingNeitherStallsTheRunNorFillsTheLog) {
    app::RegisterAllTypes();
    Write("scenes/build.json", "[\"Start\"]");
    // The requests' own timeouts lie far beyond the run: only the headless loop's bound on its
    // wait lets a run against a hanging peer end soon.
    const engine::WebRequest::Limits saved = engine::WebRequest::limits();
    engine::WebRequest::Limits patient;
    patient.connectTimeoutSeconds = 120;
    patient.totalTimeoutSeconds = 120;
    // The limits are shared by all requests of the process, so the old ones are put back at the
    // end for the tests that follow.
    engine::WebRequest::SetLimits(patient);
    std::optional<testsupport::SilentPort> hanging(std::in_place);
    std::string refused;
    {
        // The port lives only for this block. Its address is kept, and once the block ends nothing
        // listens there.
        testsupport::SilentPort closed;
        refused = closed.Url("/main.json");
    }
    struct Case {
        const char* what;
        std::string feed;
    };
    for (const Case& c : {Case{"a peer that never answers", hanging->Url("/main.json")},
                          Case{"nothing listening", refused}}) {
        SCOPED_TRACE(c.what);
        // The feed's address goes into both URL fields, which is where the two requests come from.
        Write("scenes/Start.json", R"({"objects": [
            {"name": "Promo", "components": [{"type": "Ads", "fields": {"frontURL": ")" +
                                       c.feed + R"(", "bacURL": ")" + c.feed + R"("}}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Tile", "components": [{"type": "RawImage"},
                    {"type": "Call", "fields": {"Slot_Number": 1}}]}]}]})");
        options.frames = 50;
        fs::remove(options.reportPath);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(app::HeadlessRunner(options).Run(), 0);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The two feed requests start in the same frame and are waited for 2 s together; the
        // scene's end then aborts them. Far below the requests' own 120 s.
        EXPECT_LT(wall, 30.0);
        const nlohmann::json report = Report();
        EXPECT_EQ(report.value("frames", 0), 50) << "the wait takes no frame";
        // Neither the aborted requests nor the refused ones may leave an error in the report.
        EXPECT_TRUE(report["lastErrors"].empty()) << report["lastErrors"].dump(2);
    }
    engine::WebRequest::SetLimits(saved);
}

}  // namespace
}  // namespace apptest
