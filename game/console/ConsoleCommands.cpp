// The console's eight built-in commands. The first six act on nothing but the engine and the
// store, and stay registered when the console goes; "plogs" and "setAF" act on their console.
#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneManager.h"
#include "game/console/DebugCommands.h"
#include "game/console/DeviceConsole.h"

namespace game {

using namespace engine;

namespace {

void Help(const std::vector<std::string>&) {
    const std::vector<DebugCommands::Command> commands = DebugCommands::Instance().Commands();
    for (const auto& c : commands) {
        std::string line = c.name;
        if (!c.argsDescription.empty()) line += " " + c.argsDescription;
        if (!c.description.empty()) line += " - " + c.description;
        Debug::Log(line);
    }
}

void Clear(const std::vector<std::string>&) { DebugLogs::Instance().ClearLogs(); }

void History(const std::vector<std::string>&) {
    const std::deque<std::string> history = DebugCommands::Instance().CommandHistory();
    for (const auto& word : history) Debug::Log(word);
}

void LogCount(const std::vector<std::string>&) {
    Debug::Log("There are " + std::to_string(DebugLogs::Instance().Logs().size()) + " reported logs.");
}

// The name is looked up in the build list by SceneManager (an unknown name is an error log
// there, and a name is never used as a path).
void LoadScene(const std::vector<std::string>& words) {
    if (words.size() != 2) {
        Debug::LogError("Please specify a scene name.");
        return;
    }
    SceneManager::LoadScene(words[1]);
}

void Quit(const std::vector<std::string>&) { Application::Quit(); }

// A decimal integer with an optional sign that fits an int; anything else (blanks, a fraction,
// digits beyond the int range) is refused.
bool ParseIndex(const std::string& word, int& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    const char* digits = first;
    if (digits != last && (*digits == '+' || *digits == '-')) ++digits;
    if (digits == last) return false;
    for (const char* p = digits; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    // from_chars takes a minus but not a plus.
    if (*first == '+') first = digits;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

}  // namespace

void DeviceConsole::RegisterCommands() {
    DebugCommands& registry = DebugCommands::Instance();
    registry.RegisterCommand("help", Help, "Prints list of commands", "");
    registry.RegisterCommand("clear", Clear, "Clears all text from the debug console", "");
    registry.RegisterCommand("history", History, "Prints list of all previous commands", "");
    registry.RegisterCommand("logc", LogCount, "Prints the number of logs currently held by DebugLogs", "");
    registry.RegisterCommand("loadscene", LoadScene, "Loads the scene with the given name", "<scene_name>");
    registry.RegisterCommand("quit", Quit, "Closes the app", "");
    // Bound to this console through a weak link: a dead console is never called.
    Ref<DeviceConsole> self(this);
    registry.RegisterCommand(
        "plogs",
        [self](const std::vector<std::string>& words) {
            if (DeviceConsole* c = self.get()) c->PrintLogs(words);
        },
        "Clears the console and prints the logs in the specified range", "<start_index> <end_index>");
    registry.RegisterCommand(
        "setAF",
        [self](const std::vector<std::string>& words) {
            if (DeviceConsole* c = self.get()) c->SetAutoFocus(words);
        },
        "Sets the boolean value of the Auto Focus Input Field property.", "< true | false >");
}

void DeviceConsole::PrintLogs(const std::vector<std::string>& words) {
    if (words.size() != 3) {
        Debug::Log("Need to specify a start index and end index.");
        return;
    }
    int start = 0;
    int end = 0;
    if (!ParseIndex(words[1], start)) {
        Debug::Log("Start index must in an integer.");
        return;
    }
    if (!ParseIndex(words[2], end)) {
        Debug::Log("End index must in an integer.");
        return;
    }
    if (end < start) return;
    const auto& logs = DebugLogs::Instance().Logs();
    const long long count = static_cast<long long>(logs.size());
    long long first = start < 0 ? 0 : start;
    long long last = end >= count ? count - 1 : end;
    ClearScreen();
    // Indexed afresh each time: a line that fails to show may log and so change the store.
    for (long long i = first; i <= last && i < static_cast<long long>(logs.size()); ++i) {
        const DebugLogs::Log record = logs[static_cast<std::size_t>(i)];
        ShowLog(record, std::to_string(i) + ":");
    }
}

void DeviceConsole::SetAutoFocus(const std::vector<std::string>& words) {
    if (words.size() == 2 && (words[1] == "t" || words[1] == "true")) {
        autoFocusInputField = true;
    } else if (words.size() == 2 && (words[1] == "f" || words[1] == "false")) {
        autoFocusInputField = false;
    } else {
        Debug::LogError("Please specify either t or f.");
    }
}

}  // namespace game
