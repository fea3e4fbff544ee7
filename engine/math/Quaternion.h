#pragma once
// Unit quaternions for rotations in the left-handed world frame (x right, y up, z forward).
// Angles are degrees. A positive angle follows the left-hand rule (clockwise seen from the tip
// of the axis): AngleAxis(90, up) * forward == right, AngleAxis(90, right) * forward == down.
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;  ///< Default-constructed quaternions are the identity, not all zero.

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by z degrees about forward, then x about right, then y about up
    /// (q = qy * qx * qz), all about the fixed world axes.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// Rotation of angleDeg about axis (any length; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    /// Rotation whose +z looks along `forward` and whose +y is as close to `upwards` as possible.
    /// A zero `forward` gives identity. When `forward` is parallel to `upwards` (or `upwards` is
    /// zero) the result is FromToRotation(Vector3::forward(), forward): the shortest turn of +z
    /// onto `forward`, so looking straight up or down keeps yaw 0 and stays continuous.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    /// Shortest-arc rotation taking direction `from` to direction `to`. Identity if either is zero.
    /// Opposite directions turn 180 degrees about the part of up perpendicular to `from` (so a
    /// horizontal reversal is a pure yaw), or about right when `from` is vertical.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    /// Spherical interpolation along the shorter arc, t clamped to 0..1. Result is unit length.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation along the shorter arc, t clamped to 0..1. Cheaper than
    /// Slerp; the angular speed is not constant.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    /// Turns `from` toward `to` by at most maxDegreesDelta, landing exactly on `to` when in reach.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    /// Conjugate divided by the squared norm (the conjugate for unit quaternions). The all-zero
    /// quaternion gives identity.
    static Quaternion Inverse(const Quaternion& q);
    /// Angle in degrees, 0..180, of the rotation taking a to b. Treats q and -q as the same.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Unit-length copy; a quaternion of (near) zero length gives identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    /// Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) == *this.
    /// Pitch (x) is taken in -90..90 and stored wrapped (-10 -> 350); yaw (y) comes from the
    /// forward vector, roll (z) from the up/right vectors. At pitch +-90 (gimbal lock) roll is
    /// reported as 0 and the whole turn about the vertical goes into yaw (applies within about
    /// 0.06 degrees of +-90).
    Vector3 eulerAngles() const;
};

/// Hamilton product: (a * b) rotates by b first, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Rotates v by q (q is expected to be unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

/// Same rotation up to float precision: |Dot(a, b)| > 1 - 1e-6. q and -q compare equal, since
/// they are the same rotation.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace engine
