// The drop-down list: value, caption, change event, and playing it by object path.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace uitest;

namespace {

/// Records "<object>.Changed:<value>" for each change it hears.
class ChangeTarget : public engine::Behaviour {
public:
    // The name is that of the object holding this component, not of the dropdown that changed.
    // Changes from Month and Day therefore land in one ordered list with the same "Target" prefix,
    // and only the number tells them apart.
    void Changed(int v) { testsupport::CallRecorder::Global().Add(name() + ".Changed:" + std::to_string(v)); }
    static void Reflect(engine::TypeBuilder<ChangeTarget>& t) { t.Op("Changed", &ChangeTarget::Changed); }
};

// Loads four dropdowns in different states: Month has no options until a test adds them, Day
// starts with three options and value 1, Locked is not interactable, and List sits under an
// inactive parent.
class Dropdowns : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The type has to be registered before the load, as the scene text names it both as a
        // component and as the target of the bindings.
        TypeRegistry::Get().Register<ChangeTarget>("UiChangeTarget");
        // "Month" binds its change without an argument (it gets the value), "Day" with a stored 7.
        ASSERT_TRUE(LoadScene(R"({"objects": [
            {"name": "Target", "components": [{"type": "UiChangeTarget"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Month", "components": [
                 {"type": "Image"},
                 {"type": "Dropdown", "fields": {"captionText": "Canvas/Month/Label", "onValueChanged": [
                    {"target": "Target", "component": "UiChangeTarget", "method": "Changed"}]}}],
               "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
              {"name": "Day", "components": [
                 {"type": "Dropdown", "fields": {"options": ["Select", "1", "2"], "value": 1,
                   "captionText": "Canvas/Day/Label", "onValueChanged": [
                    {"target": "Target", "component": "UiChangeTarget", "method": "Changed", "arg": 7}]}}],
               "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
              {"name": "Locked", "components": [{"type": "Dropdown", "fields": {"options": ["a", "b"],
                   "interactable": false}}]},
              {"name": "Hidden", "active": false, "children": [
                 {"name": "List", "components": [{"type": "Dropdown", "fields": {"options": ["a", "b"]}}]}]}]}]})"))
            << (lastLoadError ? lastLoadError->ToString() : "");
        Step();
        month = Find("Canvas/Month")->GetComponent<Dropdown>();
        day = Find("Canvas/Day")->GetComponent<Dropdown>();
    }
    void TearDown() override {
        // A test's sink refers to its local variables, which no longer exist at this point, so it
        // goes before the base tear-down runs.
        Trace::SetSink({});
        UiFixture::TearDown();
    }
    // Find gives null for a missing or inactive object, so the path must name an active object
    // that has a Text.
    std::string Caption(const char* path) { return Find(path)->GetComponent<Text>()->text; }

    // Both point into the scene loaded by SetUp. A test that loads another scene would have to
    // fetch them again.
    Dropdown* month = nullptr;
    Dropdown* day = nullptr;
};

TEST_F(Dropdowns, AddedOptionsShowInTheCaptionAndOnlyRealChangesNotify) {
    EXPECT_EQ(Caption("Canvas/Day/Label"), "1");  // the scene's value, shown from the first frame
    EXPECT_EQ(Caption("Canvas/Month/Label"), "");
    month->AddOptions({"Select", "Jan", "Feb"});
    // AddOptions appends, so this makes four options. The value stays 0, and the caption shows the
    // option at that index.
    month->AddOptions({"Mar"});
    EXPECT_EQ(month->options.size(), 4u);
    EXPECT_EQ(month->value(), 0);
    EXPECT_EQ(Caption("Canvas/Month/Label"), "Select");

    std::vector<int> heard;
    month->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
    // Starting from 0, the calls give 2, then nothing, then 3 because index 3 is the last of four
    // options, then 0. The final call moves the value to 1 in silence, which is why the listener
    // hears 2, 3, 0 while the caption already reads "Jan".
    month->setValue(2);
    month->setValue(2);   // unchanged: no event
    month->setValue(99);  // clamped to the last option
    month->setValue(-5);  // clamped to the first
    month->SetValueWithoutNotify(1);
    EXPECT_EQ(heard, (std::vector<int>{2, 3, 0}));
    // The binding from the scene stores no argument, so it is handed the new value and records the
    // same sequence as the listener.
    EXPECT_EQ(calls().Joined(), "Target.Changed:2 Target.Changed:3 Target.Changed:0");
    EXPECT_EQ(Caption("Canvas/Month/Label"), "Jan");

    // The value goes from 1 to 2, but the target records 7.
    day->setValue(2);  // a stored argument wins over the value
    EXPECT_EQ(calls().Count("Target.Changed:7"), 1);

    // The value was 1, which no longer refers to an option, so it falls back to 0 and the caption
    // becomes empty.
    month->ClearOptions();
    EXPECT_EQ(month->value(), 0);
    EXPECT_EQ(Caption("Canvas/Month/Label"), "");
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Dropdowns, ClickByPathOpensTheListAndPicksItemsByIndex) {
    std::vector<std::string> traced;
    Trace::SetSink([&](std::string_view event, const nlohmann::json& fields) {
        if (event == "dropdown_chosen")
            traced.push_back(fields.at("path").get<std::string>() + "=" +
                             std::to_string(fields.at("value").get<int>()));
    });
    month->AddOptions({"Select", "Jan", "Feb", "Mar"});

    // No object called "Item 3" exists in the scene. A last path part of the form "Item n" stands
    // for the option with index n, counted from 0, and it is a valid target even while the list is
    // closed.
    EXPECT_TRUE(UI::HasClickTarget("Canvas/Month/Item 3"));
    EXPECT_TRUE(UI::Click("Canvas/Month"));
    EXPECT_TRUE(month->IsExpanded());
    EXPECT_EQ(UI::expandedDropdown(), month);
    EXPECT_TRUE(UI::Click("Canvas/Day"));  // one list open at a time
    EXPECT_FALSE(month->IsExpanded());
    // A second click on a dropdown whose list is open closes it again, which leaves no expanded
    // dropdown.
    EXPECT_TRUE(UI::Click("Canvas/Day"));
    EXPECT_EQ(UI::expandedDropdown(), nullptr);

    EXPECT_TRUE(UI::Click("Canvas/Month"));
    // A pick does three things at once: it sets the value, closes the list and updates the
    // caption.
    EXPECT_TRUE(UI::Click("Canvas/Month/Item 3"));
    EXPECT_EQ(month->value(), 3);
    EXPECT_FALSE(month->IsExpanded());
    EXPECT_EQ(Caption("Canvas/Month/Label"), "Mar");
    EXPECT_TRUE(UI::Click("Canvas/Month/Item 0"));  // the list need not be open
    // Only the two picks appear here. Opening and closing lists neither calls the bindings nor
    // traces a choice.
    EXPECT_EQ(calls().Joined(), "Target.Changed:3 Target.Changed:0");
    EXPECT_EQ(traced, (std::vector<std::string>{"Canvas/Month=3", "Canvas/Month=0"}));
    // The label is a real child: it takes its own path (it has nothing to click).
    EXPECT_FALSE(UI::Click("Canvas/Month/Label"));
    EXPECT_TRUE(HasLog("has no Button or Dropdown", LogType::Error));
}

TEST_F(Dropdowns, RefusedPicksChangeNothingAndSayWhy) {
    month->AddOptions({"Select", "Jan"});
    struct Case {
        const char* path;
        const char* why;
    };
    // Month has two options, so index 2 is the first one out of range and gets its own message.
    // "Item -1", "Item 1x", "Item " and "item 1" do not have the exact form of an item, so they
    // are looked up as ordinary objects and not found. Locked is refused in both uses, with one
    // message for picking an item and another for opening the list.
    const Case cases[] = {
        {"Canvas/Month/Item 2", "has no item 2"},
        {"Canvas/Month/Item -1", "no object at"},
        {"Canvas/Month/Item 1x", "no object at"},
        {"Canvas/Month/Item ", "no object at"},
        {"Canvas/Month/item 1", "no object at"},
        {"Canvas/Nothing/Item 1", "no object at"},
        {"Canvas/Locked/Item 1", "not interactable"},
        {"Canvas/Locked", "not active, enabled and interactable"},
        {"Canvas/Hidden/List/Item 1", "is not active"},
        {"Canvas/Hidden/List", "is not active"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ClearLogs();
        EXPECT_FALSE(UI::Click(c.path));
        EXPECT_TRUE(HasLog(c.why, LogType::Error));
        EXPECT_EQ(CountLogs(LogType::Error), 1);
    }
    EXPECT_EQ(month->value(), 0);
    EXPECT_EQ(calls().Joined(), "");
    // The form of an item name is not enough: the part of the path before it must lead to an
    // existing object.
    EXPECT_FALSE(UI::HasClickTarget("Canvas/Nothing/Item 1"));
}

TEST_F(Dropdowns, HidingOrLockingTheDropdownClosesItsList) {
    month->AddOptions({"Select", "Jan"});
    month->Show();
    ASSERT_TRUE(month->IsExpanded());
    // The list closes as soon as the flag is set; no frame has to run in between.
    month->interactable = false;
    EXPECT_FALSE(month->IsExpanded());
    // Switched back on so that the Show at the end is ignored because the object is inactive, and
    // not because it is still locked.
    month->interactable = true;
    Find("Canvas/Month")->SetActive(false);
    EXPECT_EQ(UI::expandedDropdown(), nullptr);
    month->Show();  // inactive: ignored
    EXPECT_EQ(UI::expandedDropdown(), nullptr);
}

}  // namespace
