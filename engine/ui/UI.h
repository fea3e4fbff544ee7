#pragma once
// What the player does with the widgets, as a script or test does it: click a widget by object
// path, and which widget is selected, being typed into or has its list open. Main thread only;
// the selection, the focus and the open list belong to the running world (none with no world).
#include <string>

namespace engine {

class Button;
class Dropdown;
class GameObject;
class InputField;
class Selectable;

class UI {
public:
    UI() = delete;

    /// Clicks the widget on the object at `path` ("Canvas/Panel/Button", names from the scene
    /// root; inactive objects are searched too, so the error can say why):
    ///   - a Button: runs its onClick and emits Trace "button_clicked" {path};
    ///   - a Dropdown: opens its list, or closes it when open;
    ///   - an object with neither but with click handlers (PointerClick.h): tells them, emits
    ///     Trace "pointer_clicked" {path};
    ///   - no object at the path, but the path is a Dropdown's path followed by "/Item N"
    ///     (N a decimal option index): picks option N (Dropdown::Choose).
    /// False with an error log, and nothing run, when no object is at the path, the object is
    /// not active in the hierarchy, it has no widget and no click handler, the widget is disabled, or it is
    /// not interactable.
    static bool Click(const std::string& path);
    /// The same for a button in hand; null is refused with an error log.
    static bool Click(Button* button);

    /// Does Click(path) have something to click: an object at `path` (active or not), or a
    /// drop-down item of the "/Item N" form? Logs nothing.
    static bool HasClickTarget(const std::string& path);
    /// The object at `path` from a scene root, inactive objects included, or null.
    static GameObject* FindByPath(const std::string& path);

    /// The selected widget (last Select), or null once it is destroyed.
    static Selectable* selected();
    /// The input field being typed into, or null. At most one field has the focus.
    static InputField* focusedInputField();
    /// The drop-down whose list is open, or null. At most one list is open.
    static Dropdown* expandedDropdown();

private:
    friend class Selectable;
    friend class InputField;
    friend class Dropdown;
    static void SetSelected(Selectable* s);
    static void SetFocused(InputField* field);
    static void SetExpanded(Dropdown* dropdown);
};

}  // namespace engine
