#pragma once
// Anchored rectangles for UI panels. A UI tree hangs under an object with a Canvas, which spans
// the whole screen; every RectLayout below it is placed inside the rectangle of its nearest
// ancestor that has one (or the screen when none has).
//
// The edges of an element, in screen pixels, origin bottom-left:
//   xMin = parent.x + anchorMin.x * parent.width + offsetMin.x
//   xMax = parent.x + anchorMax.x * parent.width + offsetMax.x      (y likewise)
// So anchors at (0,0)-(1,1) with zero offsets fill the parent, and equal anchors with offsets
// (-50,-50)-(50,50) make a 100 x 100 box centred on the anchor point. The rectangle is computed
// on every read from Screen::width()/height(): nothing goes stale when the window resizes.
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector.h"
#include "engine/platform/Application.h"

namespace engine {

/// The root of a UI tree: its rectangle is the whole screen. Disabling it hides the tree from
/// the drawing layer; the widgets' logic (clicks, typing) follows the objects' active flags.
class Canvas : public Behaviour {};

class RectLayout : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};      ///< lower-left anchor, fraction of the parent rectangle (0..1)
    Vector2 anchorMax{0.5f, 0.5f};      ///< upper-right anchor, fraction of the parent rectangle (0..1)
    Vector2 offsetMin{-50.0f, -50.0f};  ///< px from the lower-left anchor to the lower-left corner
    Vector2 offsetMax{50.0f, 50.0f};    ///< px from the upper-right anchor to the upper-right corner
    Vector2 pivot{0.5f, 0.5f};  ///< point the element scales and turns about, fraction of its own rectangle

    /// Screen rectangle in pixels, origin bottom-left. An object carrying a Canvas always
    /// spans the whole screen, whatever its anchors say. Width and height may come out
    /// negative when the offsets cross; they are not corrected.
    ScreenRect rect() const;
    /// Rectangle this element is placed in: the nearest ancestor's RectLayout, or the screen.
    ScreenRect parentRect() const;
    /// The pivot in screen pixels.
    Vector2 pivotPosition() const;

    static void Reflect(TypeBuilder<RectLayout>& t) {
        t.Field("anchorMin", &RectLayout::anchorMin)
            .Field("anchorMax", &RectLayout::anchorMax)
            .Field("offsetMin", &RectLayout::offsetMin)
            .Field("offsetMax", &RectLayout::offsetMax)
            .Field("pivot", &RectLayout::pivot);
    }
};

}  // namespace engine
