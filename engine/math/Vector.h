/*
 * Provides the 2-, 3- and 4-component float vectors as plain values with public fields. Methods
 * and operators return new values, except for the compound assignments, the in-place Normalize()
 * and the mutable operator[]. Vector2 and Vector3 share their longer algorithms with each other,
 * and in part with Vector4, through templates in the detail namespace. The members are declared in
 * the structs and forward to those templates near the end, once the free operators the templates
 * rely on exist. No state is kept between calls: SmoothDamp hands its velocity back through a
 * reference that the caller has to store.
 */
#pragma once
// Value vectors. The world frame is LEFT-HANDED: x right, y up, z forward. Cross uses the usual
// formula; in this frame a positive rotation about an axis follows the left-hand rule: it turns
// clockwise when seen from the tip of the axis (rotating forward +90 degrees about up gives right).
//
// == is approximate: two vectors compare equal when the squared length of their difference is
// below 1e-10. It is therefore not transitive; use the fields for exact comparisons.
// Normalising a vector of length 1e-5 or less gives the zero vector.
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

// Declared early because Vector2 has a constructor taking a Vector3, while Vector3 in turn has one
// taking a Vector2. A reference parameter needs just the name; the body that reads v.x waits until
// Vector3 is complete.
struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Explicit, so a 3D vector is not silently flattened when passed where a Vector2 is expected.
    constexpr explicit Vector2(const Vector3& v);  ///< Drops z.

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    /// 0 -> x, 1 -> y; any other index throws std::out_of_range.
    float& operator[](int i) {
        // Returns a reference to the named field, so v[1] = 3.0f writes y. The switch avoids
        // treating the fields as an array, and negative indexes also end in the default case.
        switch (i) {
            case 0: return x;
            case 1: return y;
            default: throw std::out_of_range("Vector2 index");
        }
    }
    // Borrows the bounds check of the overload above. The cast selects the non-const version,
    // without which this would call itself forever. The value is only read and comes back as a
    // copy, so a const vector is never modified.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    // Prefer this for comparing lengths: it skips the square root and can run at compile time.
    // Compare it with a squared limit, as ClampMagnitudeVector does.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // For (3, 4) m is 5 and the result is (0.6, 0.8). The test also fails for a NaN length, so
        // that yields zero as well. Callers that need a direction have to handle a zero result,
        // since the length is either about 1 or exactly 0.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Divides each component directly, with no check of s, so callers pass a non-zero divisor.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        // Subtracts by component because the free operator- is not declared until after the
        // structs.
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    // With t = 1.5 between (0, 0) and (10, 20) the clamp gives t = 1 and the result is (10, 20).
    // LerpUnclamped extrapolates to (15, 30) instead.
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
    }
    /// Moves current toward target by at most maxDistanceDelta, never past it.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees, -180..180, positive counter-clockwise (from right toward up).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the z part of the cross product. From right (1, 0) to up (0, 1) it
        // is 1 * 1 - 0 * 0 = 1, giving +90; swapping the arguments gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    /// `v` turned 90 degrees counter-clockwise: (-y, x).
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The body follows the free operators further down, because it is written with them.
    static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);  ///< maxLength >= 0.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per axis, so the result can be neither input: Min of (1, 5) and (3, 2) is (1, 2).
    // Together with Max this gives the corners of a bounding box.
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Static twin of the member Normalize(): this one leaves its argument alone and returns the
    // copy, while the member without parameters changes the vector itself.
    static Vector2 Normalize(const Vector2& v) { return v.normalized(); }
    /// Vector form of Mathf::SmoothDamp (same units and deltaTime <= 0 rule).
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // Explicit like the reverse conversion, so moving between 2D and 3D is always visible in the
    // calling code.
    constexpr explicit Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}  ///< z = 0.

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    /// 0 -> x, 1 -> y, 2 -> z; any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            default: throw std::out_of_range("Vector3 index");
        }
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    /// Usual component formula. In the left-handed frame Cross(right, up) == forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Swapping a and b negates the result, so argument order decides the side it points to.
        // Its length is |a| * |b| * sin(angle), hence zero for parallel inputs; Angle and
        // SignedAngle build on this.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
                Mathf::LerpUnclamped(a.z, b.z, t)};
    }
    /// Moves current toward target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle(from, to) signed by which side of `axis` the turn is on: positive when turning from
    /// `from` to `to` is a positive (left-hand rule) rotation about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the sign of the dot product is used, so axis may have any non-zero length. From
        // forward to right, Cross gives (0, 1, 0); with axis = up the dot is 1 and the result +90,
        // with axis = down it is -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// Projection of v onto the line along onNormal (any length); zero for a zero normal.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Removes the part of v along planeNormal, which may have any length. With a zero normal
    // nothing is removed and v comes back unchanged.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// Mirror of inDirection about the plane with unit normal inNormal.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);  ///< maxLength >= 0.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    /// Vector form of Mathf::SmoothDamp: smoothTime (s), maxSpeed (units/s, Infinity for none),
    /// deltaTime (s; <= 0 returns current with the velocity untouched). Never overshoots.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);
};

// Here w is an ordinary fourth component: it counts in lengths, dot products, normalising and ==.
// A point (2, 2, 0) stored with w = 1 therefore has magnitude 3, the root of 4 + 4 + 1.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at 0, matching the default of the conversion from Vector3, so three floats also
    // make a direction rather than a point.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    /// A direction by default (w = 0); pass w = 1 for a point.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    /// 0..3 -> x, y, z, w; any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0: return x;
            case 1: return y;
            case 2: return z;
            case 3: return w;
            default: throw std::out_of_range("Vector4 index");
        }
    }
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        // For two points that both have w = 1 the w difference cancels, leaving the ordinary 3D
        // distance.
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.magnitude();
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
                Mathf::LerpUnclamped(a.z, b.z, t), Mathf::LerpUnclamped(a.w, b.w, t)};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Normalize(const Vector4& v) { return v.normalized(); }
};

// Placed here because it reads fields of Vector3, which has to be a complete type by now. Being
// constexpr makes it implicitly inline, so several source files can include the header.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// ---- operators -------------------------------------------------------------------------------

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
// A scalar on the left cannot be handled by a member function, so both orders are free functions.
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
// The tolerance is an absolute distance of 1e-5, not scaled to the size of the values. A gap of
// 0.000005 squares to 2.5e-11 and counts as equal; 0.00002 squares to 4e-10 and does not. Around
// 1000 neighbouring floats are already about 6e-5 apart, so there the test amounts to exact
// equality. A vector holding NaN is unequal even to itself.
constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).sqrMagnitude() < 1e-10f; }

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).sqrMagnitude() < 1e-10f; }
// != comes from == (C++20 rewritten candidates).

// ---- out-of-class statics --------------------------------------------------------------------

constexpr Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Subtracts twice the part along the normal. For (1, -1) and normal (0, 1) the dot is -1, so
    // (0, 2) is added and the result is (1, 1). The normal enters twice, so flipping its sign
    // changes nothing, but a length of 2 would make the correction four times too large.
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}
constexpr Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

namespace detail {
// Shared body of the MoveTowards overloads: one step along the difference, snapping on arrival.
template <class V>
V MoveTowardsVector(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDist = toTarget.sqrMagnitude();
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // hides the sign: without it a step of -5 would snap to a target within 5 units. A negative
    // step instead moves directly away from the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta))
        return target;
    // Divides by the true distance rather than calling normalized(), which returns zero for tiny
    // vectors and would stall the last short stretch. From (0, 0) to (10, 0) with a step of 3 this
    // gives (3, 0).
    return current + toTarget / std::sqrt(sqrDist) * maxDistanceDelta;
}

// Angle via atan2(|cross|, dot): accurate for small and near-180 angles, where acos is not.
inline float AngleBetween(float dot, float crossLength) {
    // Both arguments scale with the product of the two lengths, so the inputs need not be unit
    // vectors. A crossLength that is never negative keeps the result within 0..180: perpendicular
    // unit vectors give atan2(1, 0), which is 90 degrees.
    return std::atan2(crossLength, dot) * Mathf::Rad2Deg;
}

// Shortens v to maxLength while keeping its direction; shorter vectors pass through untouched and
// cost no square root. For (3, 4) and a limit of 2, 25 exceeds 4 and the result is (1.2, 1.6). The
// limit has to be non-negative because its square hides the sign, and a negative one would reverse
// the vectors it shortens.
template <class V>
V ClampMagnitudeVector(const V& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}

// Vector SmoothDamp: Mathf::SmoothDamp with the change clamped by length instead of per axis.
template <class V>
V SmoothDampVector(const V& current, V target, V& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
    // Written as a negated test so that a NaN deltaTime also returns here, before velocity is
    // touched.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Kept because target is moved below, while the overshoot test needs the real destination.
    const V originalTo = target;
    V change = current - target;
    // Limits the distance the spring reacts to, which in turn limits the speed: 10 units/s with a
    // smoothTime of 0.5 gives 5 units. An infinite maxSpeed makes the comparison false, so nothing
    // is clamped.
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = change.sqrMagnitude();
    if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
    // Without clamping this gives back the original target; with clamping, a nearer point on the
    // same line.
    target = current - change;
    // One step of a critically damped spring. From 0 at rest toward 10 with smoothTime 1,
    // deltaTime 0.5 and no speed limit: omega = 2, change = -10, temp = -10, velocity becomes 20 *
    // 0.368 = 7.37 and output 10 - 20 * 0.368 = 2.63. temp has to be computed before velocity is
    // overwritten, since it uses the old value.
    const V temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    // Positive when output lies beyond the destination as seen from current: going from 0 to 10
    // and reaching 10.2 gives 10 * 0.2 = 2. Clearing the velocity stops the next call from
    // carrying the value past again.
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {  // overshot: land and stop
        output = originalTo;
        velocity = V{};
    }
    return output;
}
}  // namespace detail

// These definitions live in a header, and inline lets several source files include them without
// duplicate symbols.
inline Vector2 Vector2::MoveTowards(const Vector2& c, const Vector2& t, float d) {
    return detail::MoveTowardsVector(c, t, d);
}
inline Vector3 Vector3::MoveTowards(const Vector3& c, const Vector3& t, float d) {
    return detail::MoveTowardsVector(c, t, d);
}
inline Vector4 Vector4::MoveTowards(const Vector4& c, const Vector4& t, float d) {
    return detail::MoveTowardsVector(c, t, d);
}

inline float Vector2::Angle(const Vector2& from, const Vector2& to) {
    // In 2D the cross product is a single signed number; Abs turns it into the length AngleBetween
    // expects. SignedAngle puts the sign back.
    return detail::AngleBetween(Dot(from, to), Mathf::Abs(from.x * to.y - from.y * to.x));
}
inline float Vector3::Angle(const Vector3& from, const Vector3& to) {
    return detail::AngleBetween(Dot(from, to), Cross(from, to).magnitude());
}

inline Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    return detail::ClampMagnitudeVector(v, maxLength);
}
inline Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    return detail::ClampMagnitudeVector(v, maxLength);
}

inline Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < 1e-20f) return zero();  // also keeps a near-zero normal from blowing up to inf
    // Dividing by the squared length cancels the length of onNormal, so no square root is needed.
    // For v = (3, 4, 0) and onNormal = (2, 0, 0) the factor is 6 / 4 = 1.5 and the result (3, 0,
    // 0).
    return onNormal * (Dot(v, onNormal) / sqr);
}
inline Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // Continuing that example, (3, 4, 0) minus (3, 0, 0) leaves (0, 4, 0), which is perpendicular
    // to the normal.
    return v - Project(v, planeNormal);
}

inline Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                                   float smoothTime, float maxSpeed, float deltaTime) {
    // currentVelocity is read and written, so each smoothed value needs its own variable, kept
    // from one call to the next.
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}
inline Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                                   float smoothTime, float maxSpeed, float deltaTime) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
