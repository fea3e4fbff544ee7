#pragma once
// Keyboard keys and mouse buttons, by code and by the lower-case names the input settings and
// Input::GetKey("...") use ("a", "0", "f1", "space", "left shift", "up", "`" or "backquote",
// "mouse 0", ...). Mouse0..Mouse6 read the mouse buttons, so an axis or button entry may name
// "mouse 0" like any key.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    LeftCommand,
    RightCommand,
    CapsLock,
    BackQuote,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Quote,
    Comma,
    Period,
    Slash,
    Backslash,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
    Count  ///< number of codes; not a key
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);
inline constexpr int kMouseButtonCount = 7;

/// The code for a key name (exact, lower case), or nullopt for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
/// The settings name of a code ("left shift"); "" for None and Count.
std::string_view KeyCodeName(KeyCode key);

/// 0..6 for Mouse0..Mouse6, -1 for keyboard keys.
constexpr int MouseButtonOf(KeyCode key) {
    const int i = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return i >= 0 && i < kMouseButtonCount ? i : -1;
}

}  // namespace engine
