#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

TEST(AnimationCurve, EmptyAndSingleKey) {
    const AnimationCurve empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
    const AnimationCurve one({Keyframe(2, 7, 5, 5)});
    for (float t : {-10.0f, 2.0f, 3.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, HitsKeysAndClampsOutside) {
    // Unsorted on purpose: the constructor sorts by time.
    const AnimationCurve curve({Keyframe(1, 5, -2, 3), Keyframe(0, 1, 0, 4), Keyframe(3, -2, 1, 1)});
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[2].time, 3.0f);
    struct Case {
        float t, value;
    };
    const Case cases[] = {{0, 1}, {1, 5}, {3, -2}, {-1, 1}, {-1000, 1}, {3.5f, -2}, {1e9f, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value);
    }
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

TEST(AnimationCurve, HermiteUsesTangents) {
    // Slope 4 leaving 0 and slope 0 arriving at 1 -> h10 * 4 + h01 * 1 at t = 0.5 is 0.5 + 0.5.
    const AnimationCurve curve({Keyframe(0, 0, 0, 4), Keyframe(1, 1, 0, 0)});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    // Tangents are slopes per unit time: stretching the segment keeps the shape.
    const AnimationCurve wide({Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)});
    EXPECT_FLOAT_EQ(wide.Evaluate(1.0f), 1.0f);
    // An infinite tangent holds the value (stepped key).
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve stepped({Keyframe(0, 3, 0, inf), Keyframe(1, 9, 0, 0)});
    EXPECT_EQ(stepped.Evaluate(0.9f), 3.0f);
}

TEST(AnimationCurve, Presets) {
    const AnimationCurve line = AnimationCurve::Linear(1, 10, 3, 20);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 10 + (t - 1) * 5) << t;

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);

    EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(2, 5, 2, 9).Evaluate(3), 5.0f);
    const AnimationCurve flat = AnimationCurve::Constant(0, 4, 2.5f);
    EXPECT_EQ(flat.Evaluate(1.3f), 2.5f);
}

TEST(AnimationCurve, AddKeyKeepsSortedAndRejectsDuplicateTime) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0);
    EXPECT_EQ(curve.AddKey(0, 0), 0);
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(3, 30), 3);
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    ASSERT_EQ(curve.length(), 4);
    for (int i = 0; i < curve.length(); ++i) {
        EXPECT_EQ(curve.keys()[i].time, static_cast<float>(i));
        EXPECT_EQ(curve.Evaluate(static_cast<float>(i)), 10.0f * i);
    }
}

}  // namespace
