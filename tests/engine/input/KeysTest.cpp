/*
 * Checks key, mouse button and scripted input state at each frame, including what physics steps
 * see and what reads return when no input system exists. Tests change the script, call Step and
 * then read Input, where a down or up edge lasts for one frame. A probe component records the
 * edges from inside the frame's phases, since reads made after Step cannot show what a physics
 * step saw. The last two tests use no fixture, so they have no scripted source behind them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using namespace inputtest;

namespace {

// Records what each phase of a frame saw of the space key and the "Jump" button.
class EdgeProbe : public Behaviour {
public:
    // The defaulted comparison lets a whole observation be checked at once, so an edge that should
    // be absent fails the test just like a missing one.
    struct Seen {
        bool down = false;
        bool up = false;
        bool buttonDown = false;
        bool buttonUp = false;
        bool operator==(const Seen&) const = default;
    };
    // Holds one entry per physics step, so a single frame can add several; the other two lists get
    // one per frame.
    std::vector<Seen> fixed;
    std::vector<Seen> update;
    std::vector<Seen> late;

    // The values fill Seen by position, so their order must match its fields: key down, key up,
    // button down, button up.
    static Seen Look() {
        return {Input::GetKeyDown(KeyCode::Space), Input::GetKeyUp(KeyCode::Space),
                Input::GetButtonDown("Jump"), Input::GetButtonUp("Jump")};
    }
    void FixedUpdate() override { fixed.push_back(Look()); }
    void Update() override { update.push_back(Look()); }
    void LateUpdate() override { late.push_back(Look()); }
    void Clear() {
        fixed.clear();
        update.clear();
        late.clear();
    }
};

class Keys : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        // The global registry outlives a single test, so the probe is registered only if an
        // earlier test in this run has not done it. The base SetUp runs first.
        if (!TypeRegistry::Get().Find<EdgeProbe>()) TypeRegistry::Get().Register<EdgeProbe>("InputEdgeProbe");
    }
};

TEST_F(Keys, ByCodeAndByName) {
    struct Case {
        KeyCode key;
        const char* name;
    };
    const Case cases[] = {
        {KeyCode::W, "w"},
        {KeyCode::A, "a"},
        {KeyCode::Z, "z"},
        {KeyCode::Alpha0, "0"},
        {KeyCode::Alpha9, "9"},
        {KeyCode::F1, "f1"},
        {KeyCode::F12, "f12"},
        {KeyCode::Space, "space"},
        {KeyCode::Escape, "escape"},
        {KeyCode::Return, "return"},
        {KeyCode::LeftShift, "left shift"},
        {KeyCode::UpArrow, "up"},
        {KeyCode::DownArrow, "down"},
        {KeyCode::LeftArrow, "left"},
        {KeyCode::RightArrow, "right"},
        {KeyCode::BackQuote, "`"},
        {KeyCode::BackQuote, "backquote"},
        {KeyCode::Mouse0, "mouse 0"},
    };
    // Each key goes through four frames: pressed, held, released and idle. Both edges must be gone
    // one frame after they appear, and the idle frame keeps one case from leaking into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.Press(c.key);
        Step();
        EXPECT_TRUE(Input::GetKey(c.key));
        EXPECT_TRUE(Input::GetKey(c.name));
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        EXPECT_TRUE(Input::anyKey());
        EXPECT_TRUE(Input::anyKeyDown());
        Step();
        EXPECT_TRUE(Input::GetKey(c.name));
        EXPECT_FALSE(Input::GetKeyDown(c.name));
        EXPECT_FALSE(Input::anyKeyDown());
        script.Release(c.key);
        Step();
        EXPECT_FALSE(Input::GetKey(c.key));
        EXPECT_TRUE(Input::GetKeyUp(c.name));
        EXPECT_FALSE(Input::anyKey());
        Step();
        EXPECT_FALSE(Input::GetKeyUp(c.name));
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Keys, HoldingOneKeyDoesNotReadAsAnother) {
    script.Press(KeyCode::LeftShift);
    Step();
    // The two shift keys are separate codes, so left must not answer for right.
    EXPECT_FALSE(Input::GetKey("right shift"));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightShift));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Keys, MouseButtonsAndPosition) {
    script.SetMousePosition({120, 40});
    script.Press(KeyCode::Mouse1);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The position is set in two dimensions and read as three, with z at 0.
    EXPECT_TRUE(Input::mousePosition() == Vector3(120, 40, 0));
    // kMouseButtonCount is the first index past the end. Bad indexes read as not pressed and do
    // not throw, unlike GetTouch.
    for (int bad : {-1, kMouseButtonCount, 1000}) EXPECT_FALSE(Input::GetMouseButton(bad)) << bad;
    script.Release(KeyCode::Mouse1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(Keys, UnknownNameLogsOnceAndReadsFalse) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetKey("left shft"));
        EXPECT_FALSE(Input::GetKeyDown("left shft"));
        EXPECT_FALSE(Input::GetKeyUp("left shft"));
        EXPECT_FALSE(Input::GetKey("W"));  // names are lower case
        Step();
    }
    // Twelve reads use two different unknown names. The error is logged once per name, not per
    // call or per kind of read.
    EXPECT_EQ(CountLogs(LogType::Error), 2);
    EXPECT_TRUE(HasLog("'left shft'", LogType::Error));
    EXPECT_TRUE(HasLog("'W'", LogType::Error));
}

// A 0.06 s frame at the 0.02 s physics step runs three steps: each sees the edge, and none of
// the next frame's steps do.
TEST_F(Keys, WentDownAndUpSeenByEveryPhysicsStepOfThatFrameOnly) {
    ASSERT_TRUE(LoadAxes(R"([{"name": "Jump", "positive": "space"}])"));
    Time::SetFixedDeltaTime(0.02f);
    // 0.06 / 0.02 gives three physics steps in each frame, which is what the size check below
    // counts on.
    frameDt = 0.06f;
    auto* probe = (new GameObject("Probe"))->AddComponent<EdgeProbe>();
    Step();  // Start runs; nothing held
    // The first frame's records are dropped, so each pass of the loop starts with empty lists.
    probe->Clear();

    // "Jump" is bound to space alone, so the key and its button must show the same edges.
    const EdgeProbe::Seen down{true, false, true, false};
    const EdgeProbe::Seen up{false, true, false, true};
    const EdgeProbe::Seen none{};
    struct Frame {
        bool press;
        EdgeProbe::Seen expected;
    };
    // The second frame presses a key that is already held and the fourth releases one already up.
    // Neither repeat may count as a new edge.
    const Frame frames[] = {{true, down}, {true, none}, {false, up}, {false, none}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        if (frames[i].press) script.Press(KeyCode::Space);
        else script.Release(KeyCode::Space);
        Step();
        // The sizes are asserted before indexing. Three equal entries show that the edge is not
        // used up by the first physics step that reads it.
        ASSERT_EQ(probe->fixed.size(), 3u);
        for (const auto& seen : probe->fixed) EXPECT_EQ(seen, frames[i].expected);
        ASSERT_EQ(probe->update.size(), 1u);
        EXPECT_EQ(probe->update[0], frames[i].expected);
        ASSERT_EQ(probe->late.size(), 1u);
        EXPECT_EQ(probe->late[0], frames[i].expected);
        probe->Clear();
    }
}

TEST_F(Keys, ScheduledActionsRunAtTheirFrame) {
    // The actions are added out of order, frame 3 before frame 2, to show that their frame numbers
    // decide when they run.
    script.At(3, [](ScriptInput& s) { s.Press(KeyCode::E); });
    script.At(2, [](ScriptInput& s) { s.Press(KeyCode::Q); });
    script.At(3, [](ScriptInput& s) { s.Release(KeyCode::Q); });  // same frame: runs after the one above
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    Step();
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));

    // A frame already past runs at the next frame instead of never.
    script.At(1, [](ScriptInput& s) { s.Press(KeyCode::R); });
    // Three frames have run by now, so the action set for frame 1 is late and takes effect in the
    // fourth.
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
}

TEST_F(Keys, RemovingTheInputSystemLeavesTheWorldWithoutInput) {
    script.Press(KeyCode::Space);
    Step();
    ASSERT_TRUE(Input::GetKey(KeyCode::Space));
    world->RemoveSystem(inputSystem);
    // Read with no Step in between: the held key must vanish with the system, not at the next
    // frame.
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::anyKey());
}

TEST(InputWithoutSystem, EveryReadIsNothing) {
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::mousePosition() == Vector3::zero());
    EXPECT_TRUE(Input::acceleration() == Vector3::zero());
    EXPECT_EQ(Input::touchCount(), 0);
    // With zero touches there is no empty value to return, so this read throws while the others
    // give false or zero. Check touchCount before asking for a touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(InputWithoutSystem, ANullSourceReadsNothing) {
    World w;
    // Here the system exists but has no source, so Step must get through a frame without one and
    // leave everything at rest.
    w.AddSystem(std::make_unique<InputSystem>(nullptr));
    w.Step(0.02f);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
