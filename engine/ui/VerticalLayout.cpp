#include "engine/ui/VerticalLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace engine {

void VerticalLayout::Layout() {
    float top = -paddingTop;  // px below the layout's upper edge
    bool first = true;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        if (!go->activeSelf()) continue;
        auto* r = go->GetComponent<RectLayout>();
        if (!r) continue;
        // The height a child had before its first layout is what its anchors and offsets gave it.
        const float height = r->rect().height;
        if (!first) top -= spacing;
        first = false;
        r->anchorMin = Vector2{0.0f, 1.0f};
        r->anchorMax = Vector2{1.0f, 1.0f};
        r->offsetMin = Vector2{paddingLeft, top - height};
        r->offsetMax = Vector2{-paddingRight, top};
        top -= height;
    }
    contentHeight_ = -top + paddingBottom;
}

}  // namespace engine
