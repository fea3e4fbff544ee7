/*
 * Tests the pure geometry and text parsing behind UI drawing, without a GL context. Fill cases
 * compare the triangles' total area with the expected share and then check where the corners lie,
 * since area alone would accept a fill that starts on the wrong side. Text cases compare the runs
 * parsed from markup, both for valid tags and for text that only looks like a tag.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/gl/UiFill.h"
#include "engine/render/gl/UiText.h"

namespace {

using engine::Color;
using engine::FillMethod;
using engine::FillTriangles;
using engine::ParseRichText;
using engine::ScreenRect;
using engine::Vector2;

// Half the absolute cross product of two edges is a triangle's area, so winding does not matter.
// Overlapping triangles count twice and show up as too large an area.
double Area(const std::vector<Vector2>& t) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += std::abs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                        (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) /
               2;
    return sum;
}

// Which side of the rectangle a fill starts on shows in where its points lie.
struct FillCase {
    const char* name;
    ScreenRect rect;
    FillMethod method;
    float amount;
    double area;
    bool (*inside)(const Vector2& p);  // every corner of every triangle passes
};

// It spans x 10 to 210 and y 20 to 120, with its centre at (110, 70) and an area of 20000. The
// offset and unequal sides expose code that assumes a square at the origin.
const ScreenRect kWide{10, 20, 200, 100};
const ScreenRect kSquare{0, 0, 100, 100};

// Limits follow from the rectangle: a quarter of kWide is 50 wide, so x ends at 10 + 50 = 60 and
// the area is 50 * 100 = 5000. One eighth of a turn in kSquare is a triangle with legs of 50, so
// 1250. An amount of 3 must act like 1.
const FillCase kFills[] = {
    {"horizontal from the left", kWide, FillMethod::Horizontal, 0.25f, 5000,
     [](const Vector2& p) { return p.x <= 60.01f; }},
    {"vertical from the bottom", kWide, FillMethod::Vertical, 0.5f, 10000,
     [](const Vector2& p) { return p.y <= 70.01f; }},
    {"radial 360 clockwise from straight down", kWide, FillMethod::Radial360, 0.5f, 10000,
     [](const Vector2& p) { return p.x <= 110.01f; }},
    {"radial 360, one eighth", kSquare, FillMethod::Radial360, 0.125f, 1250,
     [](const Vector2& p) { return p.x <= 50.01f && p.y <= 50.01f; }},
    {"radial 180 from the left", kWide, FillMethod::Radial180, 0.5f, 10000,
     [](const Vector2& p) { return p.x <= 110.01f; }},
    {"radial 90 from the left edge", kSquare, FillMethod::Radial90, 0.5f, 5000,
     [](const Vector2& p) { return p.y >= p.x - 0.01f; }},
    {"full", kWide, FillMethod::Radial360, 1.0f, 20000, [](const Vector2&) { return true; }},
    {"over full", kWide, FillMethod::Radial90, 3.0f, 20000, [](const Vector2&) { return true; }},
};

TEST(UiFill, EachMethodCoversItsShareFromItsOrigin) {
    for (const FillCase& c : kFills) {
        SCOPED_TRACE(c.name);
        const auto tris = FillTriangles(c.rect, c.method, c.amount);
        ASSERT_EQ(tris.size() % 3, 0u);
        EXPECT_NEAR(Area(tris), c.area, 0.5);
        for (const Vector2& p : tris) {
            EXPECT_TRUE(c.inside(p)) << p.x << ", " << p.y;
            EXPECT_GE(p.x, c.rect.x - 0.01f);
            EXPECT_LE(p.x, c.rect.x + c.rect.width + 0.01f);
            EXPECT_GE(p.y, c.rect.y - 0.01f);
            EXPECT_LE(p.y, c.rect.y + c.rect.height + 0.01f);
        }
    }
}

TEST(UiFill, NothingShowsForNoAmountOrNoRectangle) {
    EXPECT_TRUE(FillTriangles(kWide, FillMethod::Radial360, 0.0f).empty());
    // NaN fails every ordered comparison, so a plain `amount <= 0` test would let it through.
    EXPECT_TRUE(
        FillTriangles(kWide, FillMethod::Horizontal, std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_TRUE(FillTriangles(kWide, FillMethod::Horizontal, -1.0f).empty());
    EXPECT_TRUE(FillTriangles(ScreenRect{0, 0, -5, 10}, FillMethod::Horizontal, 1.0f).empty());
    EXPECT_TRUE(FillTriangles(ScreenRect{0, 0, 10, 0}, FillMethod::Radial360, 0.5f).empty());
}

struct Run {
    std::string text;
    Color color;
    float size;
    bool bold;
};

void ExpectRuns(const std::string& text, bool rich, const std::vector<Run>& want) {
    SCOPED_TRACE(text);
    const auto got = ParseRichText(text, Color::white(), 14, rich);
    // The count is asserted first because the loop indexes `got` by the length of `want`.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].text, want[i].text);
        EXPECT_EQ(got[i].color, want[i].color) << "run " << i;
        EXPECT_EQ(got[i].size, want[i].size) << "run " << i;
        EXPECT_EQ(got[i].bold, want[i].bold) << "run " << i;
    }
}

TEST(UiText, MarkupSplitsRunsAndNests) {
    const Color w = Color::white();
    ExpectRuns("Speed <color=#ff0000>42</color> km/h", true,
               {{"Speed ", w, 14, false}, {"42", Color::red(), 14, false}, {" km/h", w, 14, false}});
    // Closing the size tag brings back 14 while bold stays on, so "c" matches "a" again; only the
    // last tag ends bold.
    ExpectRuns("<b>a<size=30>b</size>c</b>d", true,
               {{"a", w, 14, true}, {"b", w, 30, true}, {"c", w, 14, true}, {"d", w, 14, false}});
    // Eight hex digits carry alpha last: 0x80 is 128, so 128 / 255. The tag is never closed and
    // holds to the end of the text.
    ExpectRuns("<color=#00ff0080>x", true, {{"x", Color(0, 1, 0, 128.0f / 255.0f), 14, false}});
}

TEST(UiText, WhatIsNoTagIsShownAsTyped) {
    const Color w = Color::white();
    // In turn: a closing tag with none open, a size that is no number, a colour name instead of
    // hex, an empty tag and an unknown one. None may split the text, so a single run comes back.
    ExpectRuns("a </b> <size=big>b <color=red>c <> <u>d", true,
               {{"a </b> <size=big>b <color=red>c <> <u>d", w, 14, false}});
    // A closing tag that is not the innermost open one is text too.
    ExpectRuns("<b><i>x</b>", true, {{"x</b>", w, 14, true}});
    // With rich text off, even valid tags are shown as typed.
    ExpectRuns("<b>x</b>", false, {{"<b>x</b>", w, 14, false}});
    // Empty text yields no runs at all, not one empty run.
    ExpectRuns("", true, {});
}

}  // namespace
