/*
 * Checks the console's log store, which collects records sent through Debug as well as those
 * handed straight to AddLog. The store keeps them in arrival order up to a cap, trims the stack
 * trace of exceptions and raises events when a record is added or the list is cleared. Much of the
 * testing concerns listeners that call back into the store or throw while an event is being
 * raised. The store is a singleton, so the expected counts rely on each test starting with an
 * empty one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace game;
using consoletest::ConsoleFixture;

namespace {

using LogStore = ConsoleFixture;

TEST_F(LogStore, CapturesEveryRecordFromFirstUseInArrivalOrder) {
    // Sent before Instance() is called, so the store is not listening yet and the expected list
    // leaves this record out.
    Debug::Log("before the store");
    DebugLogs& logs = DebugLogs::Instance();
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    logs.AddLog(DebugLogs::Log{LogType::Assert, "asserted", ""});
    Debug::LogException("boom", "at Tracer.Update()\n");
    struct Expected {
        LogType type;
        const char* message;
    };
    const Expected expected[] = {{LogType::Log, "plain"},
                                 {LogType::Warning, "careful"},
                                 {LogType::Error, "broken"},
                                 {LogType::Assert, "asserted"},
                                 {LogType::Exception, "boom"}};
    // An ASSERT, since the loop below would index past the end of a shorter list.
    ASSERT_EQ(logs.Logs().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logs.Logs()[i].type, expected[i].type);
        EXPECT_EQ(logs.Logs()[i].message, expected[i].message);
    }
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);  // the stored numbers are part of the contract
}

TEST(DropLastCharacter, RemovesOneWholeCharacterOrOneStrayByte) {
    // The cut steps back over continuation bytes to their lead byte: E2 82 AC goes as one. In
    // "\x80\x80" there is no lead byte to find, so just the last byte goes and one is left.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"at Car.Update()\n", "at Car.Update()"},
        {"a\xC3\xA9", "a"},      // a two-byte character goes whole
        {"a\xE2\x82\xAC", "a"},  // three bytes
        {"ab\x80", "ab"},        // a stray continuation byte goes alone
        {"\x80\x80", "\x80"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DropLastCharacter(in), out) << in;
}

TEST_F(LogStore, AClearAskedForByAListenerStillTellsTheConsoles) {
    DebugLogs& store = DebugLogs::Instance();
    int cleared = 0;
    // The clear runs inside the raising of OnLogAdded. The record is already stored by then, so it
    // is removed too and the store ends up empty. The guard that silences nested additions does
    // not hold back OnLogsCleared.
    const int h1 = store.OnLogAdded.Add([&](const DebugLogs::Log&) { store.ClearLogs(); });
    const int h2 = store.OnLogsCleared.Add([&] { ++cleared; });
    Debug::Log("clear me");
    store.OnLogAdded.Remove(h1);
    store.OnLogsCleared.Remove(h2);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(store.Logs().empty());
}

TEST_F(LogStore, StackTraceLosesItsLastCharacter) {
    struct Case {
        const char* what;
        std::string trace;
        std::string stored;
    };
    const Case cases[] = {
        {"final line feed", "at A()\n", "at A()"},
        {"several lines keep their inner line feeds", "at A()\nat B()\n", "at A()\nat B()"},
        {"another last character is lost as well", "at A()", "at A("},
        {"a lone line feed", "\n", ""},
        {"empty stays empty", "", ""},
        {"a last character of several bytes goes whole", "at \xE2\x82\xAC", "at "},
    };
    DebugLogs& logs = DebugLogs::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::LogException("boom", c.trace);
        // The rows share one store that is not cleared between them, so the newest record is the
        // one to read.
        EXPECT_EQ(logs.Logs().back().stackTrace, c.stored);
    }
}

TEST_F(LogStore, ClearingRaisesEvenWhenEmptyAndNumberingRestarts) {
    DebugLogs& logs = DebugLogs::Instance();
    int cleared = 0;
    logs.OnLogsCleared.Add([&] { ++cleared; });
    logs.ClearLogs();
    EXPECT_EQ(cleared, 1);
    Debug::Log("a");
    Debug::Log("b");
    logs.ClearLogs();
    EXPECT_EQ(cleared, 2);
    EXPECT_TRUE(logs.Logs().empty());
    Debug::Log("first again");
    ASSERT_EQ(logs.Logs().size(), 1u);
    EXPECT_EQ(logs.Logs()[0].message, "first again");
}

TEST_F(LogStore, CappedWithTheOldestDropped) {
    DebugLogs& logs = DebugLogs::Instance();
    logs.maxLogs = 3;
    std::vector<std::string> raised;
    logs.OnLogAdded.Add([&](const DebugLogs::Log& l) { raised.push_back(l.message); });
    // The cap trims the stored list, not the events: "1" and "2" are dropped from the store, but
    // the listener has heard all five.
    for (const char* m : {"1", "2", "3", "4", "5"}) Debug::Log(m);
    ASSERT_EQ(logs.Logs().size(), 3u);
    EXPECT_EQ(logs.Logs()[0].message, "3");
    EXPECT_EQ(logs.Logs()[2].message, "5");
    EXPECT_EQ(raised, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(LogStore, ListenersThatLogDoNotRecurse) {
    DebugLogs& logs = DebugLogs::Instance();
    int raised = 0;
    logs.OnLogAdded.Add([&](const DebugLogs::Log& l) {
        ++raised;
        Debug::Log("logged by a listener: " + l.message);  // the engine hands it to no listener
        logs.AddLog(DebugLogs::Log{LogType::Log, "added by a listener", ""});  // stored, raises nothing
    });
    // The listener runs once for "one". Its Debug::Log reaches no listener, the store included,
    // while its AddLog is kept silently, which makes two stored records from one call.
    Debug::Log("one");
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(logs.Logs().size(), 2u);
    EXPECT_EQ(logs.Logs()[0].message, "one");
    EXPECT_EQ(logs.Logs()[1].message, "added by a listener");
    // The guard is released: the next record raises again.
    Debug::Log("two");
    EXPECT_EQ(raised, 2);
}

TEST_F(LogStore, AThrowingListenerDoesNotJamTheStore) {
    DebugLogs& logs = DebugLogs::Instance();
    int calls = 0;
    const int handle = logs.OnLogAdded.Add([&](const DebugLogs::Log&) {
        ++calls;
        throw std::runtime_error("listener fault");
    });
    // The record is stored although the listener throws, so "x" and "y" make two at the end. The
    // guard against nested raising has to be released on the way out of the throw, or the later
    // listener would never be called and its count would stay 0.
    EXPECT_THROW(logs.AddLog(DebugLogs::Log{LogType::Log, "x", ""}), std::runtime_error);
    logs.OnLogAdded.Remove(handle);
    int later = 0;
    logs.OnLogAdded.Add([&](const DebugLogs::Log&) { ++later; });
    Debug::Log("y");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(logs.Logs().size(), 2u);
}

}  // namespace
