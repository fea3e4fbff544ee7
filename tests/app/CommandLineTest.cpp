/*
 * Checks how command-line text becomes RunOptions, or is refused. The ScriptKeys tests call
 * ParseScriptKeys directly; the others go through the Parse helpers, which build an argv and catch
 * the output streams. A refused command line must give run = false and exit code 2, and the table
 * of bad values also requires a message that names the flag. Accepted lines are checked field by
 * field, at the ends of the ranges as well.
 */
#include "app/CommandLine.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using app::ParseScriptKeys;
using app::ScriptKey;
using engine::KeyCode;

TEST(ScriptKeys, EntriesPressAndRelease) {
    struct Case {
        const char* text;
        std::vector<ScriptKey> want;
    };
    // A '-' after the colon means release only if a key name follows it. Alone it is the Minus
    // key, so "3:-" presses Minus and "3:--" releases it.
    const Case cases[] = {
        {"1:right", {{1, KeyCode::RightArrow, true}}},
        {"5:-right", {{5, KeyCode::RightArrow, false}}},
        {"3:-", {{3, KeyCode::Minus, true}}},
        {"3:--", {{3, KeyCode::Minus, false}}},
        {"2:left shift,40:-left shift,7:mouse 0",
         {{2, KeyCode::LeftShift, true}, {40, KeyCode::LeftShift, false}, {7, KeyCode::Mouse0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<ScriptKey> got;
        std::string error;
        ASSERT_TRUE(ParseScriptKeys(c.text, got, error)) << error;
        // Must be an ASSERT: the loop below indexes both vectors by got's size.
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].frame, c.want[i].frame);
            EXPECT_EQ(got[i].key, c.want[i].key);
            EXPECT_EQ(got[i].press, c.want[i].press);
        }
    }
}

TEST(ScriptKeys, ABadEntryIsRefusedAndAddsNothing) {
    // Frames count from 1, key names are lower case and no space may precede the colon. In
    // "1:a,,2:b" and "1:a,2" the first entry is good, yet the whole text must be refused.
    for (const char* text : {"", "0:a", "-1:a", "x:a", "1:", "1:nokey", "1:a,,2:b", "1:a,2", "1 :a", "1:A"}) {
        SCOPED_TRACE(text);
        // Starts with one entry, so the size check catches both a parser that clears the list on
        // failure and one that leaves the good entries of a bad text behind.
        std::vector<ScriptKey> got{{9, KeyCode::Z, true}};
        std::string error;
        EXPECT_FALSE(ParseScriptKeys(text, got, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(got.size(), 1u);
    }
}

app::ParseResult Parse(std::vector<std::string> args, app::RunOptions& options, std::ostream& err) {
    // The program name goes in before any pointer is taken, since inserting moves the strings.
    // args is a by-value copy, which gives argv writable characters that live until the parser
    // returns.
    args.insert(args.begin(), "citydrive");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::ostringstream out;
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, out, err);
}

// For tests that look at the result but not at the error message.
app::ParseResult Parse(std::vector<std::string> args, app::RunOptions& options) {
    std::ostringstream err;
    return Parse(std::move(args), options, err);
}

TEST(WindowFlags, AScreenshotAsksForAWindowAndNeedsAFrameCount) {
    app::RunOptions options;
    // A repeated --script-keys adds to the earlier one: one entry each, two in the end.
    ASSERT_TRUE(
        Parse({"--screenshot", "a.png", "--frames", "5", "--script-keys", "1:up", "--script-keys", "3:-up"},
              options)
            .run);
    EXPECT_TRUE(options.windowRequested);
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.scriptKeys.size(), 2u);

    // Refused for three different reasons: no frame count, a screenshot together with --headless,
    // and frame 0. Only the first list spells out its type; the braced ones after it are built as
    // the same type.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--screenshot", "a.png"},
                                                {"--screenshot", "a.png", "--frames", "5", "--headless"},
                                                {"--script-keys", "0:up"}}) {
        app::RunOptions o;
        const app::ParseResult r = Parse(bad, o);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
    }
}

// Many values lie just outside a limit: 0.00009 is below the smallest step of 0.0001, 2147483648
// is one more than a 32-bit int holds, and 2021 has no 29 February. Others are forms that common
// number parsers accept but these flags do not, such as hexadecimal, a leading space or a plus
// sign.
TEST(CommandLine, ABadValueIsAUsageErrorThatNamesTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* flag;  // the message must name it
    };
    // The last three cases name one file for both outputs in different spellings.
    // "out/../run.json" and "./run.json" differ as text, so the paths have to be normalised and
    // made absolute before they are compared; the error is charged to --trace.
    const Case cases[] = {
        // A step that becomes 0, a subnormal or no number at all as a float never ends a run.
        {{"--frame-dt", "1e-300"}, "--frame-dt"},
        {{"--frame-dt", "1e-40"}, "--frame-dt"},
        {{"--frame-dt", "0.00009"}, "--frame-dt"},
        {{"--frame-dt", "0"}, "--frame-dt"},
        {{"--frame-dt", "-0.02"}, "--frame-dt"},
        {{"--frame-dt", "1.5"}, "--frame-dt"},
        {{"--frame-dt", "nan"}, "--frame-dt"},
        {{"--frame-dt", "inf"}, "--frame-dt"},
        {{"--frame-dt", "0x1p-3"}, "--frame-dt"},
        {{"--frame-dt", " 0.02"}, "--frame-dt"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e400"}, "--seconds"},
        {{"--seconds", "1e300"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "ten"}, "--seconds"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "2147483648"}, "--frames"},
        {{"--frames", "1e3"}, "--frames"},
        {{"--frames", "0x10"}, "--frames"},
        {{"--frames", "5.0"}, "--frames"},
        {{"--level", "0"}, "--level"},
        {{"--level", "21"}, "--level"},
        {{"--level", "0x3"}, "--level"},
        {{"--level", "+3"}, "--level"},
        {{"--level", "nan"}, "--level"},
        {{"--script-keys", "2147483648:up"}, "--script-keys"},
        {{"--script-keys", "-5:up"}, "--script-keys"},
        {{"--script-keys", "nan:up"}, "--script-keys"},
        {{"--click", "0:Canvas/Button"}, "--click"},
        {{"--click", "Canvas/Button"}, "--click"},
        {{"--click", "3:"}, "--click"},
        {{"--click", "x3:Canvas"}, "--click"},
        {{"--click", "3:Canvas\nButton"}, "--click"},
        {{"--now", "2021-02-29T00:00:00"}, "--now"},
        {{"--now", "2020-03-10"}, "--now"},
        {{"--now", "2020-03-10T24:00:00"}, "--now"},
        {{"--now", "2020-03-10 10:00:00"}, "--now"},
        {{"--now", ""}, "--now"},
        {{"--report", ""}, "--report"},
        {{"--trace", ""}, "--trace"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--assets", ""}, "--assets"},
        {{"--screenshot", "", "--frames", "1"}, "--screenshot"},
        {{"--report", "run.json", "--trace", "run.json"}, "--trace"},
        {{"--report", "out/../run.json", "--trace", "./run.json"}, "--trace"},
        {{"--report", std::filesystem::absolute("run.json").string(), "--trace", "run.json"}, "--trace"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The brackets make empty arguments and leading spaces visible in a failure, as in
        // "[--now] []".
        for (const std::string& a : c.args) line += "[" + a + "] ";
        SCOPED_TRACE(line);
        // New options for each case, so nothing carries over from the one before.
        app::RunOptions options;
        std::ostringstream err;
        const app::ParseResult r = Parse(c.args, options, err);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(err.str().find(c.flag), std::string::npos) << err.str();
    }
}

TEST(CommandLine, ClicksKeepTheirOrderAndTheWholePathAndNowIsALocalDateTime) {
    app::RunOptions options;
    std::ostringstream err;
    ASSERT_TRUE(Parse({"--click", "5:Canvas/Age/Day/Item 3", "--click", "2:Start: go, now", "--click",
                       "2147483647:A", "--now", "2020-02-29T23:59:59"},
                      options, err)
                    .run)
        << err.str();
    ASSERT_EQ(options.clicks.size(), 3u);
    // Clicks stay in the order given, not sorted by frame: 5 comes before 2.
    EXPECT_EQ(options.clicks[0].frame, 5);
    EXPECT_EQ(options.clicks[0].target, "Canvas/Age/Day/Item 3");
    // Only the first ':' separates the frame from the target; the rest is kept as written.
    EXPECT_EQ(options.clicks[1].frame, 2);
    EXPECT_EQ(options.clicks[1].target, "Start: go, now");  // a label may hold ':' and ','
    EXPECT_EQ(options.clicks[2].frame, 2147483647);
    // Asserted first because the next line dereferences the optional. 2020 is a leap year, so 29
    // February is a valid day.
    ASSERT_TRUE(options.now);
    EXPECT_EQ(*options.now, (engine::DateTime{2020, 2, 29, 23, 59, 59}));

    // With no flags at all the program still runs, with no fixed time and no clicks.
    app::RunOptions none;
    ASSERT_TRUE(Parse({}, none, err).run);
    EXPECT_FALSE(none.now);
    EXPECT_TRUE(none.clicks.empty());
}

TEST(CommandLine, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    app::RunOptions options;
    std::ostringstream err;
    ASSERT_TRUE(Parse({"--frame-dt", "0.0001", "--seconds", "1000000", "--level", "20", "--script-keys",
                       "2147483647:up", "--report", "-", "--trace", "-"},
                      options, err)
                    .run)
        << err.str();
    // Compared for equality with the limits themselves, which shows that both ends belong to the
    // range.
    EXPECT_EQ(options.frameDt, app::kMinFrameDt);
    EXPECT_EQ(options.seconds, app::kMaxRunSeconds);
    EXPECT_EQ(options.level, 20);
    // "-" is allowed for both outputs at once, although one file name for both is refused.
    EXPECT_EQ(options.reportPath, "-");
    EXPECT_EQ(options.tracePath, "-");

    // The opposite ends: the largest step and zero frames. The two output names differ only by a
    // final letter, which must be enough to count as different files.
    app::RunOptions other;
    ASSERT_TRUE(Parse({"--frame-dt", "1", "--frames", "0", "--level", "010", "--report", "run.json",
                       "--trace", "run.jsonl"},
                      other, err)
                    .run)
        << err.str();
    EXPECT_EQ(other.frameDt, 1.0);
    EXPECT_EQ(other.frames, 0);
    EXPECT_EQ(other.level, 10);  // decimal, not octal
}

}  // namespace
