/*
 * Drives named input axes and buttons with scripted keys, tilt and mouse motion, and checks the
 * smoothed and raw values frame by frame. A test first writes its axis settings as JSON and loads
 * them, then changes the script, calls Step and reads Input. Script changes are read back after
 * the next Step, so a check placed before it would see the previous frame. Keys stay held in the
 * script until released, which is why loops release them and often run extra frames before the
 * next case.
 */
#include <string>

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace inputtest;

namespace {

// One key axis: d / a, and right / left, at 3 units/s both ways, 0.02 s frames.
constexpr const char* kSteer = R"([
  {"name": "Steer", "positive": "d", "negative": "a", "altPositive": "right", "altNegative": "left",
   "sensitivity": 3, "gravity": 3, "snap": SNAP}
])";

class Axes : public InputFixture {
protected:
    bool LoadSteer(bool snap) {
        std::string text = kSteer;
        // The search is case-sensitive, so it finds the SNAP placeholder and not the "snap" key
        // before it. Renaming the placeholder without changing this line would make replace throw.
        text.replace(text.find("SNAP"), 4, snap ? "true" : "false");
        return LoadAxes(text);
    }
    float Steer() { return Input::GetAxis("Steer"); }
};

TEST_F(Axes, KeyAxisGlidesAtSensitivityAndFallsBackAtGravity) {
    ASSERT_TRUE(LoadSteer(false));
    script.Press(KeyCode::D);
    Step(5);  // 0.1 s
    // 5 frames of 0.02 s at 3 units/s give 0.3, while the raw value jumps to 1 at once.
    EXPECT_NEAR(Steer(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 1.0f);
    // 50 more frames would add 3 units, so an exact 1 shows that the glide stops at its target.
    Step(50);
    EXPECT_FLOAT_EQ(Steer(), 1.0f);  // never past the target

    script.Release(KeyCode::D);
    Step(5);
    EXPECT_NEAR(Steer(), 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 0.0f);
    // Falling works the same way: it must stop at 0 and not run on to the negative side.
    Step(50);
    EXPECT_FLOAT_EQ(Steer(), 0.0f);
}

TEST_F(Axes, ReversingWithAndWithoutSnap) {
    struct Case {
        bool snap;
        float after;  // value 0.1 s after switching from full right to left
    };
    // With snap the value drops from 1 to 0 on reversal and then glides 0.3 to the left, giving
    // -0.3. Without it the value comes down from 1 by the same 0.3 and is still 0.7.
    for (const Case c : {Case{true, -0.3f}, Case{false, 0.7f}}) {
        SCOPED_TRACE(c.snap);
        ASSERT_TRUE(LoadSteer(c.snap));
        script.Press(KeyCode::RightArrow);
        Step(50);
        ASSERT_FLOAT_EQ(Steer(), 1.0f);
        script.Release(KeyCode::RightArrow);
        script.Press(KeyCode::LeftArrow);
        Step(5);
        EXPECT_NEAR(Steer(), c.after, 1e-5f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), -1.0f);
        script.Release(KeyCode::LeftArrow);
        // 100 frames are worth 6 units of glide, enough to bring the axis back to rest before the
        // next case.
        Step(100);
    }
}

TEST_F(Axes, RawIsMinusOneZeroOrOne) {
    ASSERT_TRUE(LoadSteer(false));
    struct Case {
        std::vector<KeyCode> held;
        float raw;
    };
    // Opposite keys cancel to 0, and two keys for the same side count as one, so the result is 1
    // and not 2.
    const Case cases[] = {
        {{}, 0},
        {{KeyCode::D}, 1},
        {{KeyCode::LeftArrow}, -1},
        {{KeyCode::D, KeyCode::A}, 0},
        {{KeyCode::D, KeyCode::RightArrow}, 1},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.held) script.Press(k);
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), c.raw) << c.held.size();
        // No Step follows the release, so it lands in the same frame as the next case's presses.
        // That is fine for the raw value, which has no glide to run down.
        for (KeyCode k : c.held) script.Release(k);
    }
}

TEST_F(Axes, PausedGameFreezesTheGlide) {
    ASSERT_TRUE(LoadSteer(false));
    script.Press(KeyCode::D);
    Step(5);
    // With time scale 0 the frames still run and the keys are still read, but the glide has no
    // time to move in.
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_NEAR(Steer(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 1.0f);
    Time::SetTimeScale(1);
    Step(5);
    // 0.3 from before the pause plus 0.3 after it; the ten paused frames add nothing, not even on
    // resuming.
    EXPECT_NEAR(Steer(), 0.6f, 1e-5f);
}

TEST_F(Axes, EntriesOfOneNameCombineLargestWins) {
    // At 1000 units/s one 0.02 s frame is worth 20 units, so the key entry reaches its target in a
    // single Step and smoothing does not blur the comparison.
    ASSERT_TRUE(LoadAxes(R"([
      {"name": "Turn", "positive": "d", "negative": "a", "sensitivity": 1000, "gravity": 1000},
      {"name": "Turn", "type": "tilt", "axis": 0, "sensitivity": 2, "dead": 0.1}
    ])"));
    script.SetTilt({-0.2f, 0, 0});
    Step();
    // The tilt gives -0.2 * 2 = -0.4 and the idle key gives 0. Size is compared without the sign,
    // or 0 would win.
    EXPECT_NEAR(Input::GetAxis("Turn"), -0.4f, 1e-6f);
    script.Press(KeyCode::D);
    Step();
    // The key's 1 replaces the tilt's -0.4; adding them would give 0.6.
    EXPECT_FLOAT_EQ(Input::GetAxis("Turn"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Turn"), 1.0f);
}

TEST_F(Axes, TiltAndMouseAxes) {
    ASSERT_TRUE(LoadAxes(R"([
      {"name": "TiltX", "type": "tilt", "axis": 0, "sensitivity": 2, "dead": 0.1},
      {"name": "TiltY", "type": "tilt", "axis": 1, "invert": true},
      {"name": "LookX", "type": "mouse", "axis": 0, "sensitivity": 0.1},
      {"name": "Wheel", "type": "mouse", "axis": 2, "sensitivity": 0.5}
    ])"));
    struct Case {
        Vector3 tilt;
        float x;
        float y;
    };
    // The dead zone cuts small values off without shifting the rest: 0.3 * 2 reads as the full
    // 0.6. TiltY has no sensitivity set and passes its value on unscaled with the sign flipped, so
    // -0.25 reads as 0.25.
    const Case cases[] = {
        {{0.04f, 0.5f, 0}, 0.0f, -0.5f},  // 0.08 after scaling: inside the dead zone
        {{0.3f, -0.25f, 0}, 0.6f, 0.25f},
        {{0.9f, 2.0f, 0}, 1.0f, -1.0f},  // clamped to -1..1
    };
    for (const auto& c : cases) {
        script.SetTilt(c.tilt);
        Step();
        EXPECT_NEAR(Input::GetAxis("TiltX"), c.x, 1e-6f) << c.tilt.x;
        EXPECT_NEAR(Input::GetAxis("TiltY"), c.y, 1e-6f) << c.tilt.y;
        // The raw tilt stays available, free of any axis's scaling, dead zone or clamping.
        EXPECT_TRUE(Input::acceleration() == c.tilt);
    }

    script.MoveMouse({30, -5});
    script.Scroll(1);
    script.Scroll(1);
    Step();
    EXPECT_NEAR(Input::GetAxis("LookX"), 3.0f, 1e-5f);  // mouse motion is not clamped
    // The two scroll calls before one Step add up: 2 * 0.5 = 1.
    EXPECT_NEAR(Input::GetAxis("Wheel"), 1.0f, 1e-6f);
    Step();  // no motion this frame
    EXPECT_FLOAT_EQ(Input::GetAxis("LookX"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Wheel"), 0.0f);
}

TEST_F(Axes, ButtonsByName) {
    ASSERT_TRUE(LoadAxes(R"([{"name": "Fire", "positive": "left ctrl", "altPositive": "mouse 0"}])"));
    script.Press(KeyCode::Mouse0);
    Step();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    // The second key of a held button is no new press.
    script.Press(KeyCode::LeftControl);
    Step();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(Input::GetButtonDown("Fire"));
    script.Release(KeyCode::Mouse0);
    Step();
    // The button is held while either key is, so letting go of the first one is no release. The up
    // edge comes with the last key.
    EXPECT_FALSE(Input::GetButtonUp("Fire"));
    script.Release(KeyCode::LeftControl);
    Step();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));
}

TEST_F(Axes, UnknownAxisLogsOnceAndReadsZero) {
    ASSERT_TRUE(LoadSteer(false));
    script.Press(KeyCode::D);
    // Twelve reads of the misspelt name across three frames may log one error in total. D is held,
    // so a lookup that fell back to "Steer" would not read zero.
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Stear"), 0.0f);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Stear"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Stear"));
        EXPECT_FALSE(Input::GetButtonDown("Stear"));
    }
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("'Stear'", LogType::Error));
}

TEST_F(Axes, BadFileNamesTheFileAndTheEntryAndKeepsTheOldAxes) {
    ASSERT_TRUE(LoadSteer(false));
    struct Case {
        const char* json;
        const char* entry;   // expected in the message
        const char* reason;  // expected in the message
    };
    // One bad entry refuses the whole file, even after a good one. The large axis numbers would
    // look valid or wrap if cut to 32 bits: 4294967297 becomes 1, -4294967296 becomes 0 and
    // 18446744073709551615 becomes -1. 1e39 fits a double but not a float, whereas 1e400 does not
    // even fit a double and fails as JSON.
    const Case cases[] = {
        {R"([{"name": "Ok"}, {"name": "Steer", "positive": "lft"}])", "entry 1 ('Steer')", "'lft'"},
        {R"([{"name": "Gas", "type": "pedal"}])", "entry 0 ('Gas')", "'pedal'"},
        {R"([{"name": "Gas", "sensitivty": 3}])", "entry 0 ('Gas')", "'sensitivty'"},
        {R"([{"name": "Gas", "gravity": -1}])", "entry 0 ('Gas')", "'gravity'"},
        {R"([{"name": "Gas", "type": "mouse", "axis": 3}])", "entry 0 ('Gas')", "'axis'"},
        {R"([{"positive": "w"}])", "entry 0", "'name'"},
        {R"([{"name": "Gas", "snap": 1}])", "entry 0 ('Gas')", "'snap'"},
        {R"({"name": "Gas"})", "input.json", "array"},
        {R"([{"name": "Gas",)", "input.json", "JSON"},
        // Numbers that would wrap or turn into inf when narrowed.
        {R"([{"name": "Gas", "type": "mouse", "axis": 4294967297}])", "entry 0 ('Gas')", "'axis'"},
        {R"([{"name": "Gas", "type": "mouse", "axis": -4294967296}])", "entry 0 ('Gas')", "'axis'"},
        {R"([{"name": "Gas", "type": "mouse", "axis": 18446744073709551615}])", "entry 0 ('Gas')", "'axis'"},
        {R"([{"name": "Gas", "gravity": 1e39}])", "entry 0 ('Gas')", "'gravity'"},
        {R"([{"name": "Gas", "sensitivity": 1e400}])", "input.json", "JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ClearLogs();
        EXPECT_FALSE(LoadAxes(c.json, "bad-input.json"));
        // Has to be an ASSERT, because the lines below read logs[0]. The "input.json" expected by
        // some cases also matches inside "bad-input.json".
        ASSERT_EQ(CountLogs(LogType::Error), 1);
        EXPECT_TRUE(HasLog("bad-input.json", LogType::Error));
        EXPECT_TRUE(HasLog(c.entry, LogType::Error)) << logs[0].message;
        EXPECT_TRUE(HasLog(c.reason, LogType::Error)) << logs[0].message;
    }
    ClearLogs();
    EXPECT_FALSE(Input::LoadAxes(dataDir + "/missing.json"));
    EXPECT_TRUE(HasLog("missing.json", LogType::Error));

    // The axes of the last good file are still there.
    script.Press(KeyCode::D);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Steer"), 1.0f);
}

TEST_F(Axes, ShippedSettingsLoad) {
    ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
    EXPECT_EQ(CountLogs(LogType::Error), 0);
    struct Case {
        KeyCode key;
        const char* axis;
        float raw;
    };
    const Case cases[] = {
        {KeyCode::A, "Horizontal", -1},     {KeyCode::RightArrow, "Horizontal", 1},
        {KeyCode::W, "Vertical", 1},        {KeyCode::DownArrow, "Vertical", -1},
        {KeyCode::LeftControl, "Fire1", 1}, {KeyCode::Mouse0, "Fire1", 1},
        {KeyCode::LeftAlt, "Fire2", 1},     {KeyCode::Mouse2, "Fire3", 1},
        {KeyCode::Space, "Jump", 1},        {KeyCode::Return, "Submit", 1},
        {KeyCode::Escape, "Cancel", 1},
    };
    // A negative key counts as a press of the button too: A reads -1 and still gives
    // GetButtonDown.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        script.Press(c.key);
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.raw);
        EXPECT_TRUE(Input::GetButtonDown(c.axis));
        script.Release(c.key);
        // The release needs frames of its own. A and the right arrow share "Horizontal", so
        // releasing one and pressing the other in the same Step would keep the button held and
        // give no new down edge.
        Step(100);
    }
    for (const char* name : {"Mouse X", "Mouse Y", "Mouse ScrollWheel"})
        EXPECT_FLOAT_EQ(Input::GetAxis(name), 0.0f);
    // An unknown axis name also reads 0 but logs an error, so this count is what proves the three
    // mouse axes exist.
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

}  // namespace
