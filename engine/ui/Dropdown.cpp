/*
 * Keeps a chosen index, its caption text and the open list in step. Setters clamp through Clamped
 * and then rewrite the caption. Whether the list is open is not stored here: UI holds the one
 * expanded drop-down, and Show, Hide and IsExpanded compare against it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/ui/UI.h"

namespace engine {

int Dropdown::Clamped(int v) const {
    const int last = static_cast<int>(options.size()) - 1;
    // Without options `last` is -1, so this test also covers the empty list.
    if (last < 0 || v < 0) return 0;
    return v > last ? last : v;
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = Clamped(v);
    RefreshShownValue();
}

void Dropdown::setValue(int v) {
    const int before = value_;
    SetValueWithoutNotify(v);
    // Compares after clamping: with 3 options and value 2, setting 9 gives 2 again and nobody is
    // notified.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    // A negative value from a scene file becomes a huge index here and gives an empty caption.
    const auto i = static_cast<std::size_t>(value_);
    caption->text = i < options.size() ? options[i] : std::string();
}

bool Dropdown::Choose(int index) {
    const std::string path = gameObject()->path();
    if (!isActiveAndEnabled()) {
        Debug::LogError("Dropdown: '" + path + "' is not active and enabled");
        return false;
    }
    if (!interactable) {
        Debug::LogError("Dropdown: '" + path + "' is not interactable");
        return false;
    }
    if (index < 0 || index >= static_cast<int>(options.size())) {
        Debug::LogError("Dropdown: '" + path + "' has no item " + std::to_string(index) + " (it has " +
                        std::to_string(options.size()) + ")");
        return false;
    }
    // Closed before setValue, so onValueChanged handlers see the list already shut.
    Hide();
    Trace::Emit("dropdown_chosen", {{"path", path}, {"value", index}});
    setValue(index);
    return true;
}

bool Dropdown::IsExpanded() const {
    return UI::expandedDropdown() == this && isActiveAndEnabled() && interactable;
}

void Dropdown::Show() {
    if (!isActiveAndEnabled() || !interactable) return;
    listScroll_ = value_;
    UI::SetExpanded(this);
}

void Dropdown::Hide() {
    // Leaves another drop-down's open list alone.
    if (UI::expandedDropdown() == this) UI::SetExpanded(nullptr);
}

void Dropdown::Toggle() {
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() { Hide(); }

}  // namespace engine
