// The immediate-mode GUI: passes per frame, clicks by label and by pointer (press and release in
// the same button, across frames), what the repaint keeps, and calls outside a pass.
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUITexture.h"

using namespace engine;

namespace {

/// Draws what `draw` draws in every pass and records each pass's event and the buttons clicked.
class GuiProbe : public Behaviour {
public:
    // Receives the probe itself, so that a test's function can record clicks through Button.
    std::function<void(GuiProbe&)> draw;
    std::vector<GuiEventType> passes;
    std::vector<std::string> clicked;

    // The event is recorded before drawing, because a button that takes it changes eventType() to
    // Used for the rest of the pass.
    void OnGUI() override {
        passes.push_back(GUI::eventType());
        if (draw) draw(*this);
    }
    // Records a label each time GUI::Button reports a click, so a click reported in two passes
    // would show up twice.
    void Button(const Rect& r, const std::string& text) {
        if (GUI::Button(r, text)) clicked.push_back(text);
    }
};

class Gui : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        world->AddSystem(std::make_unique<GuiSystem>());
        Input::setMouseAsTouch(true);
    }
    // Steps the first frame and then forgets its passes, so a test sees only the frames it steps
    // itself. Only the passes are cleared: whatever the function wrote to a test's own variables
    // during that first frame is still there.
    GuiProbe* Probe(std::function<void(GuiProbe&)> draw) {
        GuiProbe* p = (new GameObject("Probe"))->AddComponent<GuiProbe>();
        p->draw = std::move(draw);
        Step();  // Start
        p->passes.clear();
        return p;
    }
    /// Screen pixels (origin bottom-left) of a point given in GUI pixels.
    static Vector2 AtGui(float x, float y) { return Vector2(x, static_cast<float>(Screen::height()) - y); }
};

TEST_F(Gui, OnePassPerFrameWithoutEventsAndTheRepaintIsKept) {
    GuiProbe* p = Probe([](GuiProbe& g) {
        GUI::Box(Rect(0, 0, 100, 50), "box");
        // The colour applies to what is drawn after it, so the box above stays white and the label
        // turns red. Probe has already run one frame that ended in red, so a white box in the next
        // frame proves the reset.
        GUI::setColor(Color::red());
        GUI::Label(Rect(10, 60, 100, 20), "label");
        GUI::DrawTexture(Rect(10, 90, 30, 30), "tex");
        g.Button(Rect(10, 130, 80, 30), "go");
    });
    Step();
    EXPECT_EQ(p->passes, std::vector<GuiEventType>{GuiEventType::Repaint});
    const auto& items = GUI::drawn();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].kind, GuiItem::Kind::Box);
    EXPECT_EQ(items[0].color, Color::white()) << "each pass starts white";
    EXPECT_EQ(items[1].kind, GuiItem::Kind::Label);
    EXPECT_EQ(items[1].color, Color::red());
    EXPECT_EQ(items[2].text, "tex");
    EXPECT_EQ(items[3].rect, Rect(10, 130, 80, 30));
    EXPECT_TRUE(p->clicked.empty());
}

TEST_F(Gui, AQueuedClickIsTakenByTheFirstButtonWithThatLabelOnce) {
    GuiProbe* p = Probe([](GuiProbe& g) {
        g.Button(Rect(0, 0, 50, 20), "A");
        g.Button(Rect(0, 30, 50, 20), "B");
        g.Button(Rect(0, 60, 50, 20), "B");  // a second "B": the first one takes the click
    });
    // The queued click adds a Click pass in front of the usual Repaint. Both passes draw all three
    // buttons, yet only one click may be recorded.
    GUI::QueueClick("B");
    Step();
    EXPECT_EQ(p->passes, (std::vector<GuiEventType>{GuiEventType::Click, GuiEventType::Repaint}));
    EXPECT_EQ(p->clicked, std::vector<std::string>{"B"});
    // Nothing is queued for this frame, so the list must keep its single entry.
    Step();
    EXPECT_EQ(p->clicked.size(), 1u) << "a click is taken once";
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Gui, AClickOnALabelNobodyDrawsIsOneErrorAndIsDropped) {
    GuiProbe* p = Probe([](GuiProbe& g) { g.Button(Rect(0, 0, 50, 20), "A"); });
    GUI::QueueClick("Missing");
    GUI::QueueClick("");
    // Three frames for two queued clicks: a click that stayed in the queue would log its error
    // again in each frame and push the count above two.
    Step(3);
    EXPECT_TRUE(p->clicked.empty());
    EXPECT_TRUE(HasLog("\"Missing\"", LogType::Error));
    EXPECT_TRUE(HasLog("empty", LogType::Error));
    EXPECT_EQ(CountLogs(LogType::Error), 2);
}

TEST_F(Gui, PressAndReleaseInsideTheSameButtonClickIt) {
    struct Case {
        const char* what;
        Vector2 down, up;  // GUI pixels
        std::vector<std::string> clicked;
    };
    // A covers y 0 to 20 and B covers y 30 to 50. The point (20, 40) is therefore on B, and (300,
    // 300) is on neither button.
    const Case cases[] = {
        {"inside", {20, 10}, {40, 15}, {"A"}},
        {"released outside", {20, 10}, {300, 300}, {}},
        {"pressed outside, released inside", {300, 300}, {20, 10}, {}},
        {"pressed on A, released on B", {20, 10}, {20, 40}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiProbe* p = Probe([](GuiProbe& g) {
            g.Button(Rect(0, 0, 100, 20), "A");
            g.Button(Rect(0, 30, 100, 20), "B");
        });
        script.BeginTouch(1, AtGui(c.down.x, c.down.y));
        Step();
        // The press adds a MouseDown pass even when it lands on no button, as in the third case.
        EXPECT_EQ(p->passes, (std::vector<GuiEventType>{GuiEventType::MouseDown, GuiEventType::Repaint}));
        // Item 0 is A, the first button drawn. The size check keeps the index valid if nothing was
        // drawn.
        const bool heldA = !GUI::drawn().empty() && GUI::drawn()[0].held;
        // The expectation follows from where the press landed: (20, 10) is on A, so A draws held,
        // while (300, 300) is on nothing.
        EXPECT_EQ(heldA, c.down.y < 20 && c.down.x < 100) << "the pressed button draws held";
        // The pointer moves in a frame of its own before the release, so the button must remember
        // the press across frames.
        script.MoveTouch(1, AtGui(c.up.x, c.up.y));
        Step();
        script.EndTouch(1);
        // The first frame handles the release, and the second repaints with no pointer down.
        Step(2);
        EXPECT_EQ(p->clicked, c.clicked);
        EXPECT_FALSE(!GUI::drawn().empty() && GUI::drawn()[0].held) << "nothing held after the release";
        // A probe left behind would go on drawing its own A and B in the next case, and item 0
        // could then belong to the wrong probe. Each case also gets a new, empty click list this
        // way.
        Object::Destroy(p->gameObject());
        Step();
    }
}

TEST_F(Gui, AnEventTakenByOneButtonIsUsedForTheRest) {
    std::vector<GuiEventType> afterFirst;
    // Both buttons cover the same area, but the click is queued by label. What counts is the event
    // the second button finds once the first one has taken it.
    GuiProbe* p = Probe([&](GuiProbe& g) {
        g.Button(Rect(0, 0, 100, 100), "Under");
        afterFirst.push_back(GUI::eventType());
        g.Button(Rect(0, 0, 100, 100), "Over");
    });
    // The frame stepped inside Probe has already added an entry. After clearing, the two entries
    // expected below come from one frame: the Click pass, which reads Used, and the Repaint pass.
    afterFirst.clear();
    GUI::QueueClick("Under");
    Step();
    EXPECT_EQ(p->clicked, std::vector<std::string>{"Under"});
    ASSERT_EQ(afterFirst.size(), 2u);
    EXPECT_EQ(afterFirst[0], GuiEventType::Used);
    EXPECT_EQ(afterFirst[1], GuiEventType::Repaint);
}

TEST_F(Gui, CallsOutsideAPassDrawNothingAndLogNothing) {
    EXPECT_FALSE(GUI::Button(Rect(0, 0, 10, 10), "x"));
    GUI::Box(Rect(0, 0, 10, 10));
    EXPECT_TRUE(GUI::drawn().empty());
    // Outside a pass the event type reads Repaint, so that value alone does not tell whether a
    // pass is running.
    EXPECT_EQ(GUI::eventType(), GuiEventType::Repaint);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

// Styled boxes and labels keep their style in the repaint; plain ones have none.
TEST_F(Gui, StyledBoxesAndLabelsCarryTheirStyle) {
    GUIStyle bar;
    bar.background = "BarFull";
    bar.textColor = Color(1, 0.5f, 0, 1);
    bar.fontSize = 18;
    bar.fontStyle = FontStyle::BoldAndItalic;
    bar.alignment = TextAnchor::MiddleCenter;
    bar.font = "Sans";
    Probe([bar](GuiProbe&) {
        GUI::Box(Rect(0, 0, 100, 20), "", bar);
        GUI::Label(Rect(0, 30, 100, 20), "50%", bar);
        GUI::Label(Rect(0, 60, 100, 20), "plain");
    });
    Step();
    const auto& items = GUI::drawn();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, GuiItem::Kind::Box);
    // The style is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(items[0].style);
    EXPECT_EQ(*items[0].style, bar);
    EXPECT_EQ(items[1].text, "50%");
    EXPECT_EQ(items[1].style, bar);
    EXPECT_FALSE(items[2].style);
}

// The screen picture draws before every other OnGUI of the frame, whatever the component order,
// and only with an area.
TEST_F(Gui, AGuiTextureDrawsUnderTheOtherControls) {
    // The label's object is created before the texture's, so plain creation order would put the
    // label first. The texture must still come out as item 0.
    Probe([](GuiProbe&) { GUI::Label(Rect(0, 0, 10, 10), "over"); });
    GUITexture* screen = (new GameObject("Screen"))->AddComponent<GUITexture>();
    Step(2);
    ASSERT_EQ(GUI::drawn().size(), 1u) << "no area, nothing drawn";
    // The earlier frames drew only the label, because the inset had no area yet. Setting the inset
    // on the live component is enough for the next frame to draw it.
    screen->texture = "Splash";
    screen->pixelInset = Rect(0, 0, 1280, 720);
    Step();
    const auto& items = GUI::drawn();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, GuiItem::Kind::Texture);
    EXPECT_EQ(items[0].text, "Splash");
    EXPECT_EQ(items[0].rect, Rect(0, 0, 1280, 720));
    EXPECT_EQ(items[1].text, "over");
}

}  // namespace
