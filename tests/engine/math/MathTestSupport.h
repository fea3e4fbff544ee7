#pragma once
// Tolerance comparisons and printers for the math value types, so failures show the numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace mathtest {

inline testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                     float tol = 1e-5f) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within " << tol << " of "
                                       << testing::PrintToString(expected);
}

inline testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected,
                                     float tol = 1e-5f) {
    return Near(engine::Vector3(actual), engine::Vector3(expected), tol);
}

/// Same rotation (q or -q) within `tolDeg` degrees.
inline testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                             const engine::Quaternion& expected, float tolDeg = 0.01f) {
    // Angle of the relative rotation conj(a) * e, in double: atan2 of its vector and scalar parts
    // stays accurate for tiny angles, where acos of a float dot product would add noise.
    const engine::Quaternion a = actual.normalized(), e = expected.normalized();
    const double w = double(a.w) * e.w + double(a.x) * e.x + double(a.y) * e.y + double(a.z) * e.z;
    const double x = double(a.w) * e.x - double(a.x) * e.w - double(a.y) * e.z + double(a.z) * e.y;
    const double y = double(a.w) * e.y - double(a.y) * e.w - double(a.z) * e.x + double(a.x) * e.z;
    const double z = double(a.w) * e.z - double(a.z) * e.w - double(a.x) * e.y + double(a.y) * e.x;
    const double angle =
        2.0 * std::atan2(std::sqrt(x * x + y * y + z * z), std::fabs(w)) * 180.0 / 3.14159265358979323846;
    if (angle <= tolDeg) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " differs from "
                                       << testing::PrintToString(expected) << " by " << angle << " degrees";
}

}  // namespace mathtest
