// The in-level HUD helpers: the police-light switch (its 7 s routine and the button), the
// button colour swap, the camera buttons drawn by the immediate-mode GUI, the direction arrow and
// the far-clip recorder.
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UI.h"
#include "game/level/EnviroLoad.h"
#include "game/level/PoliceLighton.h"
#include "game/level/SwapImage.h"
#include "game/level/SwitchView.h"
#include "game/vehicles/police/PoliceLights.h"

using namespace leveltest;
using namespace engine;

namespace {

// Both colours go into the scene as the button's fields and serve again as the expected values.
const Color kOn(0.1f, 0.3f, 1.0f, 1.0f);
const Color kOff(0.4f, 0.4f, 0.4f, 1.0f);

class Hud : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Added after the base SetUp, which prepares the world this line uses.
        world->AddSystem(std::make_unique<GuiSystem>());
        Screen::SetSize(1280, 720, 96);
    }
    void TearDown() override {
        // The screen size is shared between tests, and some change it, so it is put back for the
        // next one.
        Screen::SetSize(1280, 720, 96);
        LevelTest::TearDown();
    }

    /// The level rig with a police light bar on the player (dark at the start) and the police
    /// button: an image that calls the switch and swaps its own colour.
    void LoadPolice(bool lightBar = true) {
        Rig rig;
        if (lightBar) rig.playerComponents.push_back(Comp("PoliceLights", {{"activeLight", false}}));
        rig.objects.push_back(Obj("Switch", json::array({Comp("PoliceLighton")})));
        // One click runs both calls in this order. They do not depend on each other: the colour
        // swaps whatever the switch does with the lights.
        json calls = json::array(
            {{{"target", "Switch"}, {"component", "PoliceLighton"}, {"method", "PoliceLightSwitch"}},
             {{"target", "PoliceButton"}, {"component", "SwapImage"}, {"method", "ShiftClicked"}}});
        rig.objects.push_back(
            Obj("PoliceButton",
                json::array({Comp("Image", {{"color", {kOn.r, kOn.g, kOn.b, kOn.a}}}),
                             Comp("Button", {{"onClick", calls}}),
                             Comp("SwapImage", {{"onImage", {kOn.r, kOn.g, kOn.b, kOn.a}},
                                                {"offImage", {kOff.r, kOff.g, kOff.b, kOff.a}}})})));
        Load(rig);
        Step();
    }
    // Needs the light bar: after LoadPolice(false) the player has no PoliceLights to read.
    bool lightsOn() { return Get<game::PoliceLights>("Player")->activeLight; }
    // The switch's own memory, not the state of the lamps. A press at 1 turns the lights off and
    // stores 0; a press at 0 turns them on and stores 1.
    int lightState() { return Get<game::PoliceLighton>("Switch")->lightState; }
    Color buttonColour() { return Get<Image>("PoliceButton")->color; }
    void Press() { ASSERT_TRUE(UI::Click("PoliceButton")); }
    // Runs to an absolute game time, so it needs a clock that is not paused. The small slack keeps
    // a rounding error just below t from costing an extra frame.
    void RunTo(float t) {
        while (Time::time() < t - 1e-4f) Step();
    }
};

TEST_F(Hud, PoliceLightsComeOnAtSevenSecondsAndThePressesTurnThemOffAndOn) {
    LoadPolice();
    // The state starts at 1 although the lights are still dark, so the first press is an "off"
    // press.
    EXPECT_EQ(lightState(), 1);
    RunTo(6.9f);
    EXPECT_FALSE(lightsOn()) << "dark until 7 s";
    RunTo(7.1f);
    EXPECT_TRUE(lightsOn());
    Press();
    EXPECT_FALSE(lightsOn()) << "first press after 7 s: off";
    EXPECT_EQ(lightState(), 0);
    Press();
    EXPECT_TRUE(lightsOn()) << "second press: on";
    EXPECT_EQ(lightState(), 1);
}

TEST_F(Hud, APressBeforeSevenSecondsIsOverruledByTheRoutine) {
    LoadPolice();
    // The bar starts dark, so it is lit by hand to make the early press visibly turn it off.
    Get<game::PoliceLights>("Player")->activeLight = true;
    RunTo(3.0f);
    Press();
    EXPECT_EQ(lightState(), 0);
    EXPECT_FALSE(lightsOn());
    RunTo(7.1f);
    EXPECT_TRUE(lightsOn()) << "on at 7 s anyway";
    // The routine lit the lamps but left the state at 0, so this press takes the "on" branch and
    // changes nothing to the eye.
    Press();
    EXPECT_EQ(lightState(), 1);
    EXPECT_TRUE(lightsOn()) << "the next press leaves them on";
}

TEST_F(Hud, WithoutALightBarTheSwitchDoesNothing) {
    LoadPolice(false);
    RunTo(7.1f);
    Press();
    // With a light bar the press would have stored 0. Here the state stays as it was, and no error
    // is logged.
    EXPECT_EQ(lightState(), 1);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Hud, TheButtonImageShowsOffFirstThenOn) {
    LoadPolice();
    // The image starts in the on colour, so the first press already shows a change.
    const std::vector<Color> expected = {kOff, kOn, kOff};
    for (const Color& c : expected) {
        Press();
        EXPECT_EQ(buttonColour(), c);
    }
}

// ---------------------------------------------------------------------------------------------

class Cameras : public Hud {
protected:
    // CamC is in the scene even when third is false; only the view's link to it is left out. That
    // lets a test see that an unlinked camera is not touched.
    void LoadCameras(bool third = true) {
        Rig rig;
        json view = {{"mainCam", "CamA"}, {"subCam01", "CamB"}, {"pos", {0.1, 0.2}}, {"size", {0.1, 0.05}}};
        if (third) view["subCam02"] = "CamC";
        rig.objects.push_back(Obj("CamA", json::array({Comp("Camera")})));
        for (const char* name : {"CamB", "CamC"})
            rig.objects.push_back(Obj(name, json::array({Comp("Camera", {{"depth", 1}})})));
        rig.objects.push_back(Obj("Views", json::array({Comp("SwitchView", view)})));
        Load(rig);
        Step();
    }
    // Joins the names of the enabled cameras, so "CamB" means that it alone is on. The objects
    // themselves must stay active, or Get would not find them.
    std::string Enabled() {
        std::string s;
        for (const char* name : {"CamA", "CamB", "CamC"})
            if (Get<Camera>(name)->enabled()) s += name;
        return s;
    }
    // Keeps the drawing order, so the index is the button's number. The list holds what was last
    // drawn, so a change of screen size needs a step before it shows here.
    std::vector<GuiItem> Buttons() {
        std::vector<GuiItem> out;
        for (const GuiItem& i : GUI::drawn())
            if (i.kind == GuiItem::Kind::Button) out.push_back(i);
        return out;
    }
};

TEST_F(Cameras, ButtonsSitTwoHundredPixelsApartAndTakeTheirSizeFromTheScreen) {
    LoadCameras();
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 480}}) {
        SCOPED_TRACE(w);
        Screen::SetSize(w, h, 96);
        Step();
        const auto buttons = Buttons();
        ASSERT_EQ(buttons.size(), 3u);
        const char* captions[] = {"Camera01", "Camera02", "Camera03"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(buttons[i].text, captions[i]);
            // Position and size are fractions of the screen, but the 200 pixel spacing is fixed.
            // At 1280x720 the buttons start at x = 128, 328 and 528; at 640x480 at 64, 264 and
            // 464.
            EXPECT_EQ(buttons[i].rect, Rect(0.1f * w + 200.0f * i, 0.2f * h, 0.1f * w, 0.05f * h));
        }
    }
}

TEST_F(Cameras, EachButtonLeavesOnlyItsCameraOn) {
    LoadCameras();
    EXPECT_EQ(Enabled(), "CamACamBCamC");
    // A queued click takes effect when the next step draws the buttons.
    GUI::QueueClick("Camera02");
    Step();
    EXPECT_EQ(Enabled(), "CamB");
    GUI::QueueClick("Camera01");
    Step();
    EXPECT_EQ(Enabled(), "CamA");
    // A tap on the third button (its centre: 128 + 400 + 64, 144 + 18 from the top).
    const Vector2 at(128 + 400 + 64, 720 - (144 + 18));
    // GUI rectangles count y from the top and touches from the bottom, so the centre at 162
    // becomes 558. Press and release each get a frame of their own.
    script.BeginTouch(3, at);
    Step();
    script.EndTouch(3);
    Step();
    EXPECT_EQ(Enabled(), "CamC");
}

TEST_F(Cameras, AnUnsetCameraIsSkippedAndLoggedOnce) {
    LoadCameras(false);
    // The second click goes through the same unset link again, to show that the error is not
    // repeated.
    for (int i = 0; i < 2; ++i) {
        GUI::QueueClick("Camera03");
        Step();
    }
    EXPECT_EQ(Enabled(), "CamC") << "the two set cameras are off; CamC is not the view's";
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("subCam02 is not set", LogType::Error));
}

// ---------------------------------------------------------------------------------------------

class Arrow : public LevelTest {};

TEST_F(Arrow, ThePivotSitsOverTheVehicleAndTurnsTowardTheTarget) {
    Rig rig;
    rig.spawn = Vector3(10, 1, 20);
    json arrow = Obj(
        "Arrow", json::array({Comp("directionalArrow", {{"pivot", "Pivot"}, {"Adjustment", {0, 3, 0}}})}));
    // Placed away from the origin, so the later check can tell a kept world position from one
    // reread as an offset from the pivot.
    arrow["position"] = json::array({0, 0, 5});
    rig.objects.push_back(Obj("Pivot"));
    rig.objects.push_back(arrow);
    Load(rig);
    Transform* target = Find("Level1/Spawn/ArrowTarget")->transform();
    target->setPosition(Vector3(40, 1, 60));
    Step();

    Transform* pivot = Find("Pivot")->transform();
    // The spawn at (10, 1, 20) plus the adjustment of (0, 3, 0).
    EXPECT_EQ(pivot->position(), Vector3(10, 4, 20))
        << "the spawn point (where the mission put the car) + Adjustment";
    // Reads both transforms at the time of the call, so it can be used again after each move. A
    // dot product above 0.9999 allows an error of about 0.8 degrees, height included.
    auto pointsAtTarget = [&] {
        const Vector3 want = (target->position() - pivot->position()).normalized();
        return Vector3::Dot(pivot->forward(), want) > 0.9999f;
    };
    EXPECT_TRUE(pointsAtTarget());
    Transform* arrowT = Find("Pivot/Arrow")->transform();
    EXPECT_EQ(arrowT->parent(), pivot);
    EXPECT_LT((arrowT->position() - Vector3(0, 0, 5)).magnitude(), 1e-4f) << "kept its place in the world";

    // The pivot stays where it was put unless moved; it keeps turning toward the target.
    Find("Player")->transform()->setPosition(Vector3(-50, 1, -50));
    target->setPosition(Vector3(-30, 1, 90));
    Step();
    EXPECT_EQ(pivot->position(), Vector3(10, 4, 20));
    EXPECT_TRUE(pointsAtTarget());
    // Moved by hand this time: the arrow must aim from the new place.
    pivot->setPosition(Vector3(0, 2, 0));
    Step();
    EXPECT_TRUE(pointsAtTarget());
}

TEST_F(Arrow, WithoutALevelAPlayerOrAPivotTheArrowLogsEachOnceAndIdles) {
    ASSERT_TRUE(LoadScene(
        json{{"objects", json::array({Obj("Arrow", json::array({Comp("directionalArrow")}))})}}.dump()));
    // Several frames, so that an error logged on each of them would push the count above three.
    Step(5);
    EXPECT_EQ(CountLogs(LogType::Error), 3);
    EXPECT_TRUE(HasLog("\"Level\"", LogType::Error));
    EXPECT_TRUE(HasLog("\"Player\"", LogType::Error));
    EXPECT_TRUE(HasLog("no pivot", LogType::Error));
}

// ---------------------------------------------------------------------------------------------

class FarClip : public LevelTest {};

TEST_F(FarClip, EnviroLoadRecordsTheDistancesAndChangesNoCamera) {
    Rig rig;
    json cam = Obj("Cam", json::array({Comp("Camera", {{"farClipPlane", 700}})}));
    cam["tag"] = "MainCamera";
    rig.objects.push_back(cam);
    // The rig's default player is kinematic and stays parked; this test has to drive it into the
    // zone by velocity.
    rig.kinematicPlayer = false;
    rig.playerComponents.push_back(Comp("EnviroLoad"));
    rig.objects.push_back(Zone("Tunnel", "Enter", Vector3(0, 1, 10)));
    Load(rig);
    Step();
    auto* enviro = Get<game::EnviroLoad>("Player");
    EXPECT_FLOAT_EQ(enviro->farClipPlane, 700.0f);
    playerBody()->setVelocity(Vector3(0, 0, 10));
    // The zone begins at z = 5 and the car's front at z = 2, so at 10 units per second they meet
    // after about 0.3 s.
    Simulate(1.0f);
    // The zone tagged "Enter" lowers the recorded distance from 700 to 500, while the camera keeps
    // its own 700.
    EXPECT_FLOAT_EQ(enviro->farClipPlane, 500.0f);
    EXPECT_FLOAT_EQ(Get<Camera>("Cam")->farClipPlane, 700.0f);
}

}  // namespace
