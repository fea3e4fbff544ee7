/*
 * Drives the debug console's command registry through its singleton and checks registration,
 * lookup, removal, execution and history. Names are folded to ASCII lower case on the way in, so
 * the tests register and call commands in mixed case. A recording handler turns the words it
 * receives into one string in the fixture, which is then compared with the expected call. The
 * registry is shared state: the expected sizes count from an empty command list and history at the
 * start of a test.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"

using namespace game;
using consoletest::ConsoleFixture;

namespace {

// Handlers made here keep a pointer to the fixture while the registry is a singleton, so a handler
// must not run after its test has ended.
class Commands : public ConsoleFixture {
protected:
    DebugCommands& registry() { return DebugCommands::Instance(); }
    /// A handler that records "<tag>:" followed by the words it got, joined by "|".
    DebugCommands::CommandHandler Recording(std::string tag) {
        return [this, tag](const std::vector<std::string>& words) {
            std::string s = tag + ":";
            // The separator goes before each word but the first, so {"help", ""} gives
            // "help:help|" and an empty argument can be told from a missing one.
            for (std::size_t i = 0; i < words.size(); ++i) s += (i ? "|" : "") + words[i];
            got.push_back(s);
        };
    }
    std::vector<std::string> got;
};

TEST_F(Commands, NamesAreLowerCasedAndTheFirstRegistrationWins) {
    // The three spellings fold to one key. The later two are dropped whole: neither their handler
    // nor their texts replace the first ones.
    registry().RegisterCommand("setAF", Recording("first"), "Sets it.", "< true | false >");
    registry().RegisterCommand("SETaf", Recording("second"), "Other text", "");
    registry().RegisterCommand("setaf", Recording("third"), "", "");
    ASSERT_EQ(registry().Commands().size(), 1u);
    const auto& c = registry().Commands()[0];
    EXPECT_EQ(c.name, "setaf");
    EXPECT_EQ(c.description, "Sets it.");
    EXPECT_EQ(c.argsDescription, "< true | false >");
    for (const char* name : {"setaf", "SETAF", "setAF"}) EXPECT_TRUE(registry().HasCommand(name)) << name;
    EXPECT_FALSE(registry().HasCommand("set"));
    std::vector<std::string> words{"SetAf", "t"};
    EXPECT_TRUE(registry().Execute(words));
    EXPECT_EQ(got, std::vector<std::string>{"first:setaf|t"});
}

TEST_F(Commands, LowerCasingIsAsciiOnly) {
    struct Case {
        std::string in;
        std::string out;
    };
    // C3 89 lies outside A to Z, so both bytes pass through. The literals are split after \x89
    // because a hex escape swallows following hex digits, and the C of "CHO" is one.
    const Case cases[] = {{"HELP", "help"},
                          {"LoadScene", "loadscene"},
                          {"a1_Z-", "a1_z-"},
                          {"\xC3\x89"
                           "CHO",
                           "\xC3\x89"
                           "cho"},      // É stays as it is
                          {"I", "i"}};  // never a locale's dotless i
    for (const Case& c : cases) EXPECT_EQ(AsciiLower(c.in), c.out) << c.in;
}

TEST_F(Commands, ExecuteRewritesTheWordRecordsHistoryAndFindsTheHandler) {
    registry().RegisterCommand("help", Recording("help"), "", "");
    struct Case {
        std::vector<std::string> words;
        bool found;
        std::string handlerSaw;  // empty: not run
        std::string history;     // newest entry afterwards
    };
    // A name without a handler is still recorded, even an empty one, so each row adds one history
    // entry.
    const Case cases[] = {
        {{"HeLp", "Arg"}, true, "help:help|Arg", "help"},
        {{"help", ""}, true, "help:help|", "help"},
        {{"Nothing", "x"}, false, "", "nothing"},
        {{""}, false, "", ""},
        {{"help!"}, false, "", "help!"},
    };
    std::size_t expectedHistory = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[0]);
        got.clear();
        // A copy, because the rows are const and Execute writes the folded name into the first
        // word.
        std::vector<std::string> words = c.words;
        EXPECT_EQ(registry().Execute(words), c.found);
        EXPECT_EQ(words[0], AsciiLower(c.words[0]));  // the caller's array sees the lower case
        if (words.size() > 1) {
            EXPECT_EQ(words[1], c.words[1]);
        }
        EXPECT_EQ(got,
                  c.handlerSaw.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.handlerSaw});
        ASSERT_EQ(registry().CommandHistory().size(), ++expectedHistory);
        EXPECT_EQ(registry().CommandHistory().back(), c.history);
    }
    // With no first word there is no name to record: the call fails and the history stays at five
    // entries.
    std::vector<std::string> none;
    EXPECT_FALSE(registry().Execute(none));
    EXPECT_EQ(registry().CommandHistory().size(), expectedHistory);
}

TEST_F(Commands, RemoveTakesAnyCaseAndUnknownNamesDoNothing) {
    registry().RegisterCommand("plogs", Recording("plogs"), "", "");
    registry().RegisterCommand("help", Recording("help"), "", "");
    registry().RemoveCommand("nothing");
    registry().RemoveCommand("PLOGS");
    ASSERT_EQ(registry().Commands().size(), 1u);
    EXPECT_EQ(registry().Commands()[0].name, "help");
    std::vector<std::string> words{"plogs"};
    EXPECT_FALSE(registry().Execute(words));
}

TEST_F(Commands, HistoryIsCappedWithTheOldestDropped) {
    registry().maxHistory = 3;
    // None of these names has a handler, yet they fill the history. With a cap of 3, "a" and "b"
    // fall off the front.
    for (const char* w : {"a", "b", "c", "d", "e"}) {
        std::vector<std::string> words{w};
        registry().Execute(words);
    }
    EXPECT_EQ(registry().CommandHistory(), (std::deque<std::string>{"c", "d", "e"}));
}

TEST_F(Commands, HandlerFaultsReachTheCallerAndHandlersMayChangeTheRegistry) {
    registry().RegisterCommand(
        "fail", [](const std::vector<std::string>&) { throw std::runtime_error("bad"); }, "", "");
    // The handler erases its own entry while it runs, so a reference into the command list held by
    // Execute across the call would dangle.
    registry().RegisterCommand(
        "once", [this](const std::vector<std::string>&) { registry().RemoveCommand("once"); }, "", "");
    std::vector<std::string> fail{"fail"};
    EXPECT_THROW(registry().Execute(fail), std::runtime_error);
    EXPECT_EQ(registry().CommandHistory().back(), "fail");
    std::vector<std::string> once{"once"};
    EXPECT_TRUE(registry().Execute(once));
    EXPECT_FALSE(registry().HasCommand("once"));
}

}  // namespace
