/*
 * Clicks objects by their path through UI::Click and checks what runs, what is traced and what is
 * logged. The Buttons fixture loads a canvas whose buttons are bound to a Target object, and the
 * calls that reach it are read back through calls(). One button works as loaded, and the others
 * are each blocked in a different way. PointerClicks covers elements without a widget, where the
 * click goes to the handlers on the object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/PointerClick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace uitest;

namespace {

/// Counts the clicks on its element.
class Clickable : public Behaviour, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};

class Buttons : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Canvas/Panel/Button is the working case, with one bound call that stores an argument and
        // one that has none. Locked is not interactable, Off has its component disabled, Label has
        // no button at all, and the button under Hidden is itself active but has an inactive
        // parent.
        ASSERT_TRUE(LoadScene(R"({"objects": [
            {"name": "Target", "components": [{"type": "UiClickTarget"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Panel", "children": [
                {"name": "Button", "components": [{"type": "Button", "fields": {"onClick": [
                    {"target": "Target", "component": "UiClickTarget", "method": "Pick", "arg": "Level3"},
                    {"target": "Target", "component": "UiClickTarget", "method": "Poke"}]}}]},
                {"name": "Locked", "components": [{"type": "Button", "fields": {"interactable": false, "onClick": [
                    {"target": "Target", "component": "UiClickTarget", "method": "Poke"}]}}]},
                {"name": "Off", "components": [{"type": "Button", "enabled": false, "fields": {"onClick": [
                    {"target": "Target", "component": "UiClickTarget", "method": "Poke"}]}}]},
                {"name": "Label"}]},
              {"name": "Hidden", "active": false, "children": [
                {"name": "Button", "components": [{"type": "Button", "fields": {"onClick": [
                    {"target": "Target", "component": "UiClickTarget", "method": "Poke"}]}}]}]}]}]})"));
        Step();
    }
    void TearDown() override {
        // The sink set by a test refers to local variables of that test, which are gone by now. It
        // is removed before the base tear-down, so that nothing traced there can reach them.
        Trace::SetSink({});
        UiFixture::TearDown();
    }
};

TEST_F(Buttons, ClickByPathRunsTheBoundCallsInOrderAndTraces) {
    std::vector<std::string> traced;
    Trace::SetSink([&](std::string_view event, const nlohmann::json& fields) {
        if (event == "button_clicked") traced.push_back(fields.at("path").get<std::string>());
    });
    int listened = 0;
    // This listener is added in code, next to the calls bound in the scene; a single click must
    // serve both.
    Find("Canvas/Panel/Button")->GetComponent<Button>()->onClick.AddListener([&] { ++listened; });

    EXPECT_TRUE(UI::Click("Canvas/Panel/Button"));
    // The calls follow the order of the scene's list, and Pick receives the argument stored with
    // its binding.
    EXPECT_EQ(calls().Joined(), "Target.Pick:Level3 Target.Poke");
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(traced, std::vector<std::string>{"Canvas/Panel/Button"});
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Buttons, RefusedClicksRunNothingAndSayWhy) {
    struct Case {
        const char* path;
        const char* why;
    };
    // Each row expects a piece of the logged reason. Canvas/Hidden/Button gets "is not active" and
    // not "no object at", so a click does see inactive objects and can tell a hidden one from a
    // missing one.
    const Case cases[] = {
        {"Canvas/Panel/Nothing", "no object at"},
        {"Nowhere", "no object at"},
        {"", "no object at"},
        {"Canvas/Hidden/Button", "is not active"},
        {"Canvas/Panel/Label", "has no Button"},
        {"Canvas/Panel/Off", "not active and enabled"},
        {"Canvas/Panel/Locked", "not interactable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ClearLogs();
        EXPECT_FALSE(UI::Click(c.path));
        EXPECT_TRUE(HasLog(c.why, LogType::Error));
        // A refusal gives one reason only, even where later checks might fail as well.
        EXPECT_EQ(CountLogs(LogType::Error), 1);
    }
    EXPECT_EQ(calls().Joined(), "");

    // The same buttons click once they are shown, switched on and unlocked.
    Find("Canvas")->transform()->Find("Hidden")->gameObject()->SetActive(true);
    Find("Canvas/Panel/Locked")->GetComponent<Button>()->interactable = true;
    // The enabled switch belongs to the component and interactable to the widget; either one
    // blocks a click, so each has to be set on the button that lacks it.
    Find("Canvas/Panel/Off")->GetComponent<Button>()->setEnabled(true);
    for (const char* path : {"Canvas/Hidden/Button", "Canvas/Panel/Locked", "Canvas/Panel/Off"})
        EXPECT_TRUE(UI::Click(path));
    // Each of the three buttons has a single Poke binding, so three accepted clicks add up to
    // three calls.
    EXPECT_EQ(calls().Count("Target.Poke"), 3);
}

}  // namespace

namespace {

// Adds nothing to the base fixture, because the test below registers its own type and loads its
// own scene.
class PointerClicks : public UiFixture {};

// A click by path on an object with no widget reaches its enabled click handlers, and traces;
// a disabled handler does not count.
TEST_F(PointerClicks, AClickByPathReachesTheHandlersOfAPlainElement) {
    TypeRegistry::Get().Register<Clickable>("UiClickable");
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Reset", "components": [{"type": "Image"}, {"type": "UiClickable"}, {"type": "UiClickable"}]},
        {"name": "Off", "components": [{"type": "UiClickable", "enabled": false}]}]}]})"));
    Step();
    std::vector<std::string> events;
    Trace::SetSink([&](std::string_view event, const nlohmann::json&) { events.emplace_back(event); });
    ASSERT_TRUE(UI::Click("Canvas/Reset"));
    // Reset carries the handler component twice, and each copy must hear the click once. The trace
    // still gets a single entry, since it records the click and not the handlers.
    for (Clickable* c : Find("Canvas/Reset")->GetComponents<Clickable>()) EXPECT_EQ(c->clicks, 1);
    EXPECT_EQ(events, std::vector<std::string>{"pointer_clicked"});
    EXPECT_FALSE(UI::Click("Canvas/Off"));
    EXPECT_TRUE(HasLog("has no Button or Dropdown, and no click handler", LogType::Error));
    EXPECT_EQ(Find("Canvas/Off")->GetComponent<Clickable>()->clicks, 0);
    // This fixture has no tear-down of its own, so the sink, which refers to the local events
    // list, is removed here.
    Trace::SetSink({});
}

}  // namespace
