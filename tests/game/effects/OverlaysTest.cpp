// The diagnostics overlays: the frame-rate window (text, colour bands, samples while paused, the
// drag), the traffic panel and the light and water panel.
#include <string>

#include "EffectsTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "game/effects/FPSDisplay.h"
#include "game/effects/FrameCount.h"
#include "game/effects/GUIOptions.h"
#include "game/effects/MirrorReflection.h"
#include "packages/traffic/TrafficSpawner.h"

using namespace engine;
using game::FPSDisplay;

namespace {

using Overlays = effectstest::EffectsFixture;

// The limits apply to the number of decimals, not to the rate: 15 is cut to ten digits, and -2
// becomes 0, which rounds 59.876 to "60" without a point.
TEST(FPSDisplayText, DecimalsAreClampedToZeroToTen) {
    EXPECT_EQ(FPSDisplay::FormatRate(59.876f, 3), "59.876");
    EXPECT_EQ(FPSDisplay::FormatRate(1.5f, 15), "1.5000000000");
    EXPECT_EQ(FPSDisplay::FormatRate(59.876f, -2), "60");
    EXPECT_EQ(FPSDisplay::FormatRate(50.0f, 1), "50.0");
}

// Green starts at 30, red lies between 10 and 30, and yellow covers 10 and below. Yellow is thus
// the slowest band and not the middle one, and exactly 10 belongs to it.
TEST(FPSDisplayText, ColourBands) {
    EXPECT_EQ(FPSDisplay::ColourFor(30.0f), Color::green());
    EXPECT_EQ(FPSDisplay::ColourFor(10.0f), Color::yellow());
    EXPECT_EQ(FPSDisplay::ColourFor(10.5f), Color::red());
    EXPECT_EQ(FPSDisplay::ColourFor(29.9f), Color::red());
    EXPECT_EQ(FPSDisplay::ColourFor(0.0f), Color::yellow());
}

TEST_F(Overlays, TheFrameRateWindowSamplesInGameTimeAndHoldsItsTextWhilePaused) {
    Load(R"({"name": "Fps", "components": [{"type": "FPSDisplay"}]})");
    auto* fps = Get<FPSDisplay>("Fps");
    EXPECT_EQ(fps->rateText(), "") << "the first sample has no frames: nothing, not NaN";
    EXPECT_EQ(DrawnText(" FPS"), " FPS");
    // At 0.02 s a frame this is 30 frames, enough for the first real sample to replace the empty
    // text.
    Simulate(0.6f);  // 50 frames a second
    EXPECT_EQ(fps->rateText(), "50.0");
    EXPECT_EQ(DrawnText("50.0"), "50.0 FPS");
    EXPECT_EQ(fps->rateColour(), Color::green());
    ASSERT_FALSE(GUI::drawn().empty());
    EXPECT_EQ(GUI::drawn()[0].color, Color::green()) << "the window is tinted";

    Time::SetTimeScale(0.0f);
    // Frames go on while game time stands still, so the wait between samples does not end and the
    // 200 frames are not turned into a rate.
    Step(200);
    EXPECT_EQ(fps->rateText(), "50.0") << "paused: the routine waits";
    // The time scale is static, so it is put back for the steps below and for later tests.
    Time::SetTimeScale(1.0f);

    fps->updateColor = false;
    Step();
    EXPECT_EQ(GUI::drawn()[0].color, Color::white());
}

TEST_F(Overlays, TheFrameRateWindowDragsOnlyWhenAllowed) {
    Load(R"({"name": "Fps", "components": [{"type": "FPSDisplay"}]})");
    auto* fps = Get<FPSDisplay>("Fps");
    // The window moves by the pointer's travel of (300, 200), not to the pointer: from a corner at
    // (10, 10) to (310, 210), with its size of 75 by 50 kept.
    Drag({30, 30}, {330, 230});
    EXPECT_EQ(fps->startRect, Vector4(310, 210, 75, 50)) << "moved for good";
    fps->allowDrag = false;
    // The press at (320, 220) is inside the window at its new place, so it is allowDrag that stops
    // the move and not a missed hit.
    Drag({320, 220}, {620, 520});
    EXPECT_EQ(fps->startRect, Vector4(310, 210, 75, 50));
}

TEST_F(Overlays, TheTrafficPanelShowsThePoolLessTheFarCarsAndItsSliderRunsToThePoolSize) {
    std::string cars, list;
    // Each car's text starts with ", " and the first one's is cut off later by substr(2). The list
    // names the cars by path, "Traffic/Car0" to "Traffic/Car39", because they are children of the
    // spawner's object.
    for (int i = 0; i < 40; ++i) {
        cars += R"(, {"name": "Car)" + std::to_string(i) + R"("})";
        list += std::string(i ? ", " : "") + "\"Traffic/Car" + std::to_string(i) + "\"";
    }
    Load(
        R"({"name": "Traffic", "components": [{"type": "Traffic.TrafficSpawner", "fields": {"numberOfCars": 25,
            "trafficCars": [)" +
        list + R"(]}}], "children": [)" + cars.substr(2) + R"(]},
            {"name": "Panel", "components": [{"type": "GUIOptions"}]})");
    auto* spawner = Get<Traffic::TrafficSpawner>("Traffic");
    // 40 cars in the pool less the 25 wanted leaves 15 far ones. The panel works back from that:
    // 40 - 15 = 25 on the scene.
    EXPECT_EQ(spawner->farCars, 15);
    EXPECT_FLOAT_EQ(Get<game::GUIOptions>("Panel")->carPoolSize(), 40.0f);
    EXPECT_EQ(DrawnText("Actual"), "Actual Amount of cars on scene: 25");
    EXPECT_EQ(DrawnText("Target"), "Target Amount of cars: 25");
    EXPECT_EQ(DrawnText("Respawn"), "Respawn Time 5");
    // The first slider: 250 wide at (10, H - 55); its right end is the pool size.
    Drag({20, 720 - 45}, {400, 720 - 45});
    // The drag ends at x = 400, beyond the slider's right end at 260, so the value stops at the
    // pool size.
    EXPECT_EQ(spawner->numberOfCars, 40);
    // 10 + 125 is the middle of the slider, and half of 40 is 20.
    Drag({20, 720 - 45}, {10 + 250 * 0.5f, 720 - 45});
    EXPECT_EQ(spawner->numberOfCars, 20) << "rounded to a whole car";
    // The click is only queued here. It takes effect in the GUI pass of the next frame, hence the
    // Step before the check.
    GUI::QueueClick("Auto Respawn upside down cars?");
    Step();
    EXPECT_FALSE(spawner->respawnUpsideDown);
    Find("Traffic")->SetActive(false);  // the play mode hides the traffic
    Step();
    EXPECT_EQ(DrawnText("Actual"), "Actual Amount of cars on scene: 0");
}

TEST_F(Overlays, TheTrafficPanelWithoutASpawnerLogsOnceAndDrawsNothing) {
    Load(R"({"name": "Panel", "components": [{"type": "GUIOptions"}]})");
    Step(5);
    // Six frames have run by now, one in Load and five here, so the error is not repeated per
    // frame.
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(GUI::drawn().empty());
}

// The scene has a camera, a light named "Sun", a mirror surface and the panel. The panel's fields
// can be replaced, and "{}" leaves the light unset.
class WaterPanel : public effectstest::EffectsFixture {
protected:
    void LoadPanel(const std::string& panelFields = R"({"directLight": "Sun"})") {
        Load(std::string(kMainCamera) + R"(,
            {"name": "Sun", "components": [{"type": "Light", "fields": {"color": [0.5, 0.6, 0.7, 1]}}]},
            {"name": "Water", "layer": 4, "components": [
                {"type": "MeshRenderer", "fields": {"mesh": 4, "material": {"shader": "Water"}}},
                {"type": "MirrorReflection"}]},
            {"name": "Panel", "components": [{"type": "FrameCount", "fields": )" +
             panelFields + "}]}");
    }
    game::FrameCount* Panel() { return Get<game::FrameCount>("Panel"); }
    game::MirrorReflection* Mirror() { return Get<game::MirrorReflection>("Water"); }
};

TEST_F(WaterPanel, ItDrivesTheLightTheOceanAndTheMirror) {
    LoadPanel();
    game::FrameCount* p = Panel();
    EXPECT_EQ(p->mirrorReflection.get(), Mirror()) << "found at creation";
    EXPECT_EQ(p->lightColour, Color(0.5f, 0.6f, 0.7f, 1)) << "the light's colour before the first frame";
    EXPECT_FLOAT_EQ(p->frameRate, 1.0f) << "the first run counts every frame since the start";
    EXPECT_EQ(DrawnText("frame:"), "frame:1");
    const auto& material = Mirror()->oceanMaterial;
    // No field was given for these values, so they are the panel's own defaults, pushed to the
    // material and the mirror during the first frame.
    EXPECT_FLOAT_EQ(material->GetFloat("_ReflectionIntensity"), 0.3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_ShoreLineIntensity"), 4.8f);
    EXPECT_FLOAT_EQ(Mirror()->alpha, 0.7f);
    Step();  // the mirror's next frame step takes the panel's opacity
    EXPECT_EQ(material->shader->maximumLOD(), 250);
    EXPECT_EQ(DrawnText("Reflection intensity:"), "Reflection intensity:");

    Simulate(1.0f);
    EXPECT_NEAR(p->frameRate, 50.0f, 1.0f) << "frames of the last second";

    // The panel is the source of the colour after the start: it read the light once, and from then
    // on its own value is written to the light when a frame runs.
    p->lightColour.r = 0.25f;
    Step();
    EXPECT_FLOAT_EQ(Get<Light>("Sun")->color.r, 0.25f);

    GUI::QueueClick("Mirror reflection");
    Step();
    EXPECT_FALSE(Mirror()->enableMirrorReflection);
    EXPECT_EQ(DrawnText("Reflection intensity:"), "(none)") << "the row goes in the same pass";
    EXPECT_FLOAT_EQ(material->GetFloat("_ReflectionIntensity"), 0.3f) << "the last value stays";
    // The click changed the flag at once, but the shader's level follows at the mirror's next
    // frame step. With opacity still 0.7 it goes from 250 to 150.
    Step();
    EXPECT_EQ(material->shader->maximumLOD(), 150);
}

TEST_F(WaterPanel, AMissingLightIsLoggedOnceAndTheRestWorks) {
    LoadPanel("{}");
    Step(10);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("directLight"));
    // The shoreline value still arrives, so a missing light does not end the panel's work early.
    EXPECT_FLOAT_EQ(Mirror()->oceanMaterial->GetFloat("_ShoreLineIntensity"), 4.8f);
}

}  // namespace
