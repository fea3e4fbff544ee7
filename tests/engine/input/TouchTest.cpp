#include <functional>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace engine;
using namespace inputtest;

namespace {

class Touches : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Input::setMouseAsTouch(false);
    }
    std::vector<Touch> All() {
        std::vector<Touch> out;
        for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i));
        return out;
    }
};

TEST_F(Touches, PhasesAcrossFrames) {
    struct Frame {
        std::function<void(ScriptInput&)> act;
        std::vector<TouchPhase> phases;  // of finger 3, then finger 4 when down
    };
    const std::vector<Frame> frames = {
        {[](ScriptInput& s) {
             s.BeginTouch(3, {10, 10});
         },
         {TouchPhase::Began}},
        {[](ScriptInput&) {}, {TouchPhase::Stationary}},
        {[](ScriptInput& s) {
             s.MoveTouch(3, {14, 7});
             s.BeginTouch(4, {50, 50});
         },
         {TouchPhase::Moved, TouchPhase::Began}},
        {[](ScriptInput& s) {
             s.MoveTouch(3, {14, 7});
             s.CancelTouch(4);
         },  // same place: no move
         {TouchPhase::Stationary, TouchPhase::Canceled}},
        {[](ScriptInput& s) { s.EndTouch(3); }, {TouchPhase::Ended}},
        {[](ScriptInput&) {}, {}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        frames[i].act(script);
        Step();
        const auto touches = All();
        ASSERT_EQ(touches.size(), frames[i].phases.size());
        for (std::size_t t = 0; t < touches.size(); ++t) {
            EXPECT_EQ(touches[t].fingerId, 3 + static_cast<int>(t));
            EXPECT_EQ(touches[t].phase, frames[i].phases[t]);
        }
        if (i == 2) {
            EXPECT_TRUE(touches[0].position == Vector2(14, 7));
            EXPECT_TRUE(touches[0].deltaPosition == Vector2(4, -3));
            EXPECT_TRUE(touches[1].deltaPosition == Vector2::zero());
        }
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Touches, ATapWithinOneFrameStillBeginsThenEnds) {
    script.BeginTouch(1, {5, 5});
    script.EndTouch(1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, ScriptMistakesAreErrors) {
    script.BeginTouch(1, {5, 5});
    script.BeginTouch(1, {6, 6});
    script.MoveTouch(2, {1, 1});
    script.EndTouch(2);
    script.CancelTouch(2);
    Step();
    EXPECT_EQ(CountLogs(LogType::Error), 4);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetTouch(0).position == Vector2(5, 5));
}

TEST_F(Touches, OutOfRangeThrows) {
    script.BeginTouch(0, {1, 1});
    Step();
    for (int bad : {-1, 1, 100}) EXPECT_THROW(Input::GetTouch(bad), std::out_of_range) << bad;
    EXPECT_NO_THROW(Input::GetTouch(0));
}

TEST_F(Touches, MouseCountsAsATouchWhenAsked) {
    Input::setMouseAsTouch(true);
    script.BeginTouch(0, {1, 1});
    script.SetMousePosition({100, 200});
    Step();
    EXPECT_EQ(Input::touchCount(), 1);  // the mouse button is up

    struct Frame {
        std::function<void(ScriptInput&)> act;
        TouchPhase phase;
    };
    const Frame frames[] = {
        {[](ScriptInput& s) { s.Press(KeyCode::Mouse0); }, TouchPhase::Began},
        {[](ScriptInput&) {}, TouchPhase::Stationary},
        {[](ScriptInput& s) {
             s.MoveMouse({5, -2});
         },
         TouchPhase::Moved},
        {[](ScriptInput& s) { s.Release(KeyCode::Mouse0); }, TouchPhase::Ended},
    };
    for (const auto& f : frames) {
        f.act(script);
        Step();
        ASSERT_EQ(Input::touchCount(), 2);
        const Touch t = Input::GetTouch(1);  // after the real touches
        EXPECT_EQ(t.fingerId, Input::mouseFingerId);
        EXPECT_EQ(t.phase, f.phase);
        if (f.phase == TouchPhase::Moved) {
            EXPECT_TRUE(t.deltaPosition == Vector2(5, -2));
            EXPECT_TRUE(t.position == Vector2(105, 198));
        }
    }
    Step();
    EXPECT_EQ(Input::touchCount(), 1);

    Input::setMouseAsTouch(false);
    script.Press(KeyCode::Mouse0);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
