#pragma once
// The part of a filled Image's rectangle that its fillAmount shows, as triangles. No GL here.
//
// Each method fills from its usual origin: Horizontal from the left edge, Vertical from the
// bottom edge; the radial methods sweep clockwise about a pivot, by angle (not by area):
// Radial90 about the bottom-left corner from the left edge to the bottom edge, Radial180 about
// the middle of the bottom edge from the left to the right, Radial360 about the centre starting
// straight down. An amount of 0 (or NaN) shows nothing and 1 the whole rectangle.
#include <vector>

#include "engine/math/Vector.h"
#include "engine/platform/Application.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Three corners per triangle, in pixels of the same space as `rect` (origin bottom-left).
/// Empty for an empty rectangle.
std::vector<Vector2> FillTriangles(const ScreenRect& rect, FillMethod method, float amount);

}  // namespace engine
