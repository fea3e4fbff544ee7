#pragma once
// Clicks on a plain UI element: a component that also derives from IPointerClickHandler is told
// when the player clicks the object it sits on (a press and a release over the same shown
// element), in a window through the pointer and headless through UI::Click(path). Widgets with
// their own click (Button, Dropdown, InputField) take the click first.
#include "engine/math/Vector.h"

namespace engine {

class GameObject;

/// What a click hands its handlers.
struct PointerEventData {
    Vector2 position;    ///< screen pixels, origin bottom-left (0, 0 for a click by path)
    int pointerId = -1;  ///< the finger, or -1 for the mouse and clicks by path
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

/// Does `object` carry an enabled click handler?
bool HasPointerClickHandler(const GameObject* object);
/// Tells every enabled click handler on `object` of the click, in component order; false when
/// it has none.
bool SendPointerClick(GameObject* object, const PointerEventData& eventData);

}  // namespace engine
