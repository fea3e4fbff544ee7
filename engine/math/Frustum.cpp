/*
 * Derives six half-spaces from the rows of a clip matrix, then drops a box at the first one that
 * excludes it entirely.
 */
#include "engine/math/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4x4& m) {
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    auto add = [](const Vector4& a, const Vector4& b) {
        return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
    };
    auto sub = [](const Vector4& a, const Vector4& b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
    };
    // Each row dotted with a point gives one clip coordinate, so -w <= x becomes (w + x) . p >= 0.
    planes[Left] = add(w, x);
    planes[Right] = sub(w, x);
    planes[Bottom] = add(w, y);
    planes[Top] = sub(w, y);
    planes[Near] = add(w, z);
    planes[Far] = sub(w, z);
}

bool Frustum::Touches(const Vector3& c, const Vector3& e) const {
    for (const Vector4& p : planes) {
        // The box's corner farthest along the plane's normal decides: centre distance plus the
        // extents' reach.
        const float d = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        const float r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
        // Centre distance -2 with reach 1 gives -1, so the box is out; a NaN sum compares false
        // and rejects nothing.
        if (d + r < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
