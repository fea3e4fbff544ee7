#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace {

using engine::Mathf;

TEST(Mathf, Constants) {
    EXPECT_EQ(Mathf::Rad2Deg, 57.29578f);
    EXPECT_EQ(Mathf::Deg2Rad, Mathf::PI / 180.0f);
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
}

TEST(Mathf, SignTreatsZeroAsPositiveSgnAsZero) {
    struct Case {
        float in, sign, sgn;
    };
    const Case cases[] = {{-2.5f, -1, -1}, {-0.0f, 1, 0}, {0.0f, 1, 0}, {1e-30f, 1, 1}, {7.0f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::Sign(c.in), c.sign);
        EXPECT_EQ(Mathf::Sgn(c.in), c.sgn);
    }
}

TEST(Mathf, RoundIsHalfToEven) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {0.5f, 0},   {1.5f, 2},        {2.5f, 2}, {3.5f, 4},   {-0.5f, -0.0f},          {-1.5f, -2},
        {-2.5f, -2}, {0.49999997f, 0}, {2.6f, 3}, {-2.6f, -3}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Mathf::Round(c.in), c.out);
        EXPECT_EQ(std::signbit(Mathf::Round(c.in)), std::signbit(c.out));
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out));
    }
    EXPECT_TRUE(std::isnan(Mathf::Round(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Mathf, ToIntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.999f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.001f), 3);
    // Out-of-range casts would be undefined behaviour; they saturate instead.
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), INT_MAX);
}

TEST(Mathf, LerpClampsTUnclampedExtrapolates) {
    struct Case {
        float a, b, t, lerp, unclamped;
    };
    const Case cases[] = {{0, 10, -1, 0, -10},
                          {0, 10, 0.25f, 2.5f, 2.5f},
                          {0, 10, 2, 10, 20},
                          {5, -5, 0.5f, 0, 0},
                          {0.1f, 0.7f, 1, 0.7f, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(c.a, c.b, c.t), c.unclamped);
    }
    EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 1.0f), 0.7f);  // t = 1 lands exactly on b
}

TEST(Mathf, InverseLerpClampsAndHandlesEqualEnds) {
    struct Case {
        float a, b, v, out;
    };
    const Case cases[] = {{0, 10, 5, 0.5f},     {0, 10, 20, 1}, {0, 10, -3, 0},
                          {10, 0, 2.5f, 0.75f}, {5, 5, 5, 0},   {5, 5, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << ".." << c.b << " @ " << c.v);
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.out);
    }
}

TEST(Mathf, MoveTowardsStopsAtTarget) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 30), 10);
    EXPECT_EQ(Mathf::MoveTowards(9.5f, 10, 1), 10);
}

TEST(Mathf, AnglesTakeTheShorterArc) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(-720, 90), 90);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 3), -10);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {{7, 3, 1, 1}, {-1, 3, 2, 1}, {0, 2, 0, 0},          {3, 2, 1, 1},
                          {4, 2, 0, 0}, {5, 2, 1, 1},  {-0.5f, 1, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " in " << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
}

TEST(Mathf, ClampSmoothStepApproximately) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp(1.5f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.25f), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);

    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative tolerance
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
    float x = 0.0f, velocity = 0.0f;
    const float dt = 1.0f / 60.0f, maxSpeed = 4.0f;
    for (int frame = 0; frame < 600; ++frame) {
        const float before = x;
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, maxSpeed, dt);
        ASSERT_LE(x, 10.0f) << "frame " << frame;
        ASSERT_LE(x - before, maxSpeed * dt * 1.001f) << "frame " << frame;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(Mathf, SmoothDampWithZeroDeltaTimeKeepsStateFinite) {
    // A paused frame must not turn the velocity into 0/0 once at rest on the target.
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);
}

}  // namespace
