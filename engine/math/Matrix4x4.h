#pragma once
// 4x4 float matrix for transforms and projections. Storage is column-major (OpenGL layout):
// element (row, col) lives at m[col * 4 + row], so m can be uploaded to GL as-is. Vectors are
// columns: M * v, and (A * B) * v applies B first.
//
// Projections follow the OpenGL clip convention: in view space the camera looks down -z, and
// clip-space z maps near..far to -1..1. (The world frame is left-handed with +z forward; the
// camera's world-to-view matrix flips z.)
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};  ///< Column-major; see the file comment. Default-constructed is all zero.

    float& operator()(int row, int col) { return m[col * 4 + row]; }  ///< row, col in 0..3 (unchecked).
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    /// Translation * Rotation * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    /// OpenGL perspective: vertical field of view in degrees, aspect = width / height,
    /// 0 < near < far (view-space distances). A point at view z = -near maps to clip z/w = -1,
    /// z = -far to +1.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    /// OpenGL orthographic projection of the view-space box; near/far are distances along -z.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// General inverse. A singular matrix (determinant 0, or not finite) gives zero().
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    /// Exactly the identity (no tolerance).
    bool isIdentity() const;
    /// Rotation part of a TRS matrix (scale removed); identity for a degenerate basis.
    Quaternion rotation() const;
    /// Lengths of the three basis columns. A mirrored matrix (negative 3x3 determinant)
    /// reports a negative x.
    Vector3 lossyScale() const;

    /// Transforms a point with the full matrix and divides by the resulting w (projections).
    /// A point that lands on w == 0 gives infinities/NaN.
    Vector3 MultiplyPoint(const Vector3& p) const;
    /// Transforms a point with the upper 3x4 part only (affine; faster, no divide).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    /// Transforms a direction with the upper-left 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    Vector4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    Vector4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    void SetColumn(int col, const Vector4& v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    void SetRow(int row, const Vector4& v) {
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
/// Approximate: every column compares equal as a Vector4 (see Vector.h).
bool operator==(const Matrix4x4& a, const Matrix4x4& b);

}  // namespace engine
