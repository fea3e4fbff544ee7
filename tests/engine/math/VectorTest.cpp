/*
 * Pins the numeric conventions of Vector2, Vector3 and Vector4: when a vector counts as zero or as
 * equal to another, which way angles turn, and what happens at the limits of interpolation. The
 * expected values are small enough to work out by hand. Most comparisons go through the vectors'
 * own approximate operator==, which has a test here too; Near is used where a tolerance is chosen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "MathTestSupport.h"
#include "engine/math/Vector.h"

namespace {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

// The limit itself belongs to the zero side: 1e-5 normalizes to zero and 1.1e-5 to unit length.
// The static, in-place and returning forms must agree on this for every length in the table.
TEST(Vector, NormalizeGivesZeroAtOrBelowLengthOneEMinusFive) {
    struct Case {
        float length;
        bool unit;
    };
    const Case cases[] = {{0.0f, false}, {0.9e-5f, false}, {1e-5f, false}, {1.1e-5f, true}, {3.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const float expected = c.unit ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(Vector2(0, c.length).normalized().magnitude(), expected);
        EXPECT_FLOAT_EQ(Vector3(0, 0, c.length).normalized().magnitude(), expected);
        EXPECT_FLOAT_EQ(Vector4(0, 0, 0, c.length).normalized().magnitude(), expected);
        EXPECT_FLOAT_EQ(Vector3::Normalize(Vector3(c.length, 0, 0)).magnitude(), expected);
        Vector3 v(c.length, 0, 0);
        v.Normalize();
        EXPECT_FLOAT_EQ(v.magnitude(), expected);
        Vector2 v2(c.length, 0);
        v2.Normalize();
        EXPECT_FLOAT_EQ(v2.magnitude(), expected);
    }
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
}

// The tolerance lies between the two Vector3 cases: a gap of about 1e-6 in one component is equal,
// a gap of 1e-4 is not.
TEST(Vector, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.0001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000001f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) != Vector4(1, 2, 3, 4.001f));
}

TEST(Vector, IndexingAndConversions) {
    Vector3 v(1, 2, 3);
    v[1] = 5;
    EXPECT_EQ(v[0] + v[1] + v[2], 9);
    EXPECT_THROW((void)v[3], std::out_of_range);
    EXPECT_THROW((void)Vector4()[-1], std::out_of_range);

    EXPECT_EQ(Vector3(1, 2).z, 0.0f);
    EXPECT_TRUE(Vector2(Vector3(1, 2, 3)) == Vector2(1, 2));
    EXPECT_TRUE(Vector3(Vector2(1, 2)) == Vector3(1, 2, 0));
    // Conversion between the sizes must be spelled out, as in the lines above. An implicit one
    // would let a Vector3 lose its z without notice.
    static_assert(!std::is_convertible_v<Vector3, Vector2>);
    static_assert(!std::is_convertible_v<Vector2, Vector3>);
}

TEST(Vector, LeftHandedAxesAndCross) {
    // With x right, y up and z forward, the usual formula gives (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    // Swapping the operands flips the sign.
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    EXPECT_TRUE(-Vector3::forward() == Vector3::back());
    EXPECT_TRUE(-Vector3::right() == Vector3::left());
    EXPECT_TRUE(Vector3::down() == Vector3(0, -1, 0));
}

TEST(Vector, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // Angles are in degrees and ignore length, so (1, 1, 0) and (2, 2, 0) are 0 apart. The small
    // case is atan(0.001); its cosine is only 5e-7 below 1, where float rounding already costs
    // more than the 1e-4 tolerance. A zero vector has no direction and gives 0.
    const Case cases[] = {{Vector3::right(), Vector3::up(), 90},
                          {Vector3::forward(), Vector3::back(), 180},
                          {Vector3(1, 1, 0), Vector3(2, 2, 0), 0},
                          {Vector3(1, 0, 0), Vector3(1, 1e-3f, 0), 0.0572958f},  // acos alone loses this
                          {Vector3::zero(), Vector3::up(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f);
    }
    // Positive about up turns forward toward right (clockwise seen from above).
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    // Turning the axis over flips the sign of the same rotation.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::down()), 90);
    // 2D is counter-clockwise positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right()) == Vector2::up());
}

TEST(Vector, ProjectionsReflectAndClamp) {
    // The vector projected on need not be unit length: the dot product 6 over the squared length 4
    // gives 1.5, and 1.5 x (2, 0, 0) = (3, 0, 0). For a zero vector that division would be 0 / 0,
    // so the result has to be zero by rule.
    EXPECT_TRUE(Vector3::Project(Vector3(3, 4, 0), Vector3(2, 0, 0)) == Vector3(3, 0, 0));
    EXPECT_TRUE(Vector3::Project(Vector3(3, 4, 0), Vector3::zero()) == Vector3::zero());
    EXPECT_TRUE(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)) == Vector3(3, 0, 5));
    EXPECT_TRUE(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()) == Vector3(1, 1, 0));
    EXPECT_TRUE(Vector2::Reflect(Vector2(1, -1), Vector2::up()) == Vector2(1, 1));
    // Length 5 limited to 2.5 halves each component; a vector already under the limit comes back
    // as it was.
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f) == Vector3(1.5f, 2, 0));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10) == Vector3(3, 4, 0));
    EXPECT_TRUE(Vector2::ClampMagnitude(Vector2(0, -4), 1) == Vector2(0, -1));
}

TEST(Vector, LerpClampsAndMoveTowardsNeverOvershoots) {
    const Vector3 a(0, 0, 0), b(10, -10, 4);
    EXPECT_TRUE(Vector3::Lerp(a, b, 2) == b);
    EXPECT_TRUE(Vector3::Lerp(a, b, -1) == a);
    EXPECT_TRUE(Vector3::Lerp(a, b, 0.5f) == Vector3(5, -5, 2));
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2) == Vector3(20, -20, 8));
    EXPECT_TRUE(Vector2::Lerp(Vector2(0, 0), Vector2(2, 2), 5) == Vector2(2, 2));
    EXPECT_TRUE(Vector4::Lerp(Vector4(), Vector4::one(), 0.25f) == Vector4(0.25f, 0.25f, 0.25f, 0.25f));

    EXPECT_TRUE(Vector3::MoveTowards(a, Vector3(10, 0, 0), 3) == Vector3(3, 0, 0));
    // The step of 100 exceeds the distance of about 14.7, so the result is the target. EXPECT_EQ
    // asks for the exact value, without the slack of operator==.
    EXPECT_EQ(Vector3::MoveTowards(a, b, 100).x, b.x);  // lands exactly
    EXPECT_TRUE(Vector2::MoveTowards(Vector2(0, 0), Vector2(0, 5), 2) == Vector2(0, 2));
    EXPECT_TRUE(Vector4::MoveTowards(Vector4(), Vector4(0, 0, 0, 1), 2) == Vector4(0, 0, 0, 1));
}

TEST(Vector, ComponentWiseHelpers) {
    EXPECT_TRUE(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0, -1)) == Vector3(2, 0, -3));
    EXPECT_TRUE(Vector3::Min(Vector3(1, 5, -3), Vector3(2, 0, -1)) == Vector3(1, 0, -3));
    EXPECT_TRUE(Vector3::Max(Vector3(1, 5, -3), Vector3(2, 0, -1)) == Vector3(2, 5, -1));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5);
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10);
    EXPECT_TRUE(2.0f * Vector3(1, 2, 3) / 2.0f == Vector3(1, 2, 3));
}

TEST(Vector, SmoothDampReachesTargetAndSurvivesZeroDeltaTime) {
    Vector3 pos(0, 0, 0), velocity;
    const Vector3 target(3, 0, 4);
    for (int frame = 0; frame < 300; ++frame) {
        pos = Vector3::SmoothDamp(pos, target, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        // The motion starts at the origin, so pos - target points against target and the dot
        // product starts at -25. It rises to 0 at the target and turns positive only beyond it.
        ASSERT_LE(Vector3::Dot(pos - target, target), 1e-4f) << "overshot on frame " << frame;
    }
    EXPECT_TRUE(Near(pos, target, 1e-3f));

    Vector3 restVelocity;
    // With no time passed, a velocity worked out as distance over time would be 0 / 0, and the NaN
    // would spread into later frames. Both outputs are checked for that reason.
    const Vector3 still = Vector3::SmoothDamp(target, target, restVelocity, 0.2f, Mathf::Infinity, 0.0f);
    EXPECT_TRUE(still == target);
    EXPECT_TRUE(restVelocity == Vector3::zero());

    Vector2 v2;
    const Vector2 bigStep =
        Vector2::SmoothDamp(Vector2(0, 0), Vector2(1, 0), v2, 0.1f, Mathf::Infinity, 10.0f);
    EXPECT_LE(bigStep.x, 1.0f);  // a long frame gets close but never past
    EXPECT_TRUE(Near(bigStep, Vector2(1, 0), 1e-3f));
}

}  // namespace
