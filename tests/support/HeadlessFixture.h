#pragma once
// A headless world per test (no window, no wall clock): Step() runs frames of a fixed length,
// real time only moves with the frames or AdvanceRealTime(). Each test gets a fresh temporary
// data folder with its own preference file, a URL opener that only records, an empty set of
// registered scene texts and a log recorder; echo of log records to stderr is off unless the
// environment variable CITYDRIVE_TEST_ECHO is set.
//
//   TEST_F(MyTest, DoorOpens) {
//       ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Door", "components": [{"type": "Door"}]}]})"));
//       Simulate(1.0f);
//       EXPECT_FALSE(HasLog("", engine::LogType::Exception));
//   }
//
// Traps: objects made in a test are owned by the world (`new GameObject("x")`, never on the
// stack) and die in TearDown with OnDisable/OnDestroy, so callbacks must not reach locals of
// the test body. Engine statics (type registry, object table) live on across tests.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/CallRecorder.h"

namespace testsupport {

class HeadlessFixture : public ::testing::Test {
protected:
    struct LogRecord {
        std::string message;
        std::string stackTrace;
        engine::LogType type;
    };

    void SetUp() override;
    void TearDown() override;

    /// Registers `jsonText` as scene `name` and loads it now. False on a load error, which is
    /// kept in lastLoadError; the previous scene then stays.
    bool LoadScene(const std::string& jsonText, const std::string& name = "Test");
    /// Loads scene `name` of the repo's assets through the build list (assets/scenes/build.json).
    bool LoadSceneFile(const std::string& name);

    /// Runs `frames` frames of frameDt seconds each.
    void Step(int frames = 1);
    /// Runs ceil(seconds / frameDt) frames (a step's worth of float error is forgiven, so
    /// Simulate(1.0f) at 0.02 s is 50 frames, not 51).
    void Simulate(float seconds);
    /// Moves the real-time clock only (game time stays).
    void AdvanceRealTime(double seconds);

    /// An active object by name or path (GameObject::Find), or null.
    engine::GameObject* Find(const std::string& path) const;

    /// Counts and searches the records delivered so far. Records logged on another thread are
    /// delivered by the next Step, not by these calls.
    int CountLogs(engine::LogType type) const;
    /// Is there a record whose message contains `substring` (and of `type`, when given)?
    bool HasLog(std::string_view substring, std::optional<engine::LogType> type = {}) const;
    void ClearLogs() { logs.clear(); }

    CallRecorder& calls() { return CallRecorder::Global(); }

    std::unique_ptr<engine::World> world;
    float frameDt = 0.02f;  ///< s, length of one Step frame
    std::vector<LogRecord> logs;
    std::vector<std::string> openedUrls;
    std::optional<engine::SceneLoadError> lastLoadError;
    std::string dataDir;  ///< this test's temporary Application::dataDir()

private:
    int logListener_ = 0;
};

}  // namespace testsupport
