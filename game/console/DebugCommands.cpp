/*
 * Keeps the console commands in a vector and finds them by a linear search. Names are lower-cased
 * when stored and again at each lookup, so the plain comparisons ignore ASCII case. Execute does
 * the same to the typed word, records it, and then runs the first match.
 */
#include "game/console/DebugCommands.h"

#include <algorithm>

namespace game {

DebugCommands* DebugCommands::instance = nullptr;

std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

DebugCommands& DebugCommands::Instance() {
    if (!instance) instance = new DebugCommands();
    return *instance;
}

void DebugCommands::DestroyInstance() {
    delete instance;
    instance = nullptr;
}

void DebugCommands::RegisterCommand(const std::string& name, CommandHandler handler,
                                    const std::string& description, const std::string& argsDescription) {
    std::string lower = AsciiLower(name);
    if (HasCommand(lower)) return;
    commands_.push_back(Command{std::move(lower), std::move(handler), description, argsDescription});
}

bool DebugCommands::HasCommand(const std::string& name) const {
    const std::string lower = AsciiLower(name);
    return std::any_of(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == lower; });
}

void DebugCommands::RemoveCommand(const std::string& name) {
    const std::string lower = AsciiLower(name);
    auto it =
        std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == lower; });
    if (it != commands_.end()) commands_.erase(it);
}

bool DebugCommands::Execute(std::vector<std::string>& words) {
    if (words.empty()) return false;
    words[0] = AsciiLower(words[0]);
    // Recorded before the handler runs, so "history" lists itself too unless maxHistory is 0.
    history_.push_back(words[0]);
    while (history_.size() > maxHistory && !history_.empty()) history_.pop_front();
    for (const Command& c : commands_) {
        if (c.name != words[0]) continue;
        // The handler may register or remove commands: run a copy, not the record.
        const CommandHandler handler = c.method;
        // A command registered with an empty handler still counts as found: nothing runs and the
        // result is true.
        if (handler) handler(words);
        // Leaving at once is required: the handler may have changed commands_, which can
        // invalidate the loop's iterator and `c`.
        return true;
    }
    return false;
}

}  // namespace game
