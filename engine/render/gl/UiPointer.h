#pragma once
// Pointer clicks on the retained widgets: the mouse and touches, as the input layer reports them,
// hit-tested against the shown widgets (UiTree.h). A press that goes down on a Button and comes
// up over the same Button clicks it (UI::Click: its onClick runs); on an InputField it gives the
// field the focus; on a Dropdown it opens its list, or closes it when open. Among overlapping widgets the one
// drawn last (on top) is hit; a widget that is not interactable or not enabled is passed through to the one
// below. A press and release over a plain element (no widget) with click handlers
// (PointerClick.h) tells them, when no widget lies over it.
//
// An open drop-down list (UiDropdownList.h) lies over everything: a press and release on one of
// its items picks that option (Dropdown::Choose), on an arrow scrolls it by a page. A press
// anywhere else but on the drop-down itself closes the list and reaches nothing below it.
//
// Add it to the world after the InputSystem, so that each frame it reads the input the input
// system has just polled (clicks then run at the start of the frame, before Update). The mouse
// counts through its touch (Input::mouseAsTouch()); with mouseAsTouch off, mouse button 0 counts
// on its own. No GL here.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct UiElement;

class UiPointer final : public WorldSystem {
public:
    void OnFrameStart() override;

    /// The widget under the mouse pointer this frame, or null.
    Selectable* hovered() const { return hovered_.get(); }
    /// Is a finger or the mouse holding `widget` down (went down on it and is still down)?
    bool IsPressed(const Selectable* widget) const;

private:
    struct Press {
        int fingerId = 0;
        Ref<Selectable> target;
        bool onList = false;  // went down on the open list, at `listHit` (UiDropdownList.h)
        int listHit = 0;
        Ref<GameObject> clickObject;  // went down on a plain element with click handlers
    };
    void Down(const std::vector<UiElement>& shown, int fingerId, float x, float y);
    void Up(const std::vector<UiElement>& shown, int fingerId, float x, float y, bool canceled);

    std::vector<Press> presses_;
    Ref<Selectable> hovered_;
};

}  // namespace engine
