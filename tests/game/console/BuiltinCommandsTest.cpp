// The eight built-in commands, typed through the input layer into the console's field.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using namespace game;
using consoletest::ConsoleFixture;

namespace {

// Starts every test with the console open, its field ready for typing and the fixture's record of
// logs empty. Commands then take the player's path: text into the focused field, submitted with
// Return.
class Builtins : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        ASSERT_TRUE(LoadConsole());
        Open();
        ClearLogs();
    }
    /// Empties the store (the screen shows the header again) and logs `messages`.
    void Reset(const std::vector<std::string>& messages) {
        store().ClearLogs();
        for (auto& m : messages) Debug::Log(m);
        // The messages stay in the store but leave the fixture's record, so Logged then returns
        // only what the command produces.
        ClearLogs();
    }
    std::string Header() const { return ShownTexts().empty() ? "" : ShownTexts().front(); }
    /// Records of `type` logged since the last ClearLogs of the fixture.
    std::vector<std::string> Logged(LogType type) const {
        std::vector<std::string> out;
        for (auto& r : logs)
            if (r.type == type) out.push_back(r.message);
        return out;
    }
};

TEST_F(Builtins, HelpTypedInMixedCaseWithATrailingBlankListsEveryCommand) {
    Type("Help ");
    EXPECT_EQ(
        Logged(LogType::Log),
        (std::vector<std::string>{
            "$ Help ",
            "help - Prints list of commands",
            "clear - Clears all text from the debug console",
            "history - Prints list of all previous commands",
            "logc - Prints the number of logs currently held by DebugLogs",
            "loadscene <scene_name> - Loads the scene with the given name",
            "quit - Closes the app",
            "plogs <start_index> <end_index> - Clears the console and prints the logs in the specified range",
            "setaf < true | false > - Sets the boolean value of the Auto Focus Input Field property.",
        }));
    // The echo keeps the line as typed, while the history gets only the command word in lower
    // case.
    EXPECT_EQ(history().back(), "help");
    // The echo reached the screen before the command's output, and the field is ready again.
    const auto shown = ShownTexts();
    ASSERT_GE(shown.size(), 10u);
    // The echo and the eight command lines are the last nine on screen, which puts the echo at
    // size - 9.
    EXPECT_EQ(shown[shown.size() - 9], "$ Help ");
    EXPECT_EQ(field()->text, "");
    EXPECT_TRUE(field()->isFocused());
    EXPECT_EQ(console()->historyCursor(), 1);
}

TEST_F(Builtins, AnUnknownWordWarnsAsTypedAndStillEntersTheHistory) {
    struct Case {
        std::string line;
        std::string warning;
        std::string history;
    };
    // The command word ends at the first blank. Only ASCII letters are lower-cased for the
    // history, so the bytes C3 89 stay as they are.
    const Case cases[] = {
        {"Foo bar", "Foo: Command Not Found", "foo"},
        {" help", ": Command Not Found", ""},  // a leading blank makes an empty command word
        {"HELP\xC3\x89", "HELP\xC3\x89: Command Not Found", "help\xC3\x89"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearLogs();
        Type(c.line);
        EXPECT_EQ(Logged(LogType::Log), std::vector<std::string>{"$ " + c.line});
        EXPECT_EQ(Logged(LogType::Warning), std::vector<std::string>{c.warning});
        EXPECT_EQ(history().back(), c.history);
    }
    // Going back passes the entry of the HELP row, then the empty word, and reaches foo: the empty
    // word takes a place in the history like the others.
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(field()->text, "foo");
}

TEST_F(Builtins, TheTypedLineLosesOnlyItsFirstLineFeedAndAnEmptyLineDoesNothing) {
    // Text set from code may hold line feeds (typing drops them).
    field()->text = "logc\n";
    Tap(KeyCode::Return);
    EXPECT_EQ(history().back(), "logc");
    // Only the first line feed goes, here the leading one. The other stays in the command word, so
    // logc is not found.
    field()->text = "\nlogc\n";
    field()->ActivateInputField();
    Tap(KeyCode::Return);
    EXPECT_EQ(history().back(), "logc\n");
    EXPECT_EQ(Logged(LogType::Warning), std::vector<std::string>{"logc\n: Command Not Found"});

    const std::size_t before = history().size();
    ClearLogs();
    field()->ActivateInputField();
    // Without its one line feed this line is empty, so it is neither echoed nor added to the
    // history.
    field()->text = "\n";
    Tap(KeyCode::Return);
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(history().size(), before);
    EXPECT_EQ(field()->text, "\n");      // neither cleared
    EXPECT_FALSE(field()->isFocused());  // nor focused again
}

TEST_F(Builtins, LogcCountsTheEchoAndHistoryEndsWithItself) {
    Reset({"one", "two"});
    Type("logc");
    // The echo is logged before the command runs: two messages and the echo make 3, and the answer
    // itself is not counted.
    EXPECT_EQ(Logged(LogType::Log), (std::vector<std::string>{"$ logc", "There are 3 reported logs."}));
    Type("x");
    ClearLogs();
    Type("History");
    // The word enters the history before its command runs, so the list ends with the command that
    // prints it.
    EXPECT_EQ(Logged(LogType::Log), (std::vector<std::string>{"$ History", "logc", "x", "history"}));
}

TEST_F(Builtins, ClearEmptiesTheStoreAndTheScreenShowsOnlyTheHeader) {
    Reset({"one", "two"});
    const std::string header = Header();
    Type("clear");
    // The echo of clear goes too, since it was stored before the command ran.
    EXPECT_TRUE(store().Logs().empty());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{header});
    Step();
    EXPECT_EQ(console()->logContainer->transform()->childCount(), 1);
}

TEST_F(Builtins, PlogsArgumentTable) {
    struct Case {
        std::string line;
        std::vector<std::string>
            screen;             // after the command ({} with `complaint`: the screen is not cleared)
        std::string complaint;  // normal-channel message, or empty
    };
    // Reset leaves m0 to m2 at indices 0 to 2, and the echo becomes index 3. Both bounds are
    // inclusive and cut to what exists, so -3 to 1000 prints 0 to 3. Numbers must fit a 32-bit
    // int: -2147483649 and 2147483648 are each one beyond it. Two blanks in a row make an empty
    // extra argument, so the last row passes three instead of two.
    const Case cases[] = {
        {"plogs 1 2", {"1:m1", "2:m2"}, ""},
        {"plogs 2 2", {"2:m2"}, ""},
        {"plogs -3 1000", {"0:m0", "1:m1", "2:m2", "3:$ plogs -3 1000"}, ""},
        {"plogs +1 +1", {"1:m1"}, ""},
        {"plogs 3 9", {"3:$ plogs 3 9"}, ""},
        {"plogs 50 60", {}, ""},  // cleared, nothing in range
        {"plogs 5 2", {}, "-"},   // end below start: nothing at all
        {"plogs x 1", {}, "Start index must in an integer."},
        {"plogs 1.5 2", {}, "Start index must in an integer."},
        {"plogs 99999999999 1", {}, "Start index must in an integer."},
        {"plogs -2147483649 1", {}, "Start index must in an integer."},
        {"plogs 0 y", {}, "End index must in an integer."},
        {"plogs 0 2147483648", {}, "End index must in an integer."},
        {"plogs 0 -", {}, "End index must in an integer."},
        {"plogs 1", {}, "Need to specify a start index and end index."},
        {"plogs 1 2 3", {}, "Need to specify a start index and end index."},
        {"plogs  1 2", {}, "Need to specify a start index and end index."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Reset({"m0", "m1", "m2"});
        const std::vector<std::string> before = ShownTexts();
        Type(c.line);
        // The printed range goes to the screen without being logged, so the echo is the only new
        // record and the listing does not grow the store it lists.
        if (c.complaint.empty()) {
            EXPECT_EQ(ShownTexts(), c.screen);
            EXPECT_EQ(Logged(LogType::Log), std::vector<std::string>{"$ " + c.line});
        } else {
            std::vector<std::string> expected = before;
            expected.push_back("$ " + c.line);
            // The mark "-" stands for a reversed range, where the screen is not cleared and gains
            // only the echo.
            if (c.complaint != "-") expected.push_back(c.complaint);
            EXPECT_EQ(ShownTexts(), expected);
        }
        EXPECT_EQ(history().back(), "plogs");
    }
}

TEST_F(Builtins, PlogsShowsAnExceptionWithItsTraceAndLaterLinesFollow) {
    store().ClearLogs();
    Debug::Log("m0");
    Debug::LogException("boom", "at Somewhere()\n");
    // Index 2 is the echo, outside the range. The trace is a line of its own without an index, and
    // its final line feed is dropped.
    Type("plogs 0 1");
    Debug::Log("later");
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"0:m0", "1:boom", "at Somewhere()", "later"}));
    EXPECT_EQ(console()->shownLines()[2].line->gameObject()->name(), "ConsoleStackTraceLine(Clone)");
}

TEST_F(Builtins, SetAfArgumentTable) {
    struct Case {
        std::string line;
        bool start;
        bool after;
        bool complains;
    };
    // The command word matches in any case, but the argument must be exactly t, true, f or false.
    // Refused input leaves the setting alone, so start equals after in the rows that complain.
    const Case cases[] = {
        {"setAF f", true, false, false},  {"setaf false", true, false, false},
        {"SETAF t", false, true, false},  {"setAF true", false, true, false},
        {"setAF True", true, true, true}, {"setAF F", false, false, true},
        {"setAF", true, true, true},      {"setAF t x", false, false, true},
        {"setAF 1", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        console()->autoFocusInputField = true;
        // The row before may have left the field unfocused, and typed text goes to the focused
        // field, so it is activated again before the row's own start value is set.
        field()->ActivateInputField();
        console()->autoFocusInputField = c.start;
        ClearLogs();
        Type(c.line);
        EXPECT_EQ(console()->autoFocusInputField, c.after);
        EXPECT_EQ(Logged(LogType::Error), c.complains
                                              ? std::vector<std::string>{"Please specify either t or f."}
                                              : std::vector<std::string>{});
        // Without auto focus the field stays unfocused after the command.
        EXPECT_EQ(field()->isFocused(), c.after);
    }
}

TEST_F(Builtins, LoadsceneTakesOneBuildListNameAndNeverAPath) {
    SceneManager::RegisterSceneText("Other", R"({"objects": [{"name": "OtherRoot"}]})");
    struct Case {
        std::string line;
        std::string error;  // part of the one error logged
    };
    // Exactly one argument is accepted, and two blanks in a row add an empty one. The name is
    // compared whole with the registered names, so a path ending in Other does not match.
    const Case cases[] = {
        {"loadscene", "Please specify a scene name."},
        {"loadscene Other Extra", "Please specify a scene name."},
        {"loadscene  Other", "Please specify a scene name."},
        {"loadscene Nowhere", "'Nowhere' couldn't be loaded because it is not in the build list"},
        {"loadscene other", "not in the build list"},  // scene names keep their case
        {"loadscene ../scenes/Other", "not in the build list"},
        {"loadscene /etc/passwd", "not in the build list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClearLogs();
        Type(c.line);
        const auto errors = Logged(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // A refused load leaves the current scene, and with it the console, in place for the next
        // row.
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "ConsoleScene");
    }
    Type("LoadScene Other");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
    EXPECT_NE(Find("OtherRoot"), nullptr);
    EXPECT_EQ(console(), nullptr);
}

TEST_F(Builtins, QuitAsksTheAppToStop) {
    // The request is a static flag, so it is read first: a value set before this test must not
    // pass for the command's work.
    EXPECT_FALSE(Application::isQuitRequested());
    Type("quit");
    EXPECT_TRUE(Application::isQuitRequested());
}

}  // namespace
