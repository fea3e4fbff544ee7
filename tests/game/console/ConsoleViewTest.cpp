/*
 * Checks what the console puts on screen and how keys and fingers drive it. Apart from the colour
 * table, the tests load the console prefab through the fixture, some after editing its settings,
 * then log records or play input frame by frame. Results are read from the console's shown lines
 * and character count and from the objects under its log container. The log store and the command
 * table outlive a console, so a test that loads one again must clear the store first or expect the
 * old records to appear.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace game;
using consoletest::ConsoleFixture;

namespace {

// Has no SetUp of its own: each test loads the console with the settings it needs, and the panel
// starts hidden.
class ConsoleView : public ConsoleFixture {
protected:
    /// Loads the prefab with a short red header "Console" (30 characters with its markup).
    bool LoadRedConsole() {
        return LoadConsole([](nlohmann::json& doc) {
            ConsoleFields(doc)["headerColour"] = {1, 0, 0};
            ConsoleFields(doc)["headerText"] = "Console";
        });
    }
    // 15 for the opening tag, 7 for the word and 8 for the closing tag, because markup counts
    // towards the screen limit too.
    static constexpr int kHeaderLength = 30;  // "<color=#FF0000>Console</color>"
    /// Names of the line objects on screen ("ConsoleLogLine(Clone)", ...).
    std::vector<std::string> LineKinds() const {
        std::vector<std::string> out;
        for (auto& shown : console()->shownLines()) out.push_back(shown.line->gameObject()->name());
        return out;
    }
};

TEST_F(ConsoleView, AFreshConsoleShowsOnlyItsHeader) {
    ASSERT_TRUE(LoadRedConsole());
    EXPECT_EQ(ShownTexts(), std::vector<std::string>{"<color=#FF0000>Console</color>"});
    EXPECT_EQ(console()->shownCharacters(), kHeaderLength);
    // The header exists on screen only and is not a stored record.
    EXPECT_TRUE(store().Logs().empty());
    EXPECT_FALSE(panel()->activeSelf());  // the scene decides; creation does not change it
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST(ColorToHex, EightBitsPerChannelUpperCaseAlphaDropped) {
    struct Case {
        Color colour;
        const char* hex;
    };
    // Channels are clamped to 0..1 and rounded, not cut: 0.5 * 255 = 127.5 gives 80, and 0.0392 *
    // 255 = 9.996 gives 0A. In the last row 2 becomes FF and -1 becomes 00.
    const Case cases[] = {
        {{1, 0, 0, 1}, "FF0000"}, {{0, 0.5f, 1, 1}, "0080FF"}, {{0.2f, 0.4f, 0.6f, 0}, "336699"},
        {{0, 0, 0, 0}, "000000"}, {{1, 1, 1, 0.5f}, "FFFFFF"}, {{2, -1, 0.0392f, 1}, "FF000A"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceConsole::ColorToHex(c.colour), c.hex) << c.hex;
}

TEST_F(ConsoleView, EachRecordTypeUsesItsTemplateAndExceptionsAddTheirTrace) {
    ASSERT_TRUE(LoadRedConsole());
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    // Added to the store directly, which shows that the screen follows the store itself.
    store().AddLog(DebugLogs::Log{LogType::Assert, "asserted", ""});
    Debug::LogException("boom", "at Tracer.Update()\n");
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{"<color=#FF0000>Console</color>", "plain", "careful",
                                                      "broken", "asserted", "boom", "at Tracer.Update()"}));
    EXPECT_EQ(LineKinds(), (std::vector<std::string>{
                               "ConsoleLogLine(Clone)", "ConsoleLogLine(Clone)", "ConsoleWarningLine(Clone)",
                               "ConsoleErrorLine(Clone)", "ConsoleAssertLine(Clone)",
                               "ConsoleExceptionLine(Clone)", "ConsoleStackTraceLine(Clone)"}));
    // The lines are children of the log container, in order, at scale 1.
    Transform* logs = console()->logContainer->transform();
    ASSERT_EQ(logs->childCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(logs->GetChild(i)->gameObject(),
                  console()->shownLines()[static_cast<std::size_t>(i)].line->gameObject());
        EXPECT_EQ(logs->GetChild(i)->localScale(), Vector3::one());
    }
}

TEST_F(ConsoleView, ATypeWithoutItsTemplateUsesTheOrdinaryOne) {
    ASSERT_TRUE(LoadConsole([](nlohmann::json& doc) {
        ConsoleFields(doc)["warningLogPrefab"] = nullptr;
        ConsoleFields(doc)["exceptionStackTracePrefab"] = nullptr;
    }));
    Debug::LogWarning("careful");
    Debug::LogException("boom", "trace\n");
    const auto kinds = LineKinds();
    // Taking the last three lines leaves the header out. The warning and the trace fall back to
    // the ordinary template while the exception keeps its own.
    EXPECT_EQ(std::vector<std::string>(kinds.end() - 3, kinds.end()),
              (std::vector<std::string>{"ConsoleLogLine(Clone)", "ConsoleExceptionLine(Clone)",
                                        "ConsoleLogLine(Clone)"}));
}

TEST_F(ConsoleView, WithoutAContainerNoLineIsMadeAndNothingFails) {
    // The container is the parent of the line objects. Without it the commands and the history
    // must go on working.
    ASSERT_TRUE(LoadConsole([](nlohmann::json& doc) { ConsoleFields(doc)["logContainer"] = nullptr; }));
    Debug::Log("nowhere to go");
    Open();
    Type("help");
    EXPECT_TRUE(console()->shownLines().empty());
    EXPECT_EQ(console()->shownCharacters(), 0);
    EXPECT_EQ(history().back(), "help");
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(ConsoleView, TheScreenKeepsTheNewestFifteenThousandCharacters) {
    const std::string a6000(6000, 'a'), b6000(6000, 'b'), c4000(4000, 'c');
    struct Case {
        const char* what;
        std::vector<std::string> lines;     // logged in order after the header
        std::vector<std::string> expected;  // on screen afterwards ("H" = the header)
        int shownCharacters;
    };
    // The oldest lines go until the sum is at most 15000 or only the newest is left. First row: 30
    // + 6000 + 6000 + 4000 = 16030; without the header 16000, still too many; without the first
    // 6000, 10000. Third row: 30 + 6000 + 8971 = 15001, so the header goes and 14971 remain. The
    // newest line is never cut, which is why 20000 characters can stand alone.
    const Case cases[] = {
        {"a 4000 line after two of 6000 takes the header and the first 6000 away",
         {a6000, b6000, c4000},
         {b6000, c4000},
         10000},
        {"exactly 15000 stays",
         {a6000, std::string(9000 - kHeaderLength, 'x')},
         {"H", a6000, std::string(9000 - kHeaderLength, 'x')},
         15000},
        {"one character more takes the header",
         {a6000, std::string(9001 - kHeaderLength, 'x')},
         {a6000, std::string(9001 - kHeaderLength, 'x')},
         15001 - kHeaderLength},
        {"a 20000 line is shown alone", {"short", std::string(20000, 'L')}, {std::string(20000, 'L')}, 20000},
        {"and the next line takes it away", {"short", std::string(20000, 'L'), "next"}, {"next"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A newly loaded console shows every stored record, so the store is emptied before each
        // load to keep the last row's lines out.
        store().ClearLogs();
        ASSERT_TRUE(LoadRedConsole());
        for (const auto& line : c.lines) Debug::Log(line);
        std::vector<std::string> expected;
        for (const auto& e : c.expected) expected.push_back(e == "H" ? "<color=#FF0000>Console</color>" : e);
        EXPECT_EQ(ShownTexts(), expected);
        EXPECT_EQ(console()->shownCharacters(), c.shownCharacters);
        // The lines taken away are destroyed by the end of the frame.
        Step();
        EXPECT_EQ(console()->logContainer->transform()->childCount(), static_cast<int>(expected.size()));
    }

    // 7000 two-byte characters and 8000 three-byte ones: 15000 units with the header gone.
    std::string e7000, euro8000;
    // Each of these characters counts as one. Counted in bytes the lines would be 14000 and 24000,
    // and the first could not stay beside the second.
    for (int i = 0; i < 7000; ++i) e7000 += "\xC3\xA9";
    for (int i = 0; i < 8000; ++i) euro8000 += "\xE2\x82\xAC";
    store().ClearLogs();
    ASSERT_TRUE(LoadRedConsole());
    Debug::Log(e7000);
    Debug::Log(euro8000);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{e7000, euro8000}));
    EXPECT_EQ(console()->shownCharacters(), 15000);
}

TEST_F(ConsoleView, BackQuoteTogglesAndShowingFocusesAnEmptyField) {
    ASSERT_TRUE(LoadConsole());
    field()->text = "left over";
    UIInput::TypeText("`");  // the window sends the key's character as well
    Tap(KeyCode::BackQuote);
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_TRUE(field()->isFocused());
    EXPECT_EQ(field()->text, "");
    EXPECT_EQ(UI::selected(), field());
    UIInput::TypeText("half");
    // This frame lets the field take the text before the next key hides the panel.
    Step();
    Tap(KeyCode::BackQuote);
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_FALSE(field()->isFocused());
    EXPECT_EQ(field()->text, "");
    EXPECT_TRUE(history().empty());  // hiding never runs the half-typed line
    Tap(KeyCode::BackQuote);
    EXPECT_TRUE(panel()->activeSelf());
}

TEST_F(ConsoleView, AThirdFingerLandingWhileTwoAreHeldToggles) {
    ASSERT_TRUE(LoadConsole());
    // The setting is static and outlasts the test, so the last line turns it on again. The checks
    // in between are EXPECTs, which do not skip that line when they fail.
    Input::setMouseAsTouch(false);
    struct Beat {
        const char* what;
        std::function<void(ScriptInput&)> act;
        bool shownAfter;
    };
    // The beats run in order against one console, and each relies on the fingers and the
    // visibility left by the one before. The panel flips when a landing makes three fingers;
    // holding or lifting leaves it alone. The third finger therefore shows it, and lifting and
    // landing again hides it.
    const Beat beats[] = {
        {"two fingers down",
         [](ScriptInput& s) {
             s.BeginTouch(0, {10, 10});
             s.BeginTouch(1, {20, 10});
         },
         false},
        {"third finger lands",
         [](ScriptInput& s) {
             s.BeginTouch(2, {30, 10});
         },
         true},
        {"third finger held", [](ScriptInput&) {}, true},
        {"third finger lifts", [](ScriptInput& s) { s.EndTouch(2); }, true},
        {"third finger lands again",
         [](ScriptInput& s) {
             s.BeginTouch(2, {30, 10});
         },
         false},
        {"all lift",
         [](ScriptInput& s) {
             s.EndTouch(0);
             s.EndTouch(1);
             s.EndTouch(2);
         },
         false},
        {"one finger down",
         [](ScriptInput& s) {
             s.BeginTouch(0, {10, 10});
         },
         false},
        // Flags are taken before the count is looked at: two landing together beside one held toggle.
        {"two more land in one frame",
         [](ScriptInput& s) {
             s.BeginTouch(1, {20, 10});
             s.BeginTouch(2, {30, 10});
         },
         true},
        {"first finger cancelled, third lifted",
         [](ScriptInput& s) {
             s.CancelTouch(0);
             s.EndTouch(2);
         },
         true},
        // The cancelled touch left its flag set, so two landing beside the remaining one toggle.
        {"two land beside the remaining finger",
         [](ScriptInput& s) {
             s.BeginTouch(3, {40, 10});
             s.BeginTouch(4, {50, 10});
         },
         false},
    };
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.what);
        // One frame per beat, so that a landing and the holding after it are seen in separate
        // frames.
        b.act(script);
        Step();
        EXPECT_EQ(panel()->activeSelf(), b.shownAfter);
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    Input::setMouseAsTouch(true);
}

TEST_F(ConsoleView, HistoryKeysStopAtBothEnds) {
    ASSERT_TRUE(LoadConsole());
    Open();
    Type("first");
    Type("Second");
    ASSERT_EQ(console()->historyCursor(), 2);
    struct Press {
        KeyCode key;
        const char* text;  // field text afterwards
        int cursor;
    };
    field()->DeactivateInputField();  // the keys act on the field whether or not it is focused
    // Entries come back as the history stores them, so Second returns as second. At either end a
    // key changes neither text nor cursor, which is why the typed text survives the first
    // DownArrow. Stepping down from the newest entry is different: the cursor goes from 1 to 2 and
    // the field is emptied.
    const Press presses[] = {
        {KeyCode::DownArrow, "typed", 2},  // already one past the newest: nothing
        {KeyCode::UpArrow, "second", 1},   {KeyCode::UpArrow, "first", 0},
        {KeyCode::UpArrow, "first", 0},                                  // at the oldest: nothing
        {KeyCode::DownArrow, "second", 1}, {KeyCode::DownArrow, "", 2},  // onto one past the newest: emptied
    };
    field()->text = "typed";
    field()->MoveTextEnd();
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(KeyCodeName(p.key)) + " -> " + p.text);
        Tap(p.key);
        EXPECT_EQ(field()->text, p.text);
        EXPECT_EQ(console()->historyCursor(), p.cursor);
        // The caret belongs at the end of the text; its size in bytes serves as the position
        // because these texts are ASCII.
        EXPECT_EQ(field()->caretPosition(), static_cast<int>(field()->text.size()));
    }
    // Hidden, the keys still recall.
    Tap(KeyCode::BackQuote);
    ASSERT_FALSE(panel()->activeSelf());
    // The presses left the cursor at 2, one past the newest, so one step up gives the newest
    // entry.
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(field()->text, "second");
}

TEST_F(ConsoleView, EndOfEditOnlyWhileThePanelItselfIsActive) {
    ASSERT_TRUE(LoadConsole());
    field()->text = "logc";
    // Called directly, so that the panel's state decides and not the focus. While the panel is
    // hidden the line is neither run nor cleared.
    console()->OnEndEdit();
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(field()->text, "logc");
    panel()->SetActive(true);
    console()->OnEndEdit();
    EXPECT_EQ(history().back(), "logc");
}

TEST_F(ConsoleView, AnySceneIncludesThePrefabByCopyingItsObjectsAndTemplates) {
    nlohmann::json scene = {{"name", "GamePlayLike"},
                            {"objects", {{{"name", "Player"}, {"tag", "Player"}}, {{"name", "HUD"}}}},
                            {"templates", {{{"name", "Bullet"}}}}};
    const nlohmann::json prefab = PrefabDocument();
    for (auto& o : prefab["objects"]) scene["objects"].push_back(o);
    // The line templates must come along with the objects, since the console makes its lines from
    // them.
    for (auto& t : prefab["templates"]) scene["templates"].push_back(t);
    ASSERT_TRUE(LoadScene(scene.dump(), "GamePlayLike")) << lastLoadError->ToString();
    Step();
    ASSERT_NE(console(), nullptr);
    Open();
    Type("logc");  // the store holds the echo only
    EXPECT_TRUE(HasLog("There are 1 reported logs.", LogType::Log));
    EXPECT_EQ(ShownTexts().back(), "There are 1 reported logs.");
}

TEST_F(ConsoleView, TheNextScenesConsoleShowsTheWholeStoredLogAndOwnsTheBoundCommands) {
    ASSERT_TRUE(LoadRedConsole());
    Debug::Log("kept across scenes");
    SceneManager::RegisterSceneText("Empty", R"({"objects": [{"name": "Nothing"}]})");
    SceneManager::LoadScene("Empty");
    Step();
    ASSERT_EQ(console(), nullptr);
    // The six free commands stay; the two bound to the console went with it.
    const auto& commands = DebugCommands::Instance().Commands();
    // The command table outlives scenes, so commands tied to a destroyed console must leave it:
    // plogs and setaf are missing from this list.
    std::vector<std::string> names;
    for (auto& c : commands) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"help", "clear", "history", "logc", "loadscene", "quit"}));

    ASSERT_TRUE(LoadRedConsole());
    // The stored record appears again below the new console's header. The header shows once
    // because it was never stored.
    EXPECT_EQ(ShownTexts(),
              (std::vector<std::string>{"<color=#FF0000>Console</color>", "kept across scenes"}));
    EXPECT_TRUE(DebugCommands::Instance().HasCommand("plogs"));
    EXPECT_EQ(DebugCommands::Instance().Commands().back().name, "setaf");
    Open();
    // The setting changes on the second console, so the command acts on that one and not on the
    // one that went before.
    Type("setAF f");
    EXPECT_FALSE(console()->autoFocusInputField);
}

}  // namespace
