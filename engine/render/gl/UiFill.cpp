#include "engine/render/gl/UiFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void Rectangle(std::vector<Vector2>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where the ray from `pivot` (inside or on the edge of `r`) at `angle` leaves the rectangle.
Vector2 Exit(const ScreenRect& r, Vector2 pivot, float angle) {
    const float dx = std::cos(angle);
    const float dy = std::sin(angle);
    float t = std::numeric_limits<float>::infinity();
    if (dx > 1e-6f) t = std::min(t, (r.x + r.width - pivot.x) / dx);
    if (dx < -1e-6f) t = std::min(t, (r.x - pivot.x) / dx);
    if (dy > 1e-6f) t = std::min(t, (r.y + r.height - pivot.y) / dy);
    if (dy < -1e-6f) t = std::min(t, (r.y - pivot.y) / dy);
    if (!std::isfinite(t)) t = 0;
    return Vector2{pivot.x + dx * t, pivot.y + dy * t};
}

// A clockwise sweep of `sweep` radians from `start` about `pivot`, cut to the rectangle: a fan
// whose blades break at every corner in the sweep, so each blade's outer edge lies on one side
// of the rectangle and the fan covers the cut sector exactly.
void Sector(std::vector<Vector2>& out, const ScreenRect& r, Vector2 pivot, float start, float sweep) {
    std::vector<float> angles{start};
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (const Vector2& c : corners) {
        if (c.x == pivot.x && c.y == pivot.y) continue;
        float a = std::atan2(c.y - pivot.y, c.x - pivot.x);
        // Clockwise distance from the start, in [0, 2 pi).
        float d = std::fmod(start - a, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        if (d > 0 && d < sweep) angles.push_back(start - d);
    }
    std::sort(angles.begin() + 1, angles.end(), std::greater<float>());
    angles.push_back(start - sweep);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        out.insert(out.end(), {pivot, Exit(r, pivot, angles[i]), Exit(r, pivot, angles[i + 1])});
}

}  // namespace

std::vector<Vector2> FillTriangles(const ScreenRect& r, FillMethod method, float amount) {
    std::vector<Vector2> out;
    if (!(r.width > 0) || !(r.height > 0)) return out;
    amount = !(amount > 0) ? 0.0f : std::min(amount, 1.0f);
    if (amount == 0) return out;
    if (amount == 1) {
        Rectangle(out, r.x, r.y, r.x + r.width, r.y + r.height);
        return out;
    }
    switch (method) {
        case FillMethod::Horizontal: Rectangle(out, r.x, r.y, r.x + r.width * amount, r.y + r.height); break;
        case FillMethod::Vertical: Rectangle(out, r.x, r.y, r.x + r.width, r.y + r.height * amount); break;
        case FillMethod::Radial90: Sector(out, r, {r.x, r.y}, kPi / 2, amount * kPi / 2); break;
        case FillMethod::Radial180: Sector(out, r, {r.x + r.width / 2, r.y}, kPi, amount * kPi); break;
        case FillMethod::Radial360:
        default: Sector(out, r, {r.x + r.width / 2, r.y + r.height / 2}, -kPi / 2, amount * 2 * kPi); break;
    }
    return out;
}

}  // namespace engine
