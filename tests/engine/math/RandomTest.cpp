/*
 * Checks that Random::Generator repeats its stream for a given seed and keeps its int, float and
 * geometric draws within their limits. Each test seeds its own generator, so a failure comes back
 * with the same numbers. The static Random functions are compared with that same sequence while an
 * engine::World is alive.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "MathTestSupport.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

using engine::Random;

namespace {
// Takes the generator by reference, so the draws advance the caller's stream.
std::vector<float> Draw(Random::Generator& g, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(g.value());
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random::Generator a(1234), b(1234), c(1235);
    const std::vector<float> first = Draw(a, 64);
    EXPECT_EQ(first, Draw(b, 64));
    EXPECT_NE(first, Draw(c, 64));
    a.InitState(1234);
    EXPECT_EQ(first, Draw(a, 64));

    // The static API is the same generator on the world's stream.
    engine::World world;
    Random::InitState(1234);
    for (float expected : first) ASSERT_EQ(Random::value(), expected);
    // Negative seeds work too. The replay repeats the int and float draws in the same order, since
    // each draw moves the stream on.
    Random::InitState(-7);
    const int x = Random::Range(0, 1000000);
    const float y = Random::Range(-5.0f, 5.0f);
    Random::InitState(-7);
    EXPECT_EQ(Random::Range(0, 1000000), x);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), y);
}

TEST(Random, SequenceIsPinnedAcrossBuilds) {
    // Replays depend on this exact stream; changing the generator must be a deliberate act.
    Random::Generator g(42);
    const int expected[] = {683, 962, 395, 347};
    for (int e : expected) EXPECT_EQ(g.Range(0, 1000), e);
}

TEST(Random, IntRangeExcludesMax) {
    Random::Generator g(7);
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int v = g.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    struct Case {
        int min, max, out;
    };
    // A max at or below min gives min back, so {5, 2} yields 5 and the ends are not swapped; {0,
    // 1} leaves 0 as the only value.
    const Case degenerate[] = {{5, 5, 5}, {5, 2, 5}, {0, 1, 0}, {INT_MAX, INT_MIN, INT_MAX}};
    for (const Case& c : degenerate) EXPECT_EQ(g.Range(c.min, c.max), c.out) << c.min << ".." << c.max;
    // INT_MAX - INT_MIN is 4294967295, more than an int can hold.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(g.Range(INT_MIN, INT_MAX), INT_MAX);  // full span, no overflow
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::Generator g(99);
    for (int i = 0; i < 10000; ++i) {
        const float v = g.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        const float r = g.Range(2.0f, -3.0f);  // reversed bounds are fine
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 2.0f);
    }
    EXPECT_EQ(g.Range(4.5f, 4.5f), 4.5f);
}

TEST(Random, GeometricSamplesStayInShape) {
    Random::Generator g(5);
    float maxInside = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
        const float inside = g.insideUnitSphere().magnitude();
        ASSERT_LE(inside, 1.0f + 1e-6f);
        maxInside = std::fmax(maxInside, inside);
        ASSERT_LE(g.insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        const engine::Quaternion q = g.rotation();
        ASSERT_NEAR(engine::Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // A ball of radius 0.9 holds 0.729 of the unit volume, so 2000 evenly spread samples all but
    // surely pass it.
    EXPECT_GT(maxInside, 0.9f);  // fills the volume, not only the centre
}

}  // namespace
