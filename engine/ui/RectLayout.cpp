/*
 * Resolves anchored rectangles to screen pixels by recursing up the hierarchy until a Canvas or
 * the root gives the full screen. Nothing is cached, so each call sees current anchors, offsets
 * and screen size.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {

ScreenRect FullScreen() {
    return ScreenRect{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

}  // namespace

ScreenRect RectLayout::parentRect() const {
    // Ancestors with neither component are passed over; the nearest one with either decides.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* layout = t->gameObject()->GetComponent<RectLayout>()) return layout->rect();
        if (t->gameObject()->GetComponent<Canvas>()) return FullScreen();
    }
    return FullScreen();
}

ScreenRect RectLayout::rect() const {
    if (GetComponent<Canvas>()) return FullScreen();
    const ScreenRect p = parentRect();
    // With a parent at x 0, width 800, both anchors 0.5 and offsets -50 and 50, the edges are 350
    // and 450.
    const float xMin = p.x + anchorMin.x * p.width + offsetMin.x;
    const float yMin = p.y + anchorMin.y * p.height + offsetMin.y;
    const float xMax = p.x + anchorMax.x * p.width + offsetMax.x;
    const float yMax = p.y + anchorMax.y * p.height + offsetMax.y;
    return ScreenRect{xMin, yMin, xMax - xMin, yMax - yMin};
}

Vector2 RectLayout::pivotPosition() const {
    const ScreenRect r = rect();
    return Vector2{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
}

}  // namespace engine
