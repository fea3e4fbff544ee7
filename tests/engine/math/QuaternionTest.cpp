#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

TEST(Quaternion, EulerRotatesZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // x before y: y-then-x would give right
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z before x: x-then-z would give up
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},     // z before y: y-then-z would give left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out));
    }
    const Quaternion composed = Quaternion::AngleAxis(-40, Vector3::up()) *
                                Quaternion::AngleAxis(25, Vector3::right()) *
                                Quaternion::AngleAxis(70, Vector3::forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(25, -40, 70), composed));
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, LookRotation) {
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back()) * Vector3::up(), Vector3::up()));

    const Quaternion zero = Quaternion::LookRotation(Vector3::zero());
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    EXPECT_EQ(zero.w, 1.0f);

    const Vector3 forwards[] = {{1, 2, 3}, {-4, 0.5f, -1}, {0, -1, 0.01f}, {0.3f, 0, -7}};
    for (const Vector3& f : forwards) {
        SCOPED_TRACE(testing::PrintToString(f));
        const Quaternion q = Quaternion::LookRotation(f, Vector3::up());
        EXPECT_TRUE(Near(q * Vector3::forward(), f.normalized()));
        const Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, f.normalized()), 0.0f, 1e-5f);
        EXPECT_GT(up.y, 0.0f);                               // as upright as possible
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);  // no roll
    }
}

TEST(Quaternion, LookRotationAlongUpIsStable) {
    // Parallel forward/up has no unique answer; it falls back to the shortest turn of +z.
    struct Case {
        Vector3 forward, up, expectedUp;
    };
    const Case cases[] = {{Vector3::up(), Vector3::up(), Vector3::back()},
                          {Vector3::down(), Vector3::up(), Vector3::forward()},
                          {Vector3(0, 5, 0), Vector3::down(), Vector3::back()},
                          {Vector3::forward(), Vector3::zero(), Vector3::up()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.forward));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized()));
        EXPECT_TRUE(Near(q * Vector3::up(), c.expectedUp));
    }
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {{Vector3::forward(), Vector3::right()}, {{1, 2, 3}, {-3, 0, 1}},
                          {Vector3::up(), Vector3::up()},         {Vector3::forward(), Vector3::back()},
                          {Vector3::up(), Vector3::down()},       {{1, 1, 0}, {-2, -2, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized()));
    }
    // Reversing a horizontal direction is a pure yaw: up stays up.
    EXPECT_TRUE(
        Near(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(), Vector3::up()));
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()) == Quaternion::identity());
}

TEST(Quaternion, EulerAnglesStorePitchIn0To360) {
    struct Case {
        Vector3 in, out;
    };
    const Case cases[] = {{{-10, 0, 0}, {350, 0, 0}},         {{30, 200, 10}, {30, 200, 10}},
                          {{-45, -90, -30}, {315, 270, 330}}, {{0, 0, 0}, {0, 0, 0}},
                          {{89, 10, 20}, {89, 10, 20}},       {{10, 360, 720}, {10, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.in));
        const Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(engine::Mathf::DeltaAngle(e[i], c.out[i]), 0.0f, 2e-3f) << "axis " << i;
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0},        {10, 20, 30},     {-10, 0, 0},      {170, 45, 10},
                              {180, 0, 0},      {90, 0, 0},       {-90, 0, 0},      {90, 30, 40},
                              {-90, 45, 20},    {89.99f, 10, 10}, {-89.9f, 200, 5}, {45, 45, 45},
                              {-45, -170, 359}, {0, 180, 180},    {120, 300, 250},  {359.9f, 0.1f, 359.9f}};
    for (const Vector3& a : angles) {
        SCOPED_TRACE(testing::PrintToString(a));
        const Quaternion q = Quaternion::Euler(a);
        const Vector3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        const float pitch = e.x > 180.0f ? e.x - 360.0f : e.x;
        EXPECT_LE(std::fabs(pitch), 90.0f);
        EXPECT_TRUE(Quaternion::Euler(e) == q);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f));
    }
}

TEST(Quaternion, SlerpLerpAndRotateTowards) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::AngleAxis(180, Vector3::up())));
    // -b is the same rotation; interpolation must still take the short way.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(a, Negated(b), 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(a, Negated(b), 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f))), 1.0f,
                1e-6f);

    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 0.05f);
    const Quaternion reached = Quaternion::RotateTowards(a, b, 120);
    EXPECT_EQ(reached.y, b.y);
    EXPECT_EQ(reached.w, b.w);
}

TEST(Quaternion, InverseAngleAndEquality) {
    const Quaternion q = Quaternion::Euler(30, -60, 15);
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    EXPECT_TRUE(Quaternion::Inverse(Quaternion(0, 0, 0, 0)) == Quaternion::identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())), 90,
                0.01f);
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f);
    EXPECT_TRUE(q == Negated(q));
    EXPECT_TRUE(q != Quaternion::Euler(30, -60, 16));

    EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)) == Quaternion::identity());
    EXPECT_TRUE(Quaternion() == Quaternion::identity());
    EXPECT_TRUE(SameRotation(Quaternion(0, 2, 0, 2).normalized(), Quaternion::AngleAxis(90, Vector3::up())));
}

}  // namespace
