#pragma once
// A drop-down list: a box that shows the chosen option in its caption and, when clicked, opens a
// list of its options; picking one makes it the value.
//
// The value is an index into `options`. Setting it (value setter, or the player picking an item)
// clamps it into the options (0 while there are none), writes the option's text into the
// caption and, when it changed, runs onValueChanged with the new value. The caption is a Text,
// usually the drop-down's first child; without one nothing is written.
//
// Playing it headless, by object path (UI::Click, `--click`):
//   "Canvas/Dropdown"          opens the list, or closes it when open
//   "Canvas/Dropdown/Item 3"   picks option 3 (0-based: the value it gives), as opening the
//                              list and clicking that item does; the list closes
// An object really named "Item 3" under the drop-down takes the click instead. The window layer
// draws the open list over every other widget and clicks it with the mouse (UiPointer.h).
//
// At most one list is open at a time; opening one closes any other. Disabling or deactivating
// the drop-down closes its list, and a list never counts as open while the drop-down is not
// interactable.
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// The change event of a drop-down: the calls bound in the scene file, then the run-time
/// listeners with the new value. A bound call stored without an argument is handed the new
/// value; one with a stored argument gets that argument.
class DropdownEvent {
public:
    ActionList calls{ArgKind::Int};

    int AddListener(std::function<void(int)> listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int handle) { listeners_.Remove(handle); }
    void RemoveAllListeners() { listeners_.Clear(); }

    void Invoke(int value) const {
        calls.Invoke(MessageArg{value});
        listeners_.Invoke(value);
    }

    // Copies (object copies) keep the bound calls, not the run-time listeners.
    DropdownEvent() = default;
    DropdownEvent(const DropdownEvent& o) : calls(o.calls) {}
    DropdownEvent& operator=(const DropdownEvent& o) {
        calls = o.calls;
        return *this;
    }

private:
    Event<int> listeners_;
};

template <>
struct FieldCodec<DropdownEvent> {
    static std::string Name() { return FieldCodec<ActionList>::Name(); }
    static bool Read(const nlohmann::json& v, DropdownEvent& out, LinkResolver& links, std::string& err) {
        return FieldCodec<ActionList>::Read(v, out.calls, links, err);
    }
    static void Remap(DropdownEvent& e, const RemapFn& remap) {
        FieldCodec<ActionList>::Remap(e.calls, remap);
    }
};

class Dropdown : public Selectable {
public:
    /// Option texts, in list order. Change them through AddOptions / ClearOptions so that the
    /// caption follows; after changing the vector directly call RefreshShownValue.
    std::vector<std::string> options;
    /// Shows the chosen option's text; may be null.
    Ref<Text> captionText;
    /// Run when the value changes (not when it is set to what it already is).
    DropdownEvent onValueChanged;
    /// Height of one item of the open list, px; 0: the drop-down's own height.
    float itemHeight = 0.0f;

    /// A scene's value is taken as is (the options may be filled later); every set clamps.
    int value() const { return value_; }
    /// Clamps, updates the caption, and runs onValueChanged when the value changed.
    void setValue(int v);
    /// The same without running onValueChanged.
    void SetValueWithoutNotify(int v);
    /// Appends the texts and refreshes the caption (the value stays).
    void AddOptions(const std::vector<std::string>& texts);
    /// No options, value 0, an empty caption; onValueChanged does not run.
    void ClearOptions();
    /// Writes the text of the chosen option (empty with none) into the caption.
    void RefreshShownValue();

    /// The player picks option `index`: refused with an error log (false) when the drop-down is
    /// not active and enabled, not interactable, or `index` names no option. Otherwise the value
    /// becomes `index` (notifying when it changed), the list closes, and the pick is traced as
    /// "dropdown_chosen" {path, value}.
    bool Choose(int index);

    /// Is the list open?
    bool IsExpanded() const;
    /// Opens the list (closing any other), scrolled so that the chosen item is among the first
    /// shown. Ignored unless active, enabled and interactable.
    void Show();
    void Hide();
    /// Hide when open, else Show: what a click on the drop-down itself does.
    void Toggle();
    /// First option shown by the open list when not all of them fit; the window layer clamps it.
    int listScroll() const { return listScroll_; }
    void setListScroll(int first) { listScroll_ = first < 0 ? 0 : first; }

    void Start() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Dropdown>& t) {
        t.Field("options", &Dropdown::options)
            .Field("captionText", &Dropdown::captionText)
            .Field("value", &Dropdown::value_)
            .Field("onValueChanged", &Dropdown::onValueChanged)
            .Field("itemHeight", &Dropdown::itemHeight)
            .Op("Show", &Dropdown::Show)
            .Op("Hide", &Dropdown::Hide);
    }

private:
    int Clamped(int v) const;
    int value_ = 0;
    int listScroll_ = 0;
};

}  // namespace engine
