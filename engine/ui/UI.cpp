#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The running world's selection and focus.
struct UiState {
    Ref<Selectable> selected;
    Ref<InputField> focused;
};

UiState* S() { return World::CurrentService<UiState>(); }

// The object at `path` from a scene root, inactive ones included (GameObject::Find skips those,
// and a click on a hidden button must say that it is hidden, not that it is missing).
GameObject* FindByPath(const std::string& path) {
    World* w = World::current();
    if (!w || path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* go : w->objects()) {
        if (!go || go->transform()->parent() || go->name() != head) continue;
        if (slash == std::string::npos) return go;
        if (Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

bool UI::Click(const std::string& path) {
    GameObject* go = FindByPath(path);
    if (!go) {
        Debug::LogError("UI.Click: no object at '" + path + "'");
        return false;
    }
    if (!go->activeInHierarchy()) {
        Debug::LogError("UI.Click: '" + path + "' is not active");
        return false;
    }
    Button* button = go->GetComponent<Button>();
    if (!button) {
        Debug::LogError("UI.Click: '" + path + "' has no Button");
        return false;
    }
    return Click(button);
}

bool UI::Click(Button* button) {
    if (!button) {
        Debug::LogError("UI.Click: the button is null");
        return false;
    }
    const std::string path = button->gameObject()->path();
    if (!button->isActiveAndEnabled()) {
        Debug::LogError("UI.Click: the Button on '" + path + "' is not active and enabled");
        return false;
    }
    if (!button->interactable) {
        Debug::LogError("UI.Click: the Button on '" + path + "' is not interactable");
        return false;
    }
    Trace::Emit("button_clicked", {{"path", path}});
    button->onClick.Invoke();
    return true;
}

Selectable* UI::selected() { return S() ? S()->selected.get() : nullptr; }
InputField* UI::focusedInputField() { return S() ? S()->focused.get() : nullptr; }
void UI::SetSelected(Selectable* s) {
    if (UiState* state = S()) state->selected = s;
}
void UI::SetFocused(InputField* field) {
    if (UiState* state = S()) state->focused = field;
}

void Selectable::Select() {
    if (!isActiveAndEnabled() || !interactable) return;
    UI::SetSelected(this);
}

}  // namespace engine
