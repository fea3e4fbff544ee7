// The loading screens as the player meets them: a loading panel's timed bar stepped frame by
// frame (and paused), and the click-to-load screen pressed with the mouse, its bar and texts read
// back from the immediate-mode GUI's repaint while a paced load runs into the next scene.
#include <cmath>

#include "FrontendTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/LoadingComponent.h"
#include "game/frontend/LoadingScript.h"

using namespace frontendtest;

namespace {

// The bar's image starts full, so a low reading after the first frame shows that the script
// emptied it. std::to_string writes 2.0f as "2.000000", which is valid JSON, and the script finds
// its bar and text by their paths.
std::string BarScene(float loadingTime) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 1.0, "fillMethod": 0}},
            {"type": "LoadingScript", "fields": {"loadingTime": )" +
           std::to_string(loadingTime) + R"(, "loadingBar": "Canvas/Bar", "Percent": "Canvas/Percent"}}]},
        {"name": "Percent", "components": [{"type": "Text"}]}]}]})";
}

class LoadingBar : public FrontendTest {
protected:
    // Read from the image itself rather than from the script, so the tests see what is displayed.
    float Fill() { return Get<Image>("Canvas/Bar")->fillAmount(); }
    std::string Percent() { return Get<Text>("Canvas/Percent")->text; }
};

TEST_F(LoadingBar, FillsOverItsGameTimeAndStandsStillWhilePaused) {
    ASSERT_TRUE(LoadScene(BarScene(2.0f)));
    Step();
    EXPECT_NEAR(Fill(), 0.01f, 1e-5f);  // empty before the first frame, then one frame's worth
    EXPECT_EQ(Percent(), "1%");
    // 50 frames of 0.02 s make 1 s of the 2 s loading time, hence one half. The tolerance covers
    // the rounding of 50 small additions.
    Step(49);
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
    EXPECT_EQ(Percent(), "50%");

    Time::SetTimeScale(0.0f);
    // These 100 frames would be enough to fill the bar if they carried game time.
    Step(100);
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f);
    EXPECT_EQ(Percent(), "50%");

    Time::SetTimeScale(1.0f);
    // 60 more frames would add 0.6 to the 0.5 already there. The sum of 1.1 is cut to 1, so the
    // comparison can be exact.
    Step(60);
    EXPECT_EQ(Fill(), 1.0f);  // stops at full
    EXPECT_EQ(Percent(), "100%");
}

// No time to fill in (0 or less) is full at once, with or without game time in the frame; a frame
// of no game time adds nothing. Nothing ever reads NaN.
TEST_F(LoadingBar, NoLoadingTimeIsFullAtOnceEvenWhilePaused) {
    for (const float scale : {1.0f, 0.0f}) {
        for (const float loadingTime : {0.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "time scale " << scale << ", loading time " << loadingTime);
            ASSERT_TRUE(LoadScene(BarScene(loadingTime)));
            // Set after the load and before the first frame, so that at scale 0 the bar never sees
            // a frame with game time in it.
            Time::SetTimeScale(scale);
            Step();
            EXPECT_EQ(Fill(), 1.0f);
            EXPECT_EQ(Percent(), "100%");
            Step(3);
            EXPECT_EQ(Fill(), 1.0f);
            // Put back so that the next case's scene loads with time running.
            Time::SetTimeScale(1.0f);
        }
    }
    // The arguments are the present fill, the loading time and the frame's game time. The second
    // call is the case where a plain division would be 0 / 0, which gives NaN.
    EXPECT_EQ(game::LoadingScript::Advance(0.25f, 2.0f, 0.0f), 0.25f);
    EXPECT_FALSE(std::isnan(game::LoadingScript::Advance(0.25f, 0.0f, 0.0f)));
}

TEST_F(LoadingBar, PercentRoundsHalvesAwayFromZero) {
    // 0.125 and 0.375 are exact in binary, so they give true halves: 12.5 becomes 13 and 37.5
    // becomes 38. 0.994 gives about 99.4 and stays below the next percent.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"},    {0.004f, "0%"},   {0.125f, "13%"}, {0.375f, "38%"},
        {0.994f, "99%"}, {0.996f, "100%"}, {1.0f, "100%"},
    };
    for (const auto& [fill, text] : cases) EXPECT_EQ(game::LoadingScript::FormatPercent(fill), text) << fill;
}

// ---------------------------------------------------------------------------------------------

class ClickToLoad : public FrontendTest {
protected:
    // The GUI system has to be in the world for anything to be drawn, and the expected rectangles
    // below are worked out from the 1280 by 720 screen.
    void SetUp() override {
        FrontendTest::SetUp();
        world->AddSystem(std::make_unique<GuiSystem>());
        Screen::SetSize(1280, 720, 96.0f);
        SceneManager::RegisterSceneText("Next", R"({"objects": [{"name": "NextReached"}]})");
    }
    /// The screen object with both components; `fields` are LoadingComponent's settings.
    void Open(const std::string& fields) {
        // The extra settings are spliced into the component's fields, with the joining comma added
        // only when there are some, because JSON allows no trailing comma.
        ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Screen", "components": [
            {"type": "LoadingComponent", "fields": {"levelName": "Next", "backgroundImage": "Splash",
                "loadingBarImage": "BarFull", "emptyBarImage": "BarEmpty")" +
                              (fields.empty() ? "" : ", " + fields) +
                              R"(}}, {"type": "LoadLevelOnClick"}]}]})"));
        Step();
    }
    /// A press in one frame and its release in the next.
    void Press() {
        script.Press(KeyCode::Mouse0);
        Step();
        script.Release(KeyCode::Mouse0);
        Step();
    }
    // Looked up afresh on each call and null once the object is gone, so a test can use it to see
    // the screen removed. A member named plain Screen would hide the Screen class inside this
    // fixture.
    game::LoadingComponent* Screen_() {
        GameObject* go = GameObject::Find("Screen");
        return go ? go->GetComponent<game::LoadingComponent>() : nullptr;
    }
    /// The repaint's items other than the screen picture.
    std::vector<GuiItem> Bar() {
        std::vector<GuiItem> out;
        for (const GuiItem& item : GUI::drawn())
            if (item.kind != GuiItem::Kind::Texture) out.push_back(item);
        return out;
    }
};

TEST_F(ClickToLoad, APressLoadsTheSceneWithTheBarAndPercentOverTheBackground) {
    Open(R"("loadingBarPosition": [100, 600], "loadingTextSize": 18, "loadingTextColor": [1, 1, 1, 1],
            "loadingTextFont": 1, "fontType": "Sans", "startDelay": 1.0)");
    // Each frame adds a quarter to the progress, which makes the half-filled bar below a state
    // that can be hit exactly.
    SceneManager::SetAsyncLoadPace(0.25f);
    Step(3);
    EXPECT_TRUE(GUI::drawn().empty()) << "nothing is drawn before a load";
    EXPECT_EQ(GameObject::Find("Screen")->GetComponent<AudioSource>(), nullptr) << "no sound, no source";

    Press();  // progress 0 in the press frame's passes, 0.25 at its end; 0.5 at the release frame's end
    Step();   // draws 0.5
    game::LoadingComponent* screen = Screen_();
    ASSERT_NE(screen, nullptr);
    const auto& drawn = GUI::drawn();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].kind, GuiItem::Kind::Texture) << "the background lies under the bar";
    EXPECT_EQ(drawn[0].rect, Rect(0, 0, 1280, 720));
    EXPECT_EQ(drawn[0].text, "Splash");
    EXPECT_EQ(screen->transform()->position(), Vector3(0, 0, 100));
    EXPECT_EQ(screen->transform()->localScale(), Vector3(0, 0, 0));

    const std::vector<GuiItem> bar = Bar();
    ASSERT_EQ(bar.size(), 4u);
    EXPECT_EQ(bar[0].kind, GuiItem::Kind::Label);
    EXPECT_EQ(bar[0].text, "Loading Now...");
    // Half of 1280 across, and 20 above the bar's top at 600.
    EXPECT_EQ(bar[0].rect, Rect(640, 580, 50, 50));
    EXPECT_EQ(bar[1].kind, GuiItem::Kind::Box);
    // The bar keeps the same margin on both sides: 1280 - 2 * 100 = 1080.
    EXPECT_EQ(bar[1].rect, Rect(100, 600, 1080, 25));
    EXPECT_EQ(bar[1].style->background, "BarEmpty");
    EXPECT_EQ(bar[2].kind, GuiItem::Kind::Label);
    // 1080 * 0.5 = 540; only the width follows the progress.
    EXPECT_EQ(bar[2].rect, Rect(100, 600, 540, 25)) << "half the bar at progress 0.5";
    EXPECT_EQ(bar[2].style->background, "BarFull");
    EXPECT_EQ(bar[3].text, "50%");
    EXPECT_EQ(bar[3].rect, bar[1].rect);
    const GUIStyle& text = *bar[0].style;
    EXPECT_EQ(text.background, "");
    EXPECT_EQ(text.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text.fontSize, 18);
    EXPECT_EQ(text.fontStyle, FontStyle::Bold);
    EXPECT_EQ(text.font, "Sans");
    EXPECT_EQ(text.textColor, Color(1, 1, 1, 1));
    EXPECT_EQ(bar[2].style->font, "") << "the bar's style takes no font";

    // Into the next scene: the screen stays over it, then goes startDelay later.
    Step(3);
    ASSERT_EQ(ActiveScene(), "Next");
    ASSERT_NE(Screen_(), nullptr) << "kept across the load";
    Step();
    EXPECT_EQ(Bar().back().text, "100%");
    // 600 - 50 = 550, where it was 600 - 20 = 580 during the load.
    EXPECT_EQ(Bar()[0].rect, Rect(640, 550, 50, 50)) << "the text moves up once the load is done";
    // Still inside the startDelay of 1 s; the 0.2 s after it goes past that.
    Simulate(0.9f);
    EXPECT_NE(Screen_(), nullptr);
    Simulate(0.2f);
    EXPECT_EQ(Screen_(), nullptr);
    // Only the kept screen is removed, and the new scene's own objects stay.
    EXPECT_NE(Find("NextReached"), nullptr);
}

TEST_F(ClickToLoad, TheLoadingSoundLoopsFromTheClick) {
    Open(R"("loadingAudio": "MenuMusic")");
    // The scene text gives the object no AudioSource, so this one was added by the component
    // because a sound is set.
    AudioSource* source = GameObject::Find("Screen")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FALSE(source->isPlaying());
    Press();
    EXPECT_TRUE(source->isPlaying());
}

// Each press begins another load of the same scene; the later request wins.
TEST_F(ClickToLoad, ASecondPressWhileLoadingLoadsAgain) {
    Open("");
    SceneManager::SetAsyncLoadPace(0.25f);
    Press();
    // A copy of the shared pointer, so the first operation can still be asked about after the
    // component has replaced its own with the second.
    const std::shared_ptr<AsyncOperation> first = Screen_()->loadOperation;
    Press();
    ASSERT_NE(Screen_()->loadOperation, first);
    EXPECT_TRUE(first->isDone());
    Step(4);
    EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(ClickToLoad, ANormalizedPositionIsClampedAndScalesWithTheScreen) {
    Open(R"("normalized": true, "loadingBarPosition": [1.5, -0.2])");
    // 1.5 is cut to 1 and -0.2 is raised to 0 by the time the first frame has run.
    EXPECT_EQ(Screen_()->loadingBarPosition, Vector2(1, 0));

    using L = game::LoadingComponent;
    // A normalized position is a share of the screen: 0.1 * 1280 = 128 across and 0.8 * 720 = 576
    // down. The bar is 1280 - 256 = 1024 wide, 512 of it filled at progress 0.5, and the text
    // stands 50 above it at 526.
    const L::Layout half = L::ComputeLayout(1280, 720, Vector2(0.1f, 0.8f), 30.0f, true, 0.5f, false);
    EXPECT_EQ(half.text, Rect(640, 0.8f * 720 - 50, 50, 50));
    EXPECT_EQ(half.bar, Rect(128, 0.8f * 720, 1280 - 2 * 128.0f, 30));
    EXPECT_EQ(half.filled, Rect(128, 0.8f * 720, (1280 - 2 * 128.0f) / 2, 30));
    // An odd width of 1281 would put the middle at 640.5, and the fraction is dropped.
    const L::Layout done = L::ComputeLayout(1281, 720, Vector2(0.1f, 0.8f), 30.0f, true, 1.0f, true);
    EXPECT_EQ(done.text.x, 640.0f) << "half the width, whole pixels";
    EXPECT_EQ(done.text.y, half.text.y) << "a normalized text does not move when done";
    EXPECT_EQ(done.filled.width, done.bar.width);
}

TEST_F(ClickToLoad, PercentRoundsHalvesToEven) {
    // 12.5 goes to the even 12 and 37.5 to the even 38. LoadingScript's formatter gives 13 for the
    // same 0.125, so the two cannot be swapped for each other.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.5f, "50%"}, {0.9f, "90%"}, {1.0f, "100%"},
    };
    for (const auto& [p, text] : cases) EXPECT_EQ(game::LoadingComponent::FormatPercent(p), text) << p;
}

}  // namespace
