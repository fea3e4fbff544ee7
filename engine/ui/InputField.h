#pragma once
// A one-line text entry. While it has the focus (ActivateInputField) it takes the typed text of
// the UI text feed (UIInput.h) at the caret, Backspace removes the character before the caret,
// and Return submits: the field gives up the focus, then onEndEdit runs with the text.
//
// Losing the focus any other way (another field activated, the object hidden or disabled,
// interactable cleared, DeactivateInputField) does NOT run onEndEdit: only a submit does, so
// hiding a panel never sends a half-typed line anywhere. The text stays as it was.
//
// Control characters in the feed (line feeds, tabs, ...) are dropped: the field holds one line.
// Text set from code is taken as is.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEvent.h"

namespace engine {

class InputField : public Selectable {
public:
    std::string text;     ///< UTF-8; code and scenes may set it at any time (the caret stays inside it)
    TextEvent onEndEdit;  ///< run on submit (Return while focused)

    /// Is this the field being typed into?
    bool isFocused() const;
    /// Gives this field the focus (taking it from any other field) and puts the caret at the end
    /// of the text. Text still waiting in the feed is dropped when the focus arrives: only what
    /// is typed from then on reaches the field. Ignored unless the field is active, enabled and
    /// interactable.
    void ActivateInputField();
    /// Drops the focus without running onEndEdit; nothing when not focused.
    void DeactivateInputField();

    /// Caret as a byte offset into `text`, 0..text.size(), always on a character boundary.
    int caretPosition() const;
    /// Clamped into the text and moved back to a character boundary.
    void setCaretPosition(int bytes);
    /// Caret after the last character.
    void MoveTextEnd() { caret_ = static_cast<int>(text.size()); }

    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<InputField>& t) {
        t.Field("text", &InputField::text).Field("onEndEdit", &InputField::onEndEdit);
    }

private:
    void Insert(const std::string& typed);
    void DeleteBeforeCaret();
    void Submit();
    int caret_ = 0;
};

}  // namespace engine
