/*
 * Translates between key codes and their names in both directions. Both lookups read one table
 * object, built on first use from a list of special and punctuation keys plus four runs of names
 * (digits, letters, function keys, mouse buttons) that are paired with codes by position. Those
 * runs need the enum to keep each group consecutive and in the same order as the arrays here.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>
#include <unordered_map>

namespace engine {

namespace {

struct Named {
    KeyCode key;
    std::string_view name;
};

// The first name of a code is its canonical one (KeyCodeName); later ones are aliases.
constexpr Named kNamed[] = {
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Delete, "delete"},
    {KeyCode::Insert, "insert"},
    {KeyCode::Home, "home"},
    {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"},
    {KeyCode::PageDown, "page down"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightAlt, "right alt"},
    {KeyCode::LeftCommand, "left cmd"},
    {KeyCode::RightCommand, "right cmd"},
    {KeyCode::CapsLock, "caps lock"},
    {KeyCode::BackQuote, "`"},
    {KeyCode::BackQuote, "backquote"},
    {KeyCode::Minus, "-"},
    {KeyCode::Equals, "="},
    {KeyCode::LeftBracket, "["},
    {KeyCode::RightBracket, "]"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Quote, "'"},
    {KeyCode::Comma, ","},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Backslash, "\\"},
};

// Entry i belongs to the code i places after the first of its run, so index 3 is Alpha3.
// Reordering an array or the enum alone would shift the names.
constexpr std::array<std::string_view, 10> kDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, 26> kLetters = {"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                       "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                       "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr std::array<std::string_view, 12> kFunction = {"f1", "f2", "f3", "f4",  "f5",  "f6",
                                                        "f7", "f8", "f9", "f10", "f11", "f12"};
constexpr std::array<std::string_view, kMouseButtonCount> kMouse = {
    "mouse 0", "mouse 1", "mouse 2", "mouse 3", "mouse 4", "mouse 5", "mouse 6"};

// No range check: the caller keeps i within the run. Offset(KeyCode::A, 2) is KeyCode::C.
KeyCode Offset(KeyCode first, std::size_t i) {
    return static_cast<KeyCode>(static_cast<int>(first) + static_cast<int>(i));
}

// Both members hold views of the names, not copies. That works because the names added here are
// string literals, which live as long as the program.
struct Tables {
    std::unordered_map<std::string_view, KeyCode> byName;
    std::array<std::string_view, kKeyCodeCount> names{};

    void Add(KeyCode key, std::string_view name) {
        // emplace leaves an existing entry alone, so a name added twice would keep its first code.
        byName.emplace(name, key);
        auto& canonical = names[static_cast<std::size_t>(key)];
        if (canonical.empty()) canonical = name;
    }

    Tables() {
        for (const auto& n : kNamed) Add(n.key, n.name);
        for (std::size_t i = 0; i < kDigits.size(); ++i) Add(Offset(KeyCode::Alpha0, i), kDigits[i]);
        for (std::size_t i = 0; i < kLetters.size(); ++i) Add(Offset(KeyCode::A, i), kLetters[i]);
        for (std::size_t i = 0; i < kFunction.size(); ++i) Add(Offset(KeyCode::F1, i), kFunction[i]);
        for (std::size_t i = 0; i < kMouse.size(); ++i) Add(Offset(KeyCode::Mouse0, i), kMouse[i]);
    }
};

const Tables& GetTables() {
    // Built once; if several threads arrive first together, C++ lets one build it while the others
    // wait.
    static const Tables tables;
    return tables;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto& t = GetTables().byName;
    auto it = t.find(name);
    if (it == t.end()) return std::nullopt;
    return it->second;
}

std::string_view KeyCodeName(KeyCode key) {
    const int i = static_cast<int>(key);
    // Also stops a cast value outside the enum before it becomes an array index.
    if (i <= 0 || i >= kKeyCodeCount) return {};
    return GetTables().names[static_cast<std::size_t>(i)];
}

}  // namespace engine
