#pragma once
// The retained widgets as the window layer sees them: what is shown, where, in drawing order.
// No GL here: the painter draws the list and the pointer hit-tests it.
//
// Shown: objects active in the hierarchy under an enabled Canvas (a disabled Canvas hides its
// whole tree, nested canvases included). Each canvas tree is walked depth-first in child order,
// canvases in scene order, so later elements draw over earlier ones. An element's rectangle is
// its RectLayout's; an object without one takes the rectangle it sits in (its nearest ancestor's,
// or the screen).
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

class GameObject;
class Graphic;
class Selectable;
class World;

struct UiElement {
    GameObject* object = nullptr;
    ScreenRect rect;                   ///< pixels, origin bottom-left
    Graphic* graphic = nullptr;        ///< the object's first enabled Text, Image or RawImage; may be null
    Selectable* selectable = nullptr;  ///< its enabled Button, InputField or Dropdown; may be null
};

/// Every shown object that has a graphic or a selectable, in drawing order. Pointers are valid
/// until the world changes its objects (use within one frame phase).
std::vector<UiElement> CollectUi(const World& world);

/// Does `rect` hold `point` (pixels, origin bottom-left; edges included, negative sizes hold none)?
bool RectContains(const ScreenRect& rect, float x, float y);

}  // namespace engine
