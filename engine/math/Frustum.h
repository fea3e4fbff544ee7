#pragma once
// The six clip planes of a view-projection matrix, for testing boxes against a view.
//
// A plane (a, b, c, d) keeps the points where a*x + b*y + c*z + d >= 0; the planes are the
// sums and differences of the matrix's rows that bound OpenGL's clip volume (-w <= x, y, z <= w),
// left unnormalised: only signs are compared. Make one per camera and view, then test many boxes.
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"

namespace engine {

struct Frustum {
    enum PlaneIndex { Left, Right, Bottom, Top, Near, Far };
    Vector4 planes[6];

    Frustum() = default;
    /// Planes of the clip volume of `viewProjection` (projection * worldToCamera).
    explicit Frustum(const Matrix4x4& viewProjection);

    /// Does the axis-aligned box touch the view? False only when the whole box lies strictly
    /// beyond one plane; boxes across a frustum corner but outside it count as touching.
    /// NaN anywhere counts as touching.
    bool Touches(const Vector3& center, const Vector3& extents) const;
};

}  // namespace engine
