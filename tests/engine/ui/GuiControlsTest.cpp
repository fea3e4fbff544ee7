// The immediate-mode GUI's windows, sliders, scrollbars, toggles and vertical layout, driven by
// touches through the input layer.
#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/GUI.h"

using namespace engine;

namespace {

// Runs whatever drawing function a test hands over in each OnGUI call. The check matters because
// calling an empty std::function throws.
class Drawer : public Behaviour {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GuiControls : public uitest::UiFixture {
protected:
    // The base SetUp comes first: it adds the InputSystem that reads the touch script, and the
    // GuiSystem is added after it.
    void SetUp() override {
        UiFixture::SetUp();
        world->AddSystem(std::make_unique<GuiSystem>());
        Input::setMouseAsTouch(true);
        Screen::SetSize(1280, 720, 96);
    }
    // Puts the function on a new object and steps one frame, so it has already drawn when this
    // returns. It keeps running in later frames, so whatever it captures by reference must outlive
    // every frame stepped afterwards.
    void Draw(std::function<void()> draw) {
        (new GameObject("Drawer"))->AddComponent<Drawer>()->draw = std::move(draw);
        Step();
    }
    // Flips y, because GUI pixels count down from the top and touches count up from the bottom: on
    // a 720 px screen GUI y 110 becomes 610.
    static Vector2 AtGui(float x, float y) { return Vector2(x, static_cast<float>(Screen::height()) - y); }
    /// Press at a, move to b (one frame each), release there.
    void Drag(Vector2 a, Vector2 b) {
        script.BeginTouch(1, AtGui(a.x, a.y));
        Step();
        script.MoveTouch(1, AtGui(b.x, b.y));
        Step();
        script.EndTouch(1);
        Step();
    }
};

TEST_F(GuiControls, ASliderFollowsTheHeldPointerAndStaysWithinItsEnds) {
    float value = 5.0f;
    // The slider's result is fed back in as the next pass's value, so the test's variable carries
    // the state between frames.
    Draw([&] { value = GUI::HorizontalSlider(Rect(100, 100, 200, 20), value, 0.0f, 40.0f); });
    EXPECT_FLOAT_EQ(value, 5.0f) << "no pointer: unchanged";
    // The track runs from x 100 to 300, so x 250 is 150 / 200 = 0.75 of the way, and 0.75 * 40 =
    // 30.
    Drag({150, 110}, {250, 110});
    EXPECT_NEAR(value, 30.0f, 0.01f) << "three quarters along the track";
    Drag({150, 110}, {900, 400});
    EXPECT_FLOAT_EQ(value, 40.0f) << "dragged past the right end";
    // Had this press been accepted, x 120 would have given 20 / 200 * 40 = 4.
    Drag({500, 500}, {120, 110});
    EXPECT_FLOAT_EQ(value, 40.0f) << "a press off the track moves nothing";
}

TEST_F(GuiControls, AScrollbarKeepsValuePlusThumbWithinTheEnds) {
    float shore = 4.8f, wide = 7.0f;
    // The largest value is the right end minus the thumb: 5 - 0.2 = 4.8 and 1 - 0.1 = 0.9. The
    // second bar starts at 7 to show that drawing alone clamps it.
    Draw([&] {
        shore = GUI::HorizontalScrollbar(Rect(0, 0, 200, 16), shore, 0.2f, 0.0f, 5.0f);
        wide = GUI::HorizontalScrollbar(Rect(0, 40, 200, 16), wide, 0.1f, 0.0f, 1.0f);
    });
    EXPECT_FLOAT_EQ(shore, 4.8f) << "4.8 with a thumb of 0.2 sits at the right end";
    EXPECT_FLOAT_EQ(wide, 0.9f) << "clamped to the end minus the thumb";
    // At y 48 the pointer is on the second bar only (y 40 to 56). Both drags end beyond the bar,
    // at x 300 and x -50, and must stop at its ends.
    Drag({100, 48}, {300, 48});
    EXPECT_FLOAT_EQ(wide, 0.9f);
    Drag({100, 48}, {-50, 48});
    EXPECT_FLOAT_EQ(wide, 0.0f);
}

TEST_F(GuiControls, AToggleFlipsOnAClickOrAQueuedClickAndDrawsItsState) {
    bool on = true;
    Draw([&] { on = GUI::Toggle(Rect(10, 10, 200, 24), on, "Mirror reflection"); });
    ASSERT_EQ(GUI::drawn().size(), 1u);
    EXPECT_EQ(GUI::drawn()[0].kind, GuiItem::Kind::Toggle);
    EXPECT_TRUE(GUI::drawn()[0].held) << "on draws held";
    EXPECT_TRUE(GUI::DrewButton("Mirror reflection")) << "a --click can find it by its caption";
    // Press and release both fall inside the toggle, so this counts as a click. The repaint of the
    // release frame must already show the new state, as there is no further step before the check.
    Drag({20, 20}, {30, 20});
    EXPECT_FALSE(on);
    EXPECT_FALSE(GUI::drawn()[0].held);
    GUI::QueueClick("Mirror reflection");
    Step();
    EXPECT_TRUE(on);
}

TEST_F(GuiControls, AWindowMovesWithItsDragHandleAndOnlyThen) {
    struct Case {
        const char* what;
        bool handle;
        Vector2 from, to;
        Rect expected;
    };
    // The pointer moves by (200, 100), which takes the window's corner from (10, 10) to (210,
    // 110).
    const Case cases[] = {
        {"dragged by its handle", true, {20, 20}, {220, 120}, Rect(210, 110, 75, 50)},
        {"no handle", false, {20, 20}, {220, 120}, Rect(10, 10, 75, 50)},
        {"pressed outside the window", true, {400, 400}, {600, 600}, Rect(10, 10, 75, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect at(10, 10, 75, 50);
        std::string inside;
        Draw([&, handle = c.handle] {
            at = GUI::Window(
                0, at,
                [&](int) {
                    // Rectangles in here are relative to the window. The drag area is far larger
                    // than the window, so a press at (400, 400) lies within it and still must not
                    // move the window, which is only 75 x 50.
                    GUI::Label(Rect(0, 0, 75, 50), "60.0 FPS");
                    if (handle) GUI::DragWindow(Rect(0, 0, 1280, 720));
                },
                "");
        });
        Drag(c.from, c.to);
        EXPECT_EQ(at, c.expected);
        ASSERT_EQ(GUI::drawn().size(), 2u);
        EXPECT_EQ(GUI::drawn()[1].rect, Rect(at.x, at.y, 75, 50)) << "contents sit at the window's corner";
        // The Drawer refers to this case's local variables, so it has to be gone before the next
        // case steps a frame.
        for (GameObject* go : world->objects()) Object::Destroy(go);
        Step();
    }
}

TEST_F(GuiControls, TheLayoutStacksControlsFromTheTopLeftAndStartsAgainEachPass) {
    GUIStyle big;
    big.fontSize = 25;
    Draw([&] {
        // Each row starts 2 px below the previous one: 4 + 31 + 2 = 37, then 37 + 22 + 2 = 61. The
        // first row is 31 high because of its larger font.
        GUILayout::Label("frame:60", big);
        GUILayout::Label("light red");
        GUILayout::HorizontalScrollbar(0.5f, 0.1f, 0.0f, 1.0f, 200);
        GUILayout::Toggle(true, "Mirror reflection");
    });
    // A second frame shows that the rows begin at y 4 again instead of continuing below those of
    // the first frame.
    Step();
    const auto& items = GUI::drawn();
    ASSERT_EQ(items.size(), 5u);  // the scrollbar is a track and a thumb
    EXPECT_EQ(items[0].rect, Rect(4, 4, GUILayout::kLabelWidth, 31));
    EXPECT_EQ(items[1].rect, Rect(4, 37, GUILayout::kLabelWidth, 22));
    EXPECT_EQ(items[2].rect, Rect(4, 61, 200, GUILayout::kBarHeight));
    EXPECT_FLOAT_EQ(items[4].rect.y, 61 + GUILayout::kBarHeight + 2);
}

}  // namespace
