/*
 * Drives a UI pointer with scripted mouse and touch input over a scene of overlapping widgets, and
 * checks which handlers ran and what state the widgets ended in. Input set on the script takes
 * effect when a frame is stepped, so a press and its release need a frame each. Scene handlers
 * append text to a shared call recorder, which the tests read back as one joined string and clear
 * between checks. Positions have their origin at the bottom left, like the scene's offsets, so a
 * larger y is higher on the screen.
 */
#include "engine/render/gl/UiPointer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/render/gl/UiDropdownList.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerClick.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector2;

/// Records "Clicked:<arg>".
class ClickRecorder : public engine::Behaviour {
public:
    void Clicked(std::string which) { testsupport::CallRecorder::Global().Add("Clicked:" + which); }
    // The scene's onClick entries find the handler by this name, and the component by the name it
    // is registered under in SetUp; both must match the JSON text.
    static void Reflect(engine::TypeBuilder<ClickRecorder>& t) { t.Op("Clicked", &ClickRecorder::Clicked); }
};

/// Records "Handled:<object>" for each click on its plain element.
class ClickHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData& e) override {
        // The x coordinate is cut to an integer so that the entry is easy to compare: a click at
        // (150, 150) on "Reset" gives "Handled:Reset@150".
        testsupport::CallRecorder::Global().Add("Handled:" + gameObject()->name() + "@" +
                                                std::to_string(static_cast<int>(e.position.x)));
    }
};

// Buttons over a 1280 x 720 screen: Back (400..600, 300..400), Front over its right half
// (500..700), Locked (not interactable) over Back's left end (350..450), a field at the top,
// and a button under a disabled canvas at the same place as Back.
constexpr const char* kScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "WindowClickRecorder"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Back", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [400, 300], "offsetMax": [600, 400]}},
      {"type": "Button", "fields": {"onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Back"}]}}]},
    {"name": "Front", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [500, 300], "offsetMax": [700, 400]}},
      {"type": "Button", "fields": {"onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Front"}]}}]},
    {"name": "Locked", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [350, 300], "offsetMax": [450, 400]}},
      {"type": "Button", "fields": {"interactable": false, "onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Locked"}]}}]},
    {"name": "Field", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 600], "offsetMax": [300, 640]}},
      {"type": "InputField"}]},
    {"name": "Year", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [900, 300], "offsetMax": [1000, 340]}},
      {"type": "Image"},
      {"type": "Dropdown", "fields": {"captionText": "Canvas/Year/Label", "options": ["Select", "1950", "1951", "1952"],
        "onValueChanged": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Year"}]}}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "Under", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [1100, 100], "offsetMax": [1200, 300]}},
      {"type": "Button", "fields": {"onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Under"}]}}]},
    {"name": "Long", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 660], "offsetMax": [200, 700]}},
      {"type": "Dropdown"}]}]},
  {"name": "Hidden", "components": [{"type": "Canvas", "enabled": false}], "children": [
    {"name": "Ghost", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [1280, 720]}},
      {"type": "Button", "fields": {"onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Ghost"}]}}]}]}]})";

// The input script and the pointer are members here while the world is inherited, so they are
// destroyed before it. That sets what TearDown has to undo.
class UiPointerTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The types must be registered before LoadScene, since the scene text refers to them by
        // name.
        engine::RegisterUiTypes();
        engine::TypeRegistry::Get().Register<ClickRecorder>("WindowClickRecorder");
        engine::TypeRegistry::Get().Register<ClickHandler>("WindowClickHandler");
        world->AddSystem(std::make_unique<engine::InputSystem>(&script));
        // Passed by address, unlike the input system above: the fixture keeps the pointer so that
        // tests can ask it for the hovered and pressed widgets.
        world->AddSystem(&pointer);
        ASSERT_TRUE(LoadScene(kScene));
        // One frame with no input, so the loaded scene has been through an update before a test's
        // first press.
        Step();
    }
    void TearDown() override {
        // The world must let go of the pointer while it still exists, because the fixture owns it.
        world->RemoveSystem(&pointer);
        HeadlessFixture::TearDown();
    }

    // Mouse button 0 down at `from`, a frame, moved to `to` and up, a frame.
    void Drag(Vector2 from, Vector2 to) {
        script.SetMousePosition(from);
        script.Press(KeyCode::Mouse0);
        Step();
        // The move and the release fall in the same frame, so no frame shows the button held at
        // `to`; the pointer has to judge the release by the new position.
        script.SetMousePosition(to);
        script.Release(KeyCode::Mouse0);
        Step();
    }
    // Still two frames, one for the press and one for the release.
    void Click(Vector2 at) { Drag(at, at); }

    engine::ScriptInput script;
    engine::UiPointer pointer;
};

TEST_F(UiPointerTest, AClickRunsTheTopmostInteractableButtonOnce) {
    struct Case {
        Vector2 at;
        const char* clicked;  // "" for none
    };
    // By x: 420 lies in both Back and Locked, 550 in both Back and Front, 650 in Front alone as
    // Back ends at 600, and 800 only in Ghost, which spans the whole screen.
    const Case cases[] = {
        {{420, 350}, "Clicked:Back"},   // under Locked, which lets it through
        {{550, 350}, "Clicked:Front"},  // Front is drawn over Back
        {{650, 399}, "Clicked:Front"},  // edges count
        {{800, 350}, ""},               // nothing there; the hidden canvas's button is not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicked);
        calls().Clear();
        Click(c.at);
        // The whole record is compared, so a handler that ran twice, or a second button that also
        // ran, fails the case.
        EXPECT_EQ(calls().Joined(), c.clicked);
    }
}

// A plain element with click handlers takes a click that goes down and up on it, unless a widget
// lies over the point; a label over it lets the click through.
TEST_F(UiPointerTest, APlainElementWithAClickHandlerIsClicked) {
    // Reset spans x 100..300. Caption covers its left part (100..200) and Over its right end
    // (250..300), so x = 150 tests a label on top and x = 270 a button on top.
    ASSERT_TRUE(LoadScene(R"({"objects": [
      {"name": "Target", "components": [{"type": "WindowClickRecorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Reset", "components": [
          {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [300, 200]}},
          {"type": "Image"}, {"type": "WindowClickHandler"}]},
        {"name": "Caption", "components": [
          {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [100, 100], "offsetMax": [200, 200]}},
          {"type": "Text", "fields": {"text": "Reset"}}]},
        {"name": "Over", "components": [
          {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [250, 100], "offsetMax": [300, 200]}},
          {"type": "Button", "fields": {"onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Over"}]}}]}]}]})"));
    Step();
    Click({150, 150});
    EXPECT_EQ(calls().Joined(), "Handled:Reset@150") << "through the label";
    calls().Clear();
    Click({270, 150});
    EXPECT_EQ(calls().Joined(), "Clicked:Over");
    calls().Clear();
    // The release at x = 400 is past Reset's right edge at 300, so the press is dropped.
    Drag({150, 150}, {400, 150});
    EXPECT_EQ(calls().Joined(), "");
}

// The record is not cleared between the drags, so the one check at the end covers all three. In
// the last drag x = 550 is still inside Back (400..600), but Front is on top there: the topmost
// widget at the release has to be the one pressed, and lying within its rectangle is not enough.
TEST_F(UiPointerTest, APressThatEndsOffItsButtonClicksNothing) {
    Drag({420, 350}, {800, 350});
    Drag({800, 350}, {420, 350});
    Drag({420, 350}, {550, 350});  // down on Back, up on Front
    EXPECT_EQ(calls().Joined(), "");
}

TEST_F(UiPointerTest, TouchesClickAndHoverAndPressFollowThePointer) {
    script.BeginTouch(0, {550, 350});
    Step();
    auto* front = Find("Canvas/Front")->GetComponent<engine::Button>();
    // Pressed holds from the touch's first frame until the frame that ends it; the click is
    // recorded by the end of the touch.
    EXPECT_TRUE(pointer.IsPressed(front));
    script.EndTouch(0);
    Step();
    EXPECT_FALSE(pointer.IsPressed(front));
    EXPECT_EQ(calls().Joined(), "Clicked:Front");

    // No button is down here, so only hovering is tested. The point is also inside Locked, which
    // lets hovering through to Back just as it does clicks.
    script.SetMousePosition({420, 350});
    Step();
    EXPECT_EQ(pointer.hovered(), Find("Canvas/Back")->GetComponent<engine::Button>());
}

TEST_F(UiPointerTest, AClickOnAnInputFieldGivesItTheFocus) {
    Click({200, 620});
    EXPECT_EQ(engine::UI::focusedInputField(), Find("Canvas/Field")->GetComponent<engine::InputField>());
}

TEST_F(UiPointerTest, ADropdownOpensOnAClickAndItsListPicksAnOptionOverTheWidgetsBelow) {
    auto* year = Find("Canvas/Year")->GetComponent<engine::Dropdown>();
    Click({950, 320});
    ASSERT_TRUE(year->IsExpanded());
    // Rows of 40 px hang below the box (300): "Select" 260..300, "1950" 220..260, "1951" 180..220.
    Drag({950, 240}, {950, 200});  // down on one item, up on another: nothing
    // y = 240 is in the "1950" row and y = 200 in the "1951" row. The mismatch neither picks an
    // option nor closes the list.
    EXPECT_TRUE(year->IsExpanded());
    Click({950, 200});
    EXPECT_FALSE(year->IsExpanded());
    // The value is an index into the options: "Select" is 0, "1950" is 1, "1951" is 2.
    EXPECT_EQ(year->value(), 2);
    EXPECT_EQ(Find("Canvas/Year/Label")->GetComponent<engine::Text>()->text, "1951");
    // A single entry, from onValueChanged with its argument "Year": opening the list and the
    // mismatched drag added none.
    EXPECT_EQ(calls().Joined(), "Clicked:Year");

    // A press beside the open list closes it and reaches nothing below.
    calls().Clear();
    Click({950, 320});
    // This point is on the Under button, outside both the box and its list.
    Click({1150, 200});
    EXPECT_FALSE(year->IsExpanded());
    EXPECT_EQ(calls().Joined(), "");
    // The same click again, now with the list closed, reaches Under. This shows that the open list
    // had swallowed the first one.
    Click({1150, 200});
    EXPECT_EQ(calls().Joined(), "Clicked:Under");

    // The box itself closes its open list again.
    Click({950, 320});
    Click({950, 320});
    EXPECT_FALSE(year->IsExpanded());
}

TEST_F(UiPointerTest, ALongListScrollsByPagesWithItsArrows) {
    auto* lengthy = Find("Canvas/Long")->GetComponent<engine::Dropdown>();
    std::vector<std::string> years{"Select"};
    for (int y = 1950; y <= 2019; ++y) years.push_back(std::to_string(y));
    // With "Select" at index 0, the year y is at index y - 1949, which makes 71 options in all,
    // the last being 2019 at index 70.
    lengthy->AddOptions(years);
    Click({150, 680});
    ASSERT_TRUE(lengthy->IsExpanded());
    // 660 px below the box hold 16 rows of 40: the arrows and 14 options.
    engine::DropdownListLayout list =
        engine::LayOutDropdownList(*lengthy, engine::ScreenRect{100, 660, 100, 40}, 720);
    ASSERT_TRUE(list.scrolls);
    EXPECT_EQ(list.page, 14);
    EXPECT_EQ(list.first, 0);
    // Adding 20 aims at the middle of a 40 px row. The arrow's place is reused for the second
    // click, so it must not move as the list scrolls. Each click moves a full page: 0, 14, 28.
    Click({150, list.down.y + 20});
    Click({150, list.down.y + 20});
    EXPECT_EQ(lengthy->listScroll(), 28);
    // The layout is a snapshot, so it is taken again after scrolling. Its row 3 is now option 28 +
    // 3 = 31, the year 1949 + 31 = 1980.
    list = engine::LayOutDropdownList(*lengthy, engine::ScreenRect{100, 660, 100, 40}, 720);
    Click({150, list.rows[3].rect.y + 20});
    EXPECT_EQ(lengthy->value(), 31);
    EXPECT_EQ(lengthy->options[31], "1980");

    // Reopened, it starts at the chosen option, and the last page is full.
    lengthy->setValue(70);
    lengthy->Show();
    list = engine::LayOutDropdownList(*lengthy, engine::ScreenRect{100, 660, 100, 40}, 720);
    // Starting at option 70 itself would leave 13 of the 14 rows empty, so the start is held back
    // to 57 and the rows show options 57..70.
    EXPECT_EQ(list.first, 71 - 14);
    Click({150, list.up.y + 20});
    // One page up from 57 is 43.
    EXPECT_EQ(lengthy->listScroll(), 71 - 28);
}

}  // namespace
