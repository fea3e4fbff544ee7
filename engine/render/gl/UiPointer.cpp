/*
 * Turns touches and mouse button 0 into presses and, on release, into clicks, focus changes and
 * drop-down actions. OnFrameStart collects the shown elements once, refreshes the hovered widget
 * and feeds that list with each event to Down or Up. Down records what was hit in presses_, keyed
 * by finger id; Up removes the record and acts only if the release hits the same thing.
 */
#include "engine/render/gl/UiPointer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/gl/UiDropdownList.h"
#include "engine/render/gl/UiTree.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

constexpr int kLoneMouse = -1;  // the mouse's finger id when it does not count as a touch

Selectable* TopmostAt(const std::vector<UiElement>& elements, float x, float y) {
    // Walked backwards because later elements are drawn on top.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->selectable && it->selectable->interactable && RectContains(it->rect, x, y))
            return it->selectable;
    return nullptr;
}

// The topmost shown plain element with click handlers at (x, y), when no widget is hit there.
GameObject* ClickTargetAt(const std::vector<UiElement>& elements, float x, float y) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!RectContains(it->rect, x, y)) continue;
        // Even a widget that is not interactable, which TopmostAt skips, ends the search, so plain
        // elements beneath it get no click.
        if (it->selectable) return nullptr;
        if (HasPointerClickHandler(it->object)) return it->object;
    }
    return nullptr;
}

}  // namespace

bool UiPointer::IsPressed(const Selectable* widget) const {
    return widget && std::any_of(presses_.begin(), presses_.end(),
                                 [&](const Press& p) { return p.target.get() == widget; });
}

void UiPointer::Down(const std::vector<UiElement>& shown, int fingerId, float x, float y) {
    // Keeps at most one press per finger, should an earlier one have had no release.
    std::erase_if(presses_, [&](const Press& p) { return p.fingerId == fingerId; });
    Dropdown* open = nullptr;
    ScreenRect anchor;
    DropdownListLayout list;
    if (FindOpenList(shown, static_cast<float>(Screen::height()), open, anchor, list)) {
        if (RectContains(list.box, x, y)) {
            presses_.push_back(Press{fingerId, open, true, HitDropdownList(list, x, y), {}});
            return;
        }
        // A press on the drop-down itself falls through and is recorded as a normal press. Hiding
        // the list here would make the Toggle on release open it again.
        if (!RectContains(anchor, x, y)) {  // a press beside the list only closes it
            open->Hide();
            return;
        }
    }
    if (Selectable* target = TopmostAt(shown, x, y))
        presses_.push_back(Press{fingerId, target, false, 0, {}});
    else if (GameObject* plain = ClickTargetAt(shown, x, y))
        presses_.push_back(Press{fingerId, {}, false, 0, plain});
}

void UiPointer::Up(const std::vector<UiElement>& shown, int fingerId, float x, float y, bool canceled) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.fingerId == fingerId; });
    if (it == presses_.end()) return;
    // Copied and erased before anything is called, so IsPressed no longer counts this press while
    // click handlers run.
    const Press press = *it;
    presses_.erase(it);
    if (GameObject* plain = press.clickObject.get()) {
        if (!canceled && ClickTargetAt(shown, x, y) == plain)
            SendPointerClick(plain, PointerEventData{Vector2(x, y), fingerId});
        return;
    }
    Selectable* target = press.target.get();
    if (canceled || !target) return;
    if (press.onList) {
        Dropdown* open = nullptr;
        ScreenRect anchor;
        DropdownListLayout list;
        // The list may have closed, or another may have opened, since the press.
        if (!FindOpenList(shown, static_cast<float>(Screen::height()), open, anchor, list) || open != target)
            return;
        const int hit = HitDropdownList(list, x, y);
        // Going down on option 2 and up on option 3 chooses neither.
        if (hit != press.listHit) return;
        if (hit >= 0) open->Choose(hit);
        else if (hit == kListUp) open->setListScroll(list.first - list.page);
        else if (hit == kListDown) open->setListScroll(list.first + list.page);
        return;
    }
    if (TopmostAt(shown, x, y) != target) return;
    if (auto* button = dynamic_cast<Button*>(target)) UI::Click(button);
    else if (auto* field = dynamic_cast<InputField*>(target)) field->ActivateInputField();
    else if (auto* dropdown = dynamic_cast<Dropdown*>(target)) dropdown->Toggle();
}

void UiPointer::OnFrameStart() {
    World* world = World::current();
    if (!world) return;
    const std::vector<UiElement> elements = CollectUi(*world);

    const Vector3 mouse = Input::mousePosition();
    hovered_ = TopmostAt(elements, mouse.x, mouse.y);

    const int count = Input::touchCount();
    for (int i = 0; i < count; ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: Down(elements, t.fingerId, t.position.x, t.position.y); break;
            case TouchPhase::Ended: Up(elements, t.fingerId, t.position.x, t.position.y, false); break;
            case TouchPhase::Canceled: Up(elements, t.fingerId, t.position.x, t.position.y, true); break;
            default: break;
        }
    }
    // When the mouse counts as a touch, its events came through the loop above; reading the button
    // too would handle them twice.
    if (!Input::mouseAsTouch()) {
        // Down goes before Up, so a press and release within one frame still click.
        if (Input::GetMouseButtonDown(0)) Down(elements, kLoneMouse, mouse.x, mouse.y);
        if (Input::GetMouseButtonUp(0)) Up(elements, kLoneMouse, mouse.x, mouse.y, false);
    }
}

}  // namespace engine
