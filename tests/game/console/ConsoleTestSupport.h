#pragma once
// A headless world with the console prefab loaded as a scene, a script input, and helpers that
// act as the player does: keys through the script input, typed text through the UI text feed.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIInput.h"
#include "game/console/ConsoleTypes.h"
#include "game/console/DebugCommands.h"
#include "game/console/DebugLogs.h"
#include "game/console/DeviceConsole.h"
#include "tests/support/HeadlessFixture.h"

namespace consoletest {

class ConsoleFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        game::RegisterConsoleTypes();
        game::DebugLogs::DestroyInstance();
        game::DebugCommands::DestroyInstance();
        world->AddSystem(std::make_unique<engine::InputSystem>(&script));
    }
    void TearDown() override {
        HeadlessFixture::TearDown();  // the consoles go with the world
        game::DebugLogs::DestroyInstance();
        game::DebugCommands::DestroyInstance();
    }

    /// The shipped prefab as a scene document.
    static nlohmann::json PrefabDocument() {
        std::ifstream in(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/prefabs/Console.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    /// The DeviceConsole component's settings in a prefab document.
    static nlohmann::json& ConsoleFields(nlohmann::json& doc) {
        for (auto& c : doc["objects"][0]["components"])
            if (c["type"] == "DeviceConsole") return c["fields"];
        throw std::runtime_error("no DeviceConsole in the prefab");
    }

    /// Loads the prefab, after `edit` has changed it, as scene `name`, and runs one frame.
    bool LoadConsole(const std::function<void(nlohmann::json&)>& edit = {},
                     const std::string& name = "ConsoleScene") {
        nlohmann::json doc = PrefabDocument();
        if (edit) edit(doc);
        if (!LoadScene(doc.dump(), name)) return false;
        Step();
        return true;
    }

    game::DeviceConsole* console() const {
        engine::GameObject* go = Find("Console");
        return go ? go->GetComponent<game::DeviceConsole>() : nullptr;
    }
    engine::GameObject* panel() const { return console()->uiContainer.get(); }
    engine::InputField* field() const { return console()->commandInputField.get(); }
    game::DebugLogs& store() const { return game::DebugLogs::Instance(); }
    const std::deque<std::string>& history() const {
        return game::DebugCommands::Instance().CommandHistory();
    }

    /// Holds `key` for one frame and lets it go in the next.
    void Tap(engine::KeyCode key) {
        script.Press(key);
        Step();
        script.Release(key);
        Step();
    }
    /// Shows the console with the back-quote key.
    void Open() {
        if (!panel()->activeSelf()) Tap(engine::KeyCode::BackQuote);
    }
    /// Types `line` into the focused field and submits it with Return.
    void Type(const std::string& line) {
        engine::UIInput::TypeText(line);
        Tap(engine::KeyCode::Return);
    }

    /// The texts of the lines on screen, oldest first.
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> out;
        for (auto& shown : console()->shownLines()) out.push_back(shown.line->textUI->text);
        return out;
    }
    engine::ScriptInput script;
};

}  // namespace consoletest
