#pragma once
// What the player does with the widgets, as a script or test does it: click a button by object
// path, and which widget is selected or being typed into. Main thread only; the selection and
// the focus belong to the running world (none with no world).
#include <string>

namespace engine {

class Button;
class InputField;
class Selectable;

class UI {
public:
    UI() = delete;

    /// Clicks the Button on the object at `path` ("Canvas/Panel/Button", names from the scene
    /// root; inactive objects are searched too, so the error can say why). Runs the button's
    /// onClick and emits Trace "button_clicked" {path}. False with an error log, and nothing
    /// run, when no object is at the path, the object is not active in the hierarchy, it has no
    /// Button, the Button is disabled, or it is not interactable.
    static bool Click(const std::string& path);
    /// The same for a button in hand; null is refused with an error log.
    static bool Click(Button* button);

    /// The selected widget (last Select), or null once it is destroyed.
    static Selectable* selected();
    /// The input field being typed into, or null. At most one field has the focus.
    static InputField* focusedInputField();

private:
    friend class Selectable;
    friend class InputField;
    static void SetSelected(Selectable* s);
    static void SetFocused(InputField* field);
};

}  // namespace engine
