#include <gtest/gtest.h>

#include <limits>

#include "MathTestSupport.h"
#include "engine/math/Color.h"

namespace {

using engine::Color;
using engine::Color32;

TEST(Color, DefaultsAndConstants) {
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color().a, 1.0f);
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_TRUE(Color::grey() == Color::gray());
    EXPECT_TRUE(Color::red() + Color::green() + Color::blue() == Color(3, 3, 3, 3) - Color(2, 2, 2, 0));
}

TEST(Color, ArithmeticCoversAlpha) {
    const Color c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_TRUE(c * 0.5f == Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_TRUE(2.0f * c == c + c);
    EXPECT_TRUE(c / 2.0f == c * 0.5f);
    EXPECT_TRUE(c * Color(0, 1, 0.5f, 0.5f) == Color(0, 0.4f, 0.3f, 0.4f));
    EXPECT_TRUE(c != Color(0.2f, 0.4f, 0.6f, 0.81f));
}

TEST(Color, LerpClampsT) {
    const Color a = Color::black(), b = Color::white();
    EXPECT_TRUE(Color::Lerp(a, b, 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(Color::Lerp(a, b, 4) == b);
    EXPECT_TRUE(Color::Lerp(a, b, -4) == a);
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear(), Color(1, 1, 1, 1), 2) == Color(2, 2, 2, 2));
}

TEST(Color, ToColor32RoundsToNearestAndClamps) {
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {{0.0f, 0},
                          {0.2f, 51},
                          {0.5f, 128},
                          {0.998f, 254},
                          {0.999f, 255},
                          {1.0f, 255},
                          {1.7f, 255},
                          {-0.3f, 0},
                          {0.0019f, 0},
                          {0.002f, 1},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const Color32 b(Color(c.in, c.in, c.in, c.in));
        EXPECT_EQ(b.r, c.out);
        EXPECT_EQ(b.a, c.out);
    }
}

TEST(Color, Color32RoundTripsEveryByte) {
    for (int v = 0; v < 256; ++v) {
        const auto u = static_cast<std::uint8_t>(v);
        const Color32 original(u, static_cast<std::uint8_t>(255 - v), u, 255);
        ASSERT_EQ(Color32(Color(original)), original) << v;
    }
    EXPECT_TRUE(Color(Color32(255, 0, 51, 0)) == Color(1, 0, 0.2f, 0));
}

}  // namespace
