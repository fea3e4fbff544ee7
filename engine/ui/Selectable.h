#pragma once
// Widgets the player acts on: Button and InputField. Clicking and typing are driven by object
// path or by the text-input feed (UI.h, UIInput.h); the window layer adds pointer clicks later.
#include "engine/core/ActionList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Selectable : public Behaviour {
public:
    bool interactable = true;  ///< when clear, clicks are refused and an input field takes no focus

    /// Makes this the selected widget (UI::selected()). Ignored unless active, enabled and
    /// interactable. Selecting an input field does not start editing: see ActivateInputField.
    void Select();

    static void Reflect(TypeBuilder<Selectable>& t) { t.Field("interactable", &Selectable::interactable); }

protected:
    Selectable() = default;
};

/// A push button. Its click runs the bound calls of `onClick` (each a component's operation with
/// its argument, set in the scene file), then the run-time listeners; see UI::Click.
class Button : public Selectable {
public:
    /// Scene-file form: [{"target": "Canvas/Panel", "component": "LevelLoadManager",
    /// "method": "selectLevel", "arg": "Level3"}].
    ActionList onClick;

    static void Reflect(TypeBuilder<Button>& t) { t.Field("onClick", &Button::onClick); }
};

}  // namespace engine
