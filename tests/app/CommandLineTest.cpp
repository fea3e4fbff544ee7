#include "app/CommandLine.h"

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
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].frame, c.want[i].frame);
            EXPECT_EQ(got[i].key, c.want[i].key);
            EXPECT_EQ(got[i].press, c.want[i].press);
        }
    }
}

TEST(ScriptKeys, ABadEntryIsRefusedAndAddsNothing) {
    for (const char* text : {"", "0:a", "-1:a", "x:a", "1:", "1:nokey", "1:a,,2:b", "1:a,2", "1 :a", "1:A"}) {
        SCOPED_TRACE(text);
        std::vector<ScriptKey> got{{9, KeyCode::Z, true}};
        std::string error;
        EXPECT_FALSE(ParseScriptKeys(text, got, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(got.size(), 1u);
    }
}

app::ParseResult Parse(std::vector<std::string> args, app::RunOptions& options) {
    args.insert(args.begin(), "citydrive");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
}

TEST(WindowFlags, AScreenshotAsksForAWindowAndNeedsAFrameCount) {
    app::RunOptions options;
    ASSERT_TRUE(
        Parse({"--screenshot", "a.png", "--frames", "5", "--script-keys", "1:up", "--script-keys", "3:-up"},
              options)
            .run);
    EXPECT_TRUE(options.windowRequested);
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.scriptKeys.size(), 2u);

    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--screenshot", "a.png"},
                                                {"--screenshot", "a.png", "--frames", "5", "--headless"},
                                                {"--script-keys", "0:up"}}) {
        app::RunOptions o;
        const app::ParseResult r = Parse(bad, o);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 2);
    }
}

}  // namespace
