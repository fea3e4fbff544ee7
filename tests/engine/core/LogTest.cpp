// The log hook: record types and their numbers, records from other threads, listeners that log.
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using LogTest = CoreTest;

TEST_F(LogTest, ListenerGetsMessageStackTraceAndType) {
    // The numbers are stored by the console: they are part of the contract.
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    // The values run from 0 to 4 without a gap, so a type inserted or moved in the enum breaks
    // these checks.
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);

    struct Case {
        // Held as a function so that each record is emitted after ClearLogs and is the only one in
        // the list when checked.
        std::function<void()> emit;
        std::string message, stackTrace;
        LogType type;
    };
    const Case cases[] = {
        {[] { Debug::Log("plain"); }, "plain", "", LogType::Log},
        {[] { Debug::LogWarning("careful"); }, "careful", "", LogType::Warning},
        {[] { Debug::LogError("broken"); }, "broken", "", LogType::Error},
        {[] { Debug::LogException("thrown", "Car.Update()"); }, "thrown", "Car.Update()", LogType::Exception},
        {[] { Debug::LogException(std::runtime_error("what"), "Car.Start()"); }, "what", "Car.Start()",
         LogType::Exception},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ClearLogs();
        c.emit();
        // Exactly one record per call; stopping here also keeps logs[0] from being read when the
        // list is empty.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].message, c.message);
        EXPECT_EQ(logs[0].stackTrace, c.stackTrace);
        EXPECT_EQ(logs[0].type, c.type);
    }
}

TEST_F(LogTest, RecordFromAnotherThreadIsDeliveredOnTheMainThreadAtTheNextStep) {
    // A default thread id equals that of no running thread, so the comparison at the end fails if
    // the listener was not called.
    std::thread::id deliveredOn;
    int handle = Log::AddListener([&](const std::string& m, const std::string&, LogType) {
        if (m == "from worker") deliveredOn = std::this_thread::get_id();
    });
    std::thread worker([] { Debug::LogWarning("from worker"); });
    // After the join the record has certainly been emitted, so its absence before Step means it is
    // being held back, not that the worker is late.
    worker.join();
    EXPECT_FALSE(HasLog("from worker"));
    Step();
    EXPECT_TRUE(HasLog("from worker", LogType::Warning));
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    // The listener refers to a local variable and must be gone before the test returns.
    Log::RemoveListener(handle);
}

TEST_F(LogTest, ListenerThatLogsDoesNotRecurse) {
    int heard = 0;
    int handle = Log::AddListener([&](const std::string& m, const std::string&, LogType) {
        ++heard;
        // Logging from inside a listener would call the same listener again without end if such
        // records were delivered to it.
        Debug::Log("echo of " + m);
    });
    Debug::Log("x");
    Log::RemoveListener(handle);
    // The echo reaches neither this listener, which counts one call, nor the fixture's list, which
    // holds "x" alone.
    EXPECT_EQ(heard, 1);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].message, "x");
}

}  // namespace
}  // namespace coretest
