#pragma once
// The console's command registry: command words mapped to handlers with a help text, the running
// of a typed line split into words, and the history of the command words run. One registry for
// the whole run; scene loads do not touch it.
//
// Command words are compared after ASCII lower-casing (A-Z only; other bytes, UTF-8 included,
// stay as they are), the same on every machine whatever its locale. The history is capped at
// maxHistory entries, the oldest dropped first.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace game {

class DebugCommands {
public:
    /// Takes the words of a typed line: the command word first (lower-cased), then the
    /// arguments as typed (empty words included).
    using CommandHandler = std::function<void(const std::vector<std::string>& words)>;

    /// A plain value holder.
    struct Command {
        std::string name;  ///< the command word, lower case
        CommandHandler method;
        std::string description;      ///< one-line help; may be empty
        std::string argsDescription;  ///< help for the arguments ("<scene_name>"); may be empty
    };

    /// The registry, made on first use. Never null.
    static DebugCommands& Instance();
    /// Destroys the registry; the next Instance() makes an empty one. Tests only.
    static void DestroyInstance();

    std::size_t maxHistory = 1000;  ///< history entries kept; beyond it the oldest are dropped

    /// Adds a command under the lower-cased `name`. A name already registered (in any case) is
    /// ignored silently: the earlier handler and texts stay.
    void RegisterCommand(const std::string& name, CommandHandler handler, const std::string& description,
                         const std::string& argsDescription);
    /// Is the lower-cased `name` registered?
    bool HasCommand(const std::string& name) const;
    /// Removes the command registered under the lower-cased `name`; nothing when there is none.
    void RemoveCommand(const std::string& name);

    /// Runs a typed line. Empty `words`: false, nothing recorded. Otherwise the first word is
    /// lower-cased in place (the caller sees it too), appended to the history (registered or
    /// not, empty or not), and the command of that name runs with all the words: true; no such
    /// command: false. Exceptions from the handler pass to the caller.
    bool Execute(std::vector<std::string>& words);

    /// Registration order.
    const std::vector<Command>& Commands() const { return commands_; }
    /// Command words run, lower-cased, oldest first.
    const std::deque<std::string>& CommandHistory() const { return history_; }

private:
    DebugCommands() = default;
    static DebugCommands* instance;
    std::vector<Command> commands_;
    std::deque<std::string> history_;
};

/// A-Z to a-z; every other byte unchanged.
std::string AsciiLower(std::string s);

}  // namespace game
