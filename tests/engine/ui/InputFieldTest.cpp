/*
 * Drives two input fields with typed text and scripted keys, and checks how the text is edited,
 * who holds the focus and when onEndEdit fires. The first field reports a submission in two ways:
 * a call bound in the scene, which lands in the call recorder, and a listener, which appends to a
 * list. Typed text reaches the focused field during a step, so the tests type, step and then read.
 * Both fields sit under one panel, so hiding it takes the focus away without touching the field
 * itself.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace uitest;

namespace {

class Fields : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A failed load stops here and the test body does not run. The lookups below dereference
        // their results unchecked and rely on this.
        ASSERT_TRUE(LoadScene(R"({"objects": [
            {"name": "Target", "components": [{"type": "UiClickTarget"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Panel", "children": [
                {"name": "Field", "components": [{"type": "InputField", "fields": {"onEndEdit": [
                    {"target": "Target", "component": "UiClickTarget", "method": "Poke"}]}}]},
                {"name": "Other", "components": [{"type": "InputField"}]}]}]}]})"));
        field = Find("Canvas/Panel/Field")->GetComponent<InputField>();
        other = Find("Canvas/Panel/Other")->GetComponent<InputField>();
        field->onEndEdit.AddListener([this](const std::string& text) { submitted.push_back(text); });
        Step();
    }

    /// Types `text` and presses Return in the same frame, then lets Return go.
    void TypeAndSubmit(const std::string& text) {
        // The text must be queued before Tap, because Tap steps the frame in which both are
        // handled.
        UIInput::TypeText(text);
        Tap(KeyCode::Return);
    }

    // Both fields belong to the loaded scene; the fixture only points at them.
    InputField* field = nullptr;
    InputField* other = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(Fields, TypedTextAndReturnSubmitOnceThenTheFocusIsGone) {
    field->ActivateInputField();
    EXPECT_TRUE(field->isFocused());
    UIInput::TypeText("hel");
    Step();
    EXPECT_EQ(field->text, "hel");
    // The field has to take in "lo" before it acts on Return, or it would submit "hel".
    TypeAndSubmit("lo");
    EXPECT_EQ(submitted, std::vector<std::string>{"hello"});
    // The call bound in the scene runs once too, next to the listener added in code.
    EXPECT_EQ(calls().Joined(), "Target.Poke");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text, "hello");
    // Return again, unfocused, sends nothing.
    Tap(KeyCode::Return);
    EXPECT_EQ(submitted.size(), 1u);
}

TEST_F(Fields, AHandlerMayTakeTheFocusBack) {
    // The focus must be released before the handlers run. If it were dropped afterwards, it would
    // undo this activation and "two" would reach no field. Clearing the text is why the second
    // submission reads "two" and not "onetwo".
    field->onEndEdit.AddListener([this](const std::string&) {
        field->text.clear();
        field->ActivateInputField();
    });
    field->ActivateInputField();
    TypeAndSubmit("one");
    TypeAndSubmit("two");
    EXPECT_EQ(submitted, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(field->isFocused());
}

TEST_F(Fields, EditingTable) {
    struct Case {
        const char* what;
        std::string start;
        int caret;  // -1: end
        std::string typed;
        int backspaces;
        std::string expected;
    };
    // Carets count bytes, while edits work on whole characters. \xC3\xA9 is one character of two
    // bytes, so caret 1 falls inside it and moves back to 0, which puts the typed "a" in front.
    // Backspace after "x" and a four-byte character removes all four bytes and leaves "x".
    const Case cases[] = {
        {"plain typing", "", -1, "abc", 0, "abc"},
        {"control characters are dropped", "", -1, "a\tb\nc\r\x7F", 0, "abc"},
        {"backspace removes one character", "abc", -1, "", 1, "ab"},
        {"backspace removes a whole two-byte character", "caf\xC3\xA9", -1, "", 1, "caf"},
        {"backspace removes a whole four-byte character", "x\xF0\x9F\x98\x80", -1, "", 1, "x"},
        {"backspace on empty text does nothing", "", -1, "", 3, ""},
        {"typing at a caret inside the text", "hlo", 1, "el", 0, "hello"},
        {"a caret inside a character moves back to its start", "\xC3\xA9", 1, "a", 0, "a\xC3\xA9"},
        {"a caret beyond the text is clamped", "ab", 99, "c", 0, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->text = c.start;
        field->ActivateInputField();
        // The caret is set after activation. With -1 it stays where activation puts it, which must
        // be the end: one backspace on "abc" gives "ab".
        if (c.caret >= 0) field->setCaretPosition(c.caret);
        UIInput::TypeText(c.typed);
        Step();
        // Each Tap presses and releases the key, so every round is a separate key press.
        for (int i = 0; i < c.backspaces; ++i) Tap(KeyCode::Backspace);
        EXPECT_EQ(field->text, c.expected);
        // Ends the case without Return. The check after the loop shows that none of these
        // deactivations submitted anything.
        field->DeactivateInputField();
    }
    EXPECT_TRUE(submitted.empty());
}

TEST_F(Fields, LosingTheFocusNeverSubmits) {
    struct Case {
        const char* what;
        std::function<void()> loseFocus;
        std::function<void()> restore;
    };
    GameObject* panel = Find("Canvas/Panel");
    // Each case pairs a way to lose the focus with the step that undoes it, so that the field can
    // be activated again in the next case.
    const Case cases[] = {
        {"another field activated", [&] { other->ActivateInputField(); }, [] {}},
        {"panel hidden", [&] { panel->SetActive(false); }, [&] { panel->SetActive(true); }},
        {"field disabled", [&] { field->setEnabled(false); }, [&] { field->setEnabled(true); }},
        {"interactable cleared", [&] { field->interactable = false; }, [&] { field->interactable = true; }},
        {"deactivated", [&] { field->DeactivateInputField(); }, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->text.clear();
        field->ActivateInputField();
        UIInput::TypeText("half");
        Step();
        c.loseFocus();
        Step();
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(field->text, "half");
        // The field has lost the focus, so neither the text nor Return may reach it. In the first
        // case the other field receives both, but it has no handlers and nothing is recorded.
        TypeAndSubmit("more");
        EXPECT_EQ(field->text, "half");
        c.restore();
        other->DeactivateInputField();
    }
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(calls().Joined(), "");
}

TEST_F(Fields, FocusNeedsAnActiveEnabledInteractableField) {
    // One condition is broken at a time and then restored, so each refusal has a single cause.
    field->interactable = false;
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    field->interactable = true;
    field->setEnabled(false);
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    field->setEnabled(true);
    GameObject* panel = Find("Canvas/Panel");
    panel->SetActive(false);
    field->ActivateInputField();
    // Selecting is refused as well while the panel is hidden, so nothing is selected afterwards.
    field->Select();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(UI::selected(), nullptr);

    panel->SetActive(true);
    field->Select();
    EXPECT_EQ(UI::selected(), field);
    EXPECT_FALSE(field->isFocused());  // selecting alone does not start editing
    field->ActivateInputField();
    // Only one field holds the focus: activating the second takes it from the first without an
    // explicit deactivation.
    other->ActivateInputField();
    EXPECT_EQ(UI::focusedInputField(), other);
    EXPECT_FALSE(field->isFocused());
}

TEST_F(Fields, TextTypedWithNoFieldFocusedIsNeverDeliveredLater) {
    UIInput::TypeText("stale");
    // Text that no field takes must be dropped with its frame. If it stayed queued, "stale" would
    // appear in the field once it is activated.
    Step(2);
    field->ActivateInputField();
    Step();
    EXPECT_EQ(field->text, "");
    UIInput::TypeText("new");
    Step();
    EXPECT_EQ(field->text, "new");
    // Typed in the frame the focus arrives, before it arrived (the key that opened a panel).
    field->DeactivateInputField();
    // No step lies between typing and activation here, so activation itself has to discard the
    // text that is still waiting.
    UIInput::TypeText("`");
    field->ActivateInputField();
    Step();
    EXPECT_EQ(field->text, "new");
}

}  // namespace
