/*
 * Flattens the object tree into a list of UI elements with one recursive walk from each root. The
 * canvas flag and the enclosing rectangle travel down as arguments, so one branch does not affect
 * its siblings. A parent is appended before its children, which gives the drawing order.
 */
#include "engine/render/gl/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

template <class T>
T* FirstEnabled(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (c->enabled()) return c;
    return nullptr;
}

void Walk(GameObject& go, bool inCanvas, const ScreenRect& around, std::vector<UiElement>& out) {
    if (!go.activeInHierarchy()) return;
    if (const Canvas* canvas = go.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        inCanvas = true;
    }
    // Passed on to the children even when this object yields no element, so a plain grouping
    // object with a layout still places what is under it.
    ScreenRect rect = around;
    if (const RectLayout* layout = go.GetComponent<RectLayout>()) rect = layout->rect();
    if (inCanvas) {
        UiElement e{&go, rect, FirstEnabled<Graphic>(go), FirstEnabled<Selectable>(go)};
        if (e.graphic || e.selectable) out.push_back(e);
    }
    for (Transform* child : go.transform()->children()) Walk(*child->gameObject(), inCanvas, rect, out);
}

}  // namespace

std::vector<UiElement> CollectUi(const World& world) {
    std::vector<UiElement> out;
    const ScreenRect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (GameObject* go : world.objects())
        if (go && !go->transform()->parent()) Walk(*go, false, screen, out);
    return out;
}

bool RectContains(const ScreenRect& r, float x, float y) {
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

}  // namespace engine
