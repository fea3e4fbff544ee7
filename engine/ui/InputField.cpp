#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIInput.h"

namespace engine {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Typed text without control characters (C0 and DEL); everything else is kept byte for byte.
std::string Printable(const std::string& typed) {
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) continue;
        out += c;
    }
    return out;
}

}  // namespace

bool InputField::isFocused() const { return UI::focusedInputField() == this; }

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !interactable) return;
    // Text typed before the focus arrived belongs to no field; this also keeps the character of
    // a key that opens a panel (a back-quote) out of the field the panel focuses.
    if (!isFocused()) UIInput::TakeTypedText();
    UI::SetFocused(this);
    MoveTextEnd();
}

void InputField::DeactivateInputField() {
    if (isFocused()) UI::SetFocused(nullptr);
}

int InputField::caretPosition() const {
    int c = caret_ < 0 ? 0 : caret_;
    const int size = static_cast<int>(text.size());
    if (c > size) c = size;
    while (c > 0 && c < size && IsContinuation(text[static_cast<std::size_t>(c)])) --c;
    return c;
}

void InputField::setCaretPosition(int bytes) {
    caret_ = bytes;
    caret_ = caretPosition();
}

void InputField::Update() {
    if (!isFocused()) return;
    if (!interactable) {
        DeactivateInputField();
        return;
    }
    // Text first, then the keys: a line typed and submitted in the same frame is submitted whole.
    const std::string typed = UIInput::TakeTypedText();
    if (!typed.empty()) Insert(Printable(typed));
    if (Input::GetKeyDown(KeyCode::Backspace)) DeleteBeforeCaret();
    if (Input::GetKeyDown(KeyCode::Return)) Submit();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Insert(const std::string& typed) {
    const int at = caretPosition();
    text.insert(static_cast<std::size_t>(at), typed);
    caret_ = at + static_cast<int>(typed.size());
}

void InputField::DeleteBeforeCaret() {
    int end = caretPosition();
    if (end == 0) return;
    int start = end - 1;
    while (start > 0 && IsContinuation(text[static_cast<std::size_t>(start)])) --start;
    text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    caret_ = start;
}

void InputField::Submit() {
    // The focus goes first, so that a handler may give it straight back (a console does).
    const std::string submitted = text;
    DeactivateInputField();
    onEndEdit.Invoke(submitted);
}

}  // namespace engine
