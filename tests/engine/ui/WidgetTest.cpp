/*
 * Checks what the widgets store, not how they are drawn: the limits on an image's fill, the length
 * of text in UTF-16 units, and the settings read from scene files. The plain tests need no world
 * and use a bare Image or a free function. The fixture tests load scenes, one with every widget in
 * it and several that must be refused. The same checks run on a loaded canvas and on its copy, so
 * a new widget field that copying should keep belongs in that shared check.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

using namespace engine;
using namespace uitest;

namespace {

using Widgets = UiFixture;

TEST(ImageFill, ClampedToZeroAndOne) {
    struct Case {
        float set;
        float read;
    };
    // NaN needs its own handling, because it compares false with both limits and would slip
    // through a clamp made of plain comparisons. It must read as 0. Negative zero equals 0.0f, so
    // either sign passes.
    const Case cases[] = {
        {-0.25f, 0.0f},
        {-0.0f, 0.0f},
        {0.0f, 0.0f},
        {0.3f, 0.3f},
        {1.0f, 1.0f},
        {1.0001f, 1.0f},
        {7.0f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    Image image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        image.setFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.read);
    }
}

TEST(ImageFill, ABarDrainedOrFilledInStepsReachesTheEndExactly) {
    // Steps that do not divide 1 evenly overshoot; the clamp lands on exactly 0 and 1.
    Image image;
    int steps = 0;
    // The step limit ends the loop even if the fill never reaches the end, so a broken clamp gives
    // a failed check and not a hang.
    while (image.fillAmount() > 0.0f && steps < 100) {
        image.setFillAmount(image.fillAmount() - 0.3f);
        ++steps;
    }
    EXPECT_EQ(image.fillAmount(), 0.0f);
    // 1 goes to about 0.7, 0.4 and 0.1, and the fourth step would reach -0.2 but is clamped to 0.
    // On the way up 0.3, 0.6 and 0.9 are followed by 1.2, clamped to 1.
    EXPECT_EQ(steps, 4);
    steps = 0;
    while (image.fillAmount() < 1.0f && steps < 100) {
        image.setFillAmount(image.fillAmount() + 0.3f);
        ++steps;
    }
    EXPECT_EQ(image.fillAmount(), 1.0f);
    EXPECT_EQ(steps, 4);
}

TEST(TextLength, CountsSixteenBitUnits) {
    struct Case {
        const char* what;
        std::string text;
        int units;
    };
    // Valid characters count one unit, or two outside the basic plane, where UTF-16 needs a
    // surrogate pair. Each byte that is not part of valid UTF-8 counts as one: "a" plus two bytes
    // of a cut-off sequence gives 3. Markup counts in full: 15 + 2 + 8 = 25. Some literals are
    // split because a hex escape would otherwise swallow the digit or letter after it.
    const Case cases[] = {
        {"empty", "", 0},
        {"ASCII", "abc", 3},
        {"markup counts", "<color=#FF0000>hi</color>", 25},
        {"two-byte character", "caf\xC3\xA9", 4},
        {"three-byte character",
         "\xE2\x82\xAC"
         "5",
         2},
        {"outside the basic plane", "\xF0\x9F\x98\x80", 2},
        {"stray continuation byte",
         "a\x80"
         "b",
         3},
        {"truncated sequence", "a\xE2\x82", 3},
        {"overlong form", "\xC0\xAF", 2},
        {"encoded surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16Length(c.text), c.units);
    }
}

TEST_F(Widgets, SceneFilesSetEveryWidgetAndCopiesKeepIt) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "Target", "components": [{"type": "UiClickTarget"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Label", "components": [{"type": "Text", "enabled": false, "fields": {
              "text": "Time: 2:05", "color": "#FF8000", "fontSize": 22, "alignment": 4, "richText": false}}]},
          {"name": "Bar", "components": [{"type": "Image", "fields": {
              "sprite": "bar_fill", "color": [0, 1, 0, 0.5], "fillAmount": 1.5, "fillMethod": 0}}]},
          {"name": "Tile", "components": [{"type": "RawImage", "fields": {"texture": "promo_1", "color": [1, 1, 1, 0.25]}}]},
          {"name": "Go", "components": [{"type": "Button", "fields": {"interactable": false,
              "onClick": [{"target": "Target", "component": "UiClickTarget", "method": "Pick", "arg": "Level3"}]}}]},
          {"name": "Field", "components": [{"type": "InputField", "fields": {"text": "abc", "interactable": false,
              "onEndEdit": [{"target": "Target", "component": "UiClickTarget", "method": "Poke"}]}}]}]}]})"));
    // Returns nothing, as ASSERT requires. A failed ASSERT leaves only this function, so the test
    // goes on after it.
    auto check = [&](GameObject* canvas) {
        auto* text = canvas->transform()->Find("Label")->gameObject()->GetComponent<Text>();
        EXPECT_EQ(text->text, "Time: 2:05");
        EXPECT_EQ(text->fontSize, 22);
        // The scene stores enums as numbers, 4 here and 0 for the fill method below. Reordering
        // the enumerators would change the meaning of existing scenes.
        EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
        EXPECT_FALSE(text->richText);
        EXPECT_FALSE(text->enabled());
        // The hex colour has no alpha part, which must read as fully opaque. 80 in hex is 128,
        // hence 128 / 255.
        EXPECT_EQ(text->color, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
        auto* image = canvas->transform()->Find("Bar")->gameObject()->GetComponent<Image>();
        EXPECT_EQ(image->sprite, "bar_fill");
        // The scene asks for 1.5, so loading has to clamp just as setFillAmount does.
        EXPECT_EQ(image->fillAmount(), 1.0f);
        EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
        EXPECT_EQ(image->color, (Color{0, 1, 0, 0.5f}));
        auto* raw = canvas->transform()->Find("Tile")->gameObject()->GetComponent<RawImage>();
        EXPECT_EQ(raw->texture, "promo_1");
        EXPECT_FLOAT_EQ(raw->color.a, 0.25f);
        auto* button = canvas->transform()->Find("Go")->gameObject()->GetComponent<Button>();
        EXPECT_FALSE(button->interactable);
        ASSERT_EQ(button->onClick.calls.size(), 1u);
        EXPECT_EQ(button->onClick.calls[0].method, "Pick");
        auto* field = canvas->transform()->Find("Field")->gameObject()->GetComponent<InputField>();
        EXPECT_EQ(field->text, "abc");
        EXPECT_FALSE(field->interactable);
        ASSERT_EQ(field->onEndEdit.calls.calls.size(), 1u);
        // Invoking the event directly runs its calls although the button is not interactable; that
        // flag does not block the event itself.
        button->onClick.Invoke();
        // Poke takes no argument, so the submitted text does not appear in the record.
        field->onEndEdit.Invoke("ignored");
    };
    check(Find("Canvas"));
    // Target lies outside the copied canvas, so the copy's events must still reach the original
    // Target. The recorder therefore holds the same two calls twice.
    check(Object::Instantiate(Find("Canvas")));
    EXPECT_EQ(calls().Joined(), "Target.Pick:Level3 Target.Poke Target.Pick:Level3 Target.Poke");
}

TEST_F(Widgets, BadWidgetSettingsAreLoadErrors) {
    // Three kinds of mistake: a value of the wrong type, a target object that does not exist, and
    // an existing component without the named method. Each must fail during loading, not at the
    // first click.
    const char* bad[] = {
        R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": "big"}}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Button", "fields": {"onClick": [{"target": "Nowhere", "component": "UiClickTarget", "method": "Pick"}]}}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "UiClickTarget"}, {"type": "InputField", "fields": {"onEndEdit": [{"target": "A", "component": "UiClickTarget", "method": "Nothing"}]}}]}]})",
    };
    for (const char* scene : bad) {
        SCOPED_TRACE(scene);
        EXPECT_FALSE(LoadScene(scene));
        // Asserted because the next line dereferences the optional error. That error must name the
        // object that holds the faulty widget.
        ASSERT_TRUE(lastLoadError.has_value());
        EXPECT_EQ(lastLoadError->objectPath, "A");
    }
}

}  // namespace
