/*
 * Loads small scenes and compares the screen rectangles of their elements with values worked out
 * by hand, with y growing upwards from the bottom-left corner. An element's corners are its
 * anchors, as fractions of the parent's rectangle, plus offsets in pixels. Rectangles are read
 * straight after a field or the screen size changes, so they must follow without a frame in
 * between. The vertical layout is different: its test steps a frame before reading the rows.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;
using namespace uitest;

namespace {

class Layout : public UiFixture {
protected:
    // The screen size is global and one of these tests changes it, so it is put back for the tests
    // that run afterwards.
    void TearDown() override {
        Screen::SetSize(1280, 720, 96);
        UiFixture::TearDown();
    }
    // The path must name an existing object, because the lookup is dereferenced unchecked. Inside
    // the fixture this name hides the engine's Rect type.
    RectLayout* Rect(const std::string& path) { return Find(path)->GetComponent<RectLayout>(); }
};

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST_F(Layout, AnchorsAndOffsetsPlaceAPanelInItsParent) {
    // A 400 x 200 parent at (100, 50) in a canvas; the child's rectangle for each setting.
    ASSERT_TRUE(LoadScene(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectLayout"}],
        "children": [{"name": "Parent", "components": [{"type": "RectLayout", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 50], "offsetMax": [500, 250]}}],
          "children": [{"name": "Child", "components": [{"type": "RectLayout"}]}]}]}]})"));
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
        ScreenRect expected;
    };
    // The parent spans x 100 to 500 and y 50 to 250, so its centre is (300, 150). The centred box
    // starts at 300 - 50 = 250 and 150 - 20 = 130. The top strip is anchored at y 250 and starts
    // 30 px lower, at 220. Crossed offsets run from x 310 to 290, which gives a width of -20 that
    // must not be clamped or swapped.
    const Case cases[] = {
        {"stretch, no offsets", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretch with a 10 px margin", {0, 0}, {1, 1}, {10, 10}, {-10, -10}, {110, 60, 380, 180}},
        {"100 x 40 box at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -20}, {50, 20}, {250, 130, 100, 40}},
        {"top strip 30 px high", {0, 1}, {1, 1}, {0, -30}, {0, 0}, {100, 220, 400, 30}},
        {"lower 40 % of the parent", {0, 0}, {1, 0.4f}, {0, 0}, {0, 0}, {100, 50, 400, 80}},
        {"crossed offsets keep their sign",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 0},
         {-10, 0},
         {310, 150, -20, 0}},
    };
    // One child serves all cases, so all four settings are written each time and nothing carries
    // over.
    RectLayout* child = Rect("Canvas/Parent/Child");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        child->anchorMin = c.anchorMin;
        child->anchorMax = c.anchorMax;
        child->offsetMin = c.offsetMin;
        child->offsetMax = c.offsetMax;
        ExpectRect(child->rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
    // The pivot is a fraction of the element's own rectangle: (0, 1) is its upper-left corner.
    child->anchorMin = child->anchorMax = Vector2{0.5f, 0.5f};
    child->offsetMin = Vector2{-50, -20};
    child->offsetMax = Vector2{50, 20};
    // The element spans x 250 to 350 and y 130 to 170, so its upper-left corner is (250, 170).
    child->pivot = Vector2{0, 1};
    EXPECT_FLOAT_EQ(child->pivotPosition().x, 250);
    EXPECT_FLOAT_EQ(child->pivotPosition().y, 170);
}

TEST_F(Layout, TheCanvasIsTheScreenAndFollowsItsSize) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "RectLayout", "fields": {"anchorMin": [0.2, 0.2], "offsetMin": [7, 7]}}],
        "children": [{"name": "Bar", "children": [{"name": "Fill", "components": [{"type": "RectLayout", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 0.5], "offsetMin": [0, 0], "offsetMax": [0, 0]}}]}]}]}]})"));
    // The canvas has anchors and offsets of its own in the scene, and they must be ignored: it
    // covers the whole screen.
    ExpectRect(Rect("Canvas")->rect(), 0, 0, 1280, 720);
    // "Bar" has no rectangle of its own: "Fill" is placed in the canvas.
    ExpectRect(Rect("Canvas/Bar/Fill")->rect(), 0, 0, 1280, 360);
    // No step follows, so the new size must show at once. The lower half goes from 720 / 2 = 360
    // to 600 / 2 = 300 px.
    Screen::SetSize(800, 600, 96);
    ExpectRect(Rect("Canvas")->rect(), 0, 0, 800, 600);
    ExpectRect(Rect("Canvas/Bar/Fill")->rect(), 0, 0, 800, 300);
}

TEST_F(Layout, VerticalLayoutStacksActiveChildrenInInsertionOrder) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "List", "components": [
            {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [300, 500]}},
            {"type": "VerticalLayout", "fields": {"spacing": 5, "paddingLeft": 4, "paddingRight": 6, "paddingTop": 10, "paddingBottom": 3}}],
          "children": [
            {"name": "A", "components": [{"type": "RectLayout", "fields": {"offsetMin": [0, -10], "offsetMax": [0, 10]}}]},
            {"name": "Hidden", "active": false, "components": [{"type": "RectLayout"}]},
            {"name": "NoRect"},
            {"name": "B", "components": [{"type": "RectLayout", "fields": {"offsetMin": [0, -15], "offsetMax": [0, 15]}}]}]}]}]})"));
    GameObject* list = Find("Canvas/List");
    // C is created in code and parented after the load, so it comes last. Its height is the
    // distance between its offsets, 5 - (-5) = 10.
    auto* added = new GameObject("C");
    auto* rect = added->AddComponent<RectLayout>();
    rect->offsetMin = Vector2{0, -5};
    rect->offsetMax = Vector2{0, 5};
    added->transform()->SetParent(list->transform(), false);
    Step();

    struct Row {
        const char* path;
        float top;
        float height;
    };
    // List spans y 0..500: rows go down from 500 - paddingTop, with 5 px between them.
    const Row rows[] = {{"Canvas/List/A", 490, 20}, {"Canvas/List/B", 465, 30}, {"Canvas/List/C", 430, 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const ScreenRect r = Rect(row.path)->rect();
        // Rows start at the left padding and fill what both paddings leave: 300 - 4 - 6 = 290.
        EXPECT_FLOAT_EQ(r.x, 4);
        EXPECT_FLOAT_EQ(r.width, 290);
        EXPECT_FLOAT_EQ(r.y + r.height, row.top);
        EXPECT_FLOAT_EQ(r.height, row.height);
    }
    // Top padding, three rows with two gaps between them, and bottom padding: 83 in total.
    EXPECT_FLOAT_EQ(list->GetComponent<VerticalLayout>()->contentHeight(), 10 + 20 + 5 + 30 + 5 + 10 + 3);

    // Laying out again keeps every height; hiding a row moves the rows after it up.
    Find("Canvas/List/A")->SetActive(false);
    Step();
    // B's top takes over A's old place at 490, so the hidden row's spacing has gone too. Adding
    // 30, B's height, turns its bottom edge into its top.
    EXPECT_FLOAT_EQ(Rect("Canvas/List/B")->rect().y + 30, 490);
    // The layout writes the rows' rectangles and also reads their heights from them, so a second
    // pass must not stretch or shrink a row.
    EXPECT_FLOAT_EQ(Rect("Canvas/List/B")->rect().height, 30);
}

}  // namespace
