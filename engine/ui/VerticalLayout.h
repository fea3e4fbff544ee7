#pragma once
// Stacks the children of its object from the top down, in child order (a child added with
// SetParent goes last, so lines appear in the order they were added). Each active child that has
// a RectLayout is stretched to the layout's width less the padding and keeps its own height;
// inactive children and children without a RectLayout take no room.
//
// The layout is applied in LateUpdate (and by Layout()), so positions read in Update may still
// be last frame's. It writes the children's anchors and offsets: do not author those for them.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class VerticalLayout : public Behaviour {
public:
    float spacing = 0.0f;        ///< px between two children
    float paddingLeft = 0.0f;    ///< px
    float paddingRight = 0.0f;   ///< px
    float paddingTop = 0.0f;     ///< px
    float paddingBottom = 0.0f;  ///< px, counted in contentHeight()

    /// Places the children now.
    void Layout();
    /// Height the children took at the last layout, padding included (px).
    float contentHeight() const { return contentHeight_; }

    void LateUpdate() override { Layout(); }

    static void Reflect(TypeBuilder<VerticalLayout>& t) {
        t.Field("spacing", &VerticalLayout::spacing)
            .Field("paddingLeft", &VerticalLayout::paddingLeft)
            .Field("paddingRight", &VerticalLayout::paddingRight)
            .Field("paddingTop", &VerticalLayout::paddingTop)
            .Field("paddingBottom", &VerticalLayout::paddingBottom);
    }

private:
    float contentHeight_ = 0.0f;
};

}  // namespace engine
