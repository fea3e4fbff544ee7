/*
 * Turns object paths into clicks on widgets and remembers which widget is selected, focused or
 * expanded. A click by path looks for a real object first, and only then reads the path as an
 * option of a drop-down. On a found object a Button is tried before a Dropdown, and click handlers
 * come last. Refusals log an error and return false. The selection, focus and open list live in
 * one record per world, so with no world the getters give null and the setters do nothing.
 */
#include "engine/ui/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClick.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// The running world's selection and focus.
struct UiState {
    Ref<Selectable> selected;
    Ref<InputField> focused;
    Ref<Dropdown> expanded;
};

UiState* S() { return World::CurrentService<UiState>(); }

// "PATH/Item N" with N a plain decimal: the drop-down's path and the option index; else false.
bool SplitItemPath(const std::string& path, std::string& owner, int& index) {
    static constexpr std::string_view kItem = "/Item ";
    // The last "/Item " counts, so an owner may contain one itself: "Canvas/Item Box/Item 2" gives
    // "Canvas/Item Box" and 2. A match at 0 would leave no owner path.
    const auto at = path.rfind(kItem);
    if (at == std::string::npos || at == 0) return false;
    const std::string digits = path.substr(at + kItem.size());
    // Nine digits reach at most 999999999, which fits a 32-bit int, so stoi below cannot throw.
    if (digits.empty() || digits.size() > 9) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    owner = path.substr(0, at);
    index = std::stoi(digits);
    return true;
}

// Leaves the index unchecked against the drop-down's options, so HasClickTarget also accepts an
// item number past the end of the list.
Dropdown* ItemOwner(const std::string& path, int& index) {
    std::string owner;
    if (!SplitItemPath(path, owner, index)) return nullptr;
    GameObject* go = UI::FindByPath(owner);
    return go ? go->GetComponent<Dropdown>() : nullptr;
}

}  // namespace

// Inactive objects are searched too (GameObject::Find skips those, and a click on a hidden
// button must say that it is hidden, not that it is missing).
GameObject* UI::FindByPath(const std::string& path) {
    World* w = World::current();
    if (!w || path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (GameObject* go : w->objects()) {
        // Only roots can match the first name: "Canvas/Panel/Button" picks a root "Canvas", then
        // looks up "Panel/Button" below it.
        if (!go || go->transform()->parent() || go->name() != head) continue;
        if (slash == std::string::npos) return go;
        // A root without the rest of the path does not end the search, since a later root may have
        // the same name.
        if (Transform* t = go->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

bool UI::HasClickTarget(const std::string& path) {
    int index = 0;
    return FindByPath(path) || ItemOwner(path, index);
}

bool UI::Click(const std::string& path) {
    GameObject* go = FindByPath(path);
    if (!go) {
        int index = 0;
        // Reached only when no object has this exact path, so a real child named "Item 2" wins
        // over option 2.
        if (Dropdown* dropdown = ItemOwner(path, index)) {
            if (!dropdown->gameObject()->activeInHierarchy()) {
                Debug::LogError("UI.Click: '" + dropdown->gameObject()->path() + "' is not active");
                return false;
            }
            return dropdown->Choose(index);
        }
        Debug::LogError("UI.Click: no object at '" + path + "'");
        return false;
    }
    if (!go->activeInHierarchy()) {
        Debug::LogError("UI.Click: '" + path + "' is not active");
        return false;
    }
    if (Button* button = go->GetComponent<Button>()) return Click(button);
    if (Dropdown* dropdown = go->GetComponent<Dropdown>()) {
        if (!dropdown->isActiveAndEnabled() || !dropdown->interactable) {
            Debug::LogError("UI.Click: the Dropdown on '" + path +
                            "' is not active, enabled and interactable");
            return false;
        }
        dropdown->Toggle();
        return true;
    }
    // Traced after the handlers have run, and only if the send reports success; a button's trace
    // comes before its calls.
    if (SendPointerClick(go, PointerEventData{})) {
        Trace::Emit("pointer_clicked", {{"path", path}});
        return true;
    }
    Debug::LogError("UI.Click: '" + path + "' has no Button or Dropdown, and no click handler");
    return false;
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
    // Emitted ahead of the calls, so the click precedes in the trace whatever they emit. The
    // button is not used again after Invoke returns.
    Trace::Emit("button_clicked", {{"path", path}});
    button->onClick.Invoke();
    return true;
}

Selectable* UI::selected() { return S() ? S()->selected.get() : nullptr; }
InputField* UI::focusedInputField() { return S() ? S()->focused.get() : nullptr; }
Dropdown* UI::expandedDropdown() { return S() ? S()->expanded.get() : nullptr; }
// Only records the drop-down, replacing the previous one without closing its list; null clears the
// record.
void UI::SetExpanded(Dropdown* dropdown) {
    if (UiState* state = S()) state->expanded = dropdown;
}
void UI::SetSelected(Selectable* s) {
    if (UiState* state = S()) state->selected = s;
}
void UI::SetFocused(InputField* field) {
    if (UiState* state = S()) state->focused = field;
}

void Selectable::Select() {
    // A refused call is silent and leaves the previous selection in place.
    if (!isActiveAndEnabled() || !interactable) return;
    UI::SetSelected(this);
}

}  // namespace engine
