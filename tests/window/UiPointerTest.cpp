#include "engine/render/gl/UiPointer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/ui/InputField.h"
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
    static void Reflect(engine::TypeBuilder<ClickRecorder>& t) { t.Op("Clicked", &ClickRecorder::Clicked); }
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
      {"type": "InputField"}]}]},
  {"name": "Hidden", "components": [{"type": "Canvas", "enabled": false}], "children": [
    {"name": "Ghost", "components": [
      {"type": "RectLayout", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "offsetMin": [0, 0], "offsetMax": [1280, 720]}},
      {"type": "Button", "fields": {"onClick": [{"target": "Target", "component": "WindowClickRecorder", "method": "Clicked", "arg": "Ghost"}]}}]}]}]})";

class UiPointerTest : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::RegisterUiTypes();
        engine::TypeRegistry::Get().Register<ClickRecorder>("WindowClickRecorder");
        world->AddSystem(std::make_unique<engine::InputSystem>(&script));
        world->AddSystem(&pointer);
        ASSERT_TRUE(LoadScene(kScene));
        Step();
    }
    void TearDown() override {
        world->RemoveSystem(&pointer);
        HeadlessFixture::TearDown();
    }

    // Mouse button 0 down at `from`, a frame, moved to `to` and up, a frame.
    void Drag(Vector2 from, Vector2 to) {
        script.SetMousePosition(from);
        script.Press(KeyCode::Mouse0);
        Step();
        script.SetMousePosition(to);
        script.Release(KeyCode::Mouse0);
        Step();
    }
    void Click(Vector2 at) { Drag(at, at); }

    engine::ScriptInput script;
    engine::UiPointer pointer;
};

TEST_F(UiPointerTest, AClickRunsTheTopmostInteractableButtonOnce) {
    struct Case {
        Vector2 at;
        const char* clicked;  // "" for none
    };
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
        EXPECT_EQ(calls().Joined(), c.clicked);
    }
}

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
    EXPECT_TRUE(pointer.IsPressed(front));
    script.EndTouch(0);
    Step();
    EXPECT_FALSE(pointer.IsPressed(front));
    EXPECT_EQ(calls().Joined(), "Clicked:Front");

    script.SetMousePosition({420, 350});
    Step();
    EXPECT_EQ(pointer.hovered(), Find("Canvas/Back")->GetComponent<engine::Button>());
}

TEST_F(UiPointerTest, AClickOnAnInputFieldGivesItTheFocus) {
    Click({200, 620});
    EXPECT_EQ(engine::UI::focusedInputField(), Find("Canvas/Field")->GetComponent<engine::InputField>());
}

}  // namespace
