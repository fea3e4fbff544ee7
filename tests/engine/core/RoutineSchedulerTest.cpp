// The routine and invoke scheduler on its own clocks, without a world's frame: when each wait
// resumes, stops while a routine runs, faults, and invokes.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

class RoutineSchedulerTest : public CoreTest {
protected:
    // One frame as the world runs it: clocks advance, the routine phase, then the end of frame.
    void Frame(double gameSeconds = 0.02, double realSeconds = 0.02) {
        // The clocks move before the routines are resumed, so a wait whose time is reached by this
        // frame ends in this frame. Invokes are not part of this helper; their test calls
        // RunInvokes itself.
        clocks.frameCount++;
        clocks.time += gameSeconds;
        clocks.realtime += realSeconds;
        ++frame;
        // The marker goes in before its phase runs, so whatever follows it in the record happened
        // in that phase.
        Note("frame" + std::to_string(frame));
        scheduler.ResumeFramePhase();
        Note("end" + std::to_string(frame));
        scheduler.ResumeEndOfFrame();
    }

    // The scheduler is built on these clocks, so they must be declared before it: members are
    // constructed in order of declaration and destroyed in reverse.
    TimeState clocks;
    RoutineScheduler scheduler{clocks};
    int frame = 0;
};

Routine AfterNextFrame() {
    co_await NextFrame{};
    Note("resumed");
}
Routine AfterGameSeconds(float s) {
    co_await WaitForSeconds{s};
    Note("resumed");
}
Routine AfterRealSeconds(float s) {
    co_await WaitForSecondsRealtime{s};
    Note("resumed");
}
Routine AfterEndOfFrame() {
    co_await WaitForEndOfFrame{};
    Note("resumed");
}
// The condition keeps the pointer for as long as the wait lasts, so the flag must outlive the
// routine. The test uses a static one.
Routine AfterUntil(const bool* flag) {
    co_await WaitUntil{[flag] { return *flag; }};
    Note("resumed");
}
Routine AfterWhile(const bool* flag) {
    // The condition is negated, so this routine also goes on when the flag turns true, like
    // AfterUntil.
    co_await WaitWhile{[flag] { return !*flag; }};
    Note("resumed");
}
// The routine ends in the n-th routine phase after its start. With n = 0 it would finish inside
// Start.
Routine FramesThenDone(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
}
Routine AfterRoutine(RoutineScheduler* s) {
    // Start is called here from within a running routine, so the scheduler must accept a new
    // routine while it is busy starting another.
    co_await s->Start(nullptr, FramesThenDone(2));
    Note("resumed");
}

// The records of the frame in which "resumed" appears: "frameN" (routine phase) or "endN".
std::string ResumedIn() {
    // For the records "frame1 end1 frame2 resumed" the result is "frame2", the marker just before
    // the resume. A resume during Start would give an empty string, which matches no case.
    std::string last;
    for (const auto& c : testsupport::CallRecorder::Global().calls) {
        if (c == "resumed") return last;
        last = c;
    }
    return "never";
}

TEST_F(RoutineSchedulerTest, EachWaitResumesInItsPhaseAndFrame) {
    // The flag is static so that the lambdas in the table can use it without capturing it.
    static bool flag = false;
    struct Case {
        const char* name;
        std::function<Routine(RoutineScheduler*)> make;
        std::function<void(int frame)> beforeFrame;  // may be null
        double realPerFrame;
        const char* resumedIn;
    };
    // The real-time case moves the real clock by 0.05 s a frame and the game clock by 0.02 s. Its
    // 0.1 s is therefore over in frame 2; a wait on the wrong clock would end in frame 5.
    const Case cases[] = {
        {"next frame", [](RoutineScheduler*) { return AfterNextFrame(); }, nullptr, 0.02, "frame1"},
        // 5 x 0.02 s reaches 0.1 s in the fifth frame despite the float sum.
        {"game seconds", [](RoutineScheduler*) { return AfterGameSeconds(0.1f); }, nullptr, 0.02, "frame5"},
        {"real seconds", [](RoutineScheduler*) { return AfterRealSeconds(0.1f); }, nullptr, 0.05, "frame2"},
        {"end of frame", [](RoutineScheduler*) { return AfterEndOfFrame(); }, nullptr, 0.02, "end1"},
        {"until", [](RoutineScheduler*) { return AfterUntil(&flag); }, [](int f) { flag = f == 3; }, 0.02,
         "frame3"},
        {"while", [](RoutineScheduler*) { return AfterWhile(&flag); }, [](int f) { flag = f >= 2; }, 0.02,
         "frame2"},
        // The other routine finishes in the routine phase of frame 2; the waiter sees it in frame 3.
        {"other routine", [](RoutineScheduler* s) { return AfterRoutine(s); }, nullptr, 0.02, "frame3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flag = false;
        calls().Clear();
        TimeState fresh;
        // The values are copied into the existing object and the object itself is not replaced,
        // because the scheduler refers to it.
        clocks = fresh;
        frame = 0;
        scheduler.Start(nullptr, c.make(&scheduler));
        EXPECT_FALSE(calls().Contains("resumed"));
        // Six frames go past the latest expected resume, frame 5, so a second resume would show up
        // in the count.
        for (int f = 1; f <= 6; ++f) {
            // Calling an empty std::function throws, so cases without a hook are skipped.
            if (c.beforeFrame) c.beforeFrame(f);
            Frame(0.02, c.realPerFrame);
        }
        EXPECT_EQ(ResumedIn(), c.resumedIn) << calls().Joined();
        EXPECT_EQ(calls().Count("resumed"), 1);
        // Finished routines may stay in the scheduler's list until it is compacted, so the count
        // is read after this call. The "other routine" case must leave neither the waiter nor its
        // child behind.
        scheduler.Compact();
        EXPECT_EQ(scheduler.routineCount(), 0u);
    }
}

Routine EndOfFrameTwice() {
    co_await WaitForEndOfFrame{};
    Note("first");
    co_await WaitForEndOfFrame{};
    Note("second");
}

// The second wait is made while the end-of-frame pass is still running. If that pass also served
// new waits, "second" would appear in frame 1, and a routine that loops on this wait would keep
// the pass from ending.
TEST_F(RoutineSchedulerTest, EndOfFrameWaitMadeAtTheEndOfAFrameResumesAtTheNextOne) {
    scheduler.Start(nullptr, EndOfFrameTwice());
    Frame();
    Frame();
    EXPECT_EQ(calls().Joined(), "frame1 end1 first frame2 end2 second");
}

// The handle arrives through a pointer because it doesn't exist yet when the routine is created.
// It is read after the first wait, by which time Start has returned and the caller has stored it.
Routine StopsItself(RoutineScheduler* s, RoutineHandle* self) {
    FrameSentinel sentinel{"self"};
    co_await NextFrame{};
    // A coroutine may not be destroyed while it is executing, so this stop can only mark it. The
    // code runs on to the next co_await, where the frame is freed.
    s->Stop(*self);
    Note("after stop");
    co_await NextFrame{};
    Note("never");
}

// The wait comes before the record, so starting the routine writes no tick.
Routine Ticks() {
    FrameSentinel sentinel{"ticks"};
    for (;;) {
        co_await NextFrame{};
        Note("tick");
    }
}

TEST_F(RoutineSchedulerTest, StopWhileRunningEndsAtTheNextWaitAndAStopFromOutsideFreesAtOnce) {
    RoutineHandle self;
    self = scheduler.Start(nullptr, StopsItself(&scheduler, &self));
    Frame();
    EXPECT_FALSE(scheduler.IsRunning(self));
    EXPECT_EQ(calls().Joined(), "frame1 after stop self.freed end1");

    calls().Clear();
    // The frame counter runs on from the first half, which is why the next marker is "frame2". The
    // routine is suspended when Stop is called, so its frame is freed before Stop returns and
    // "ticks.freed" follows "end2" directly.
    RoutineHandle ticks = scheduler.Start(nullptr, Ticks());
    Frame();
    scheduler.Stop(ticks);
    EXPECT_EQ(calls().Joined(), "frame2 tick end2 ticks.freed");
    Frame();
    EXPECT_EQ(calls().Count("tick"), 1);
}

Routine ThrowsOnResume() {
    co_await NextFrame{};
    throw std::runtime_error("routine fault");
}

TEST_F(RoutineSchedulerTest, FaultsOfARoutineOrItsConditionAreLoggedAndEndIt) {
    RoutineHandle a = scheduler.Start(nullptr, ThrowsOnResume());
    static bool throwNow = false;
    // The flag is passed as a parameter and not captured. Parameters are copied into the coroutine
    // frame, while captures live in the lambda object, a temporary that is gone once this
    // statement ends.
    RoutineHandle c = scheduler.Start(nullptr, [](const bool* f) -> Routine {
        // This exception comes out of the condition while the scheduler evaluates it, not out of
        // the routine's body, so it takes a different path from the one in ThrowsOnResume.
        co_await WaitUntil{[f]() -> bool {
            if (*f) throw std::runtime_error("condition fault");
            return false;
        }};
    }(&throwNow));
    Frame();
    // The condition stays false through the first frame, so the two faults happen in different
    // frames and the first must not disturb the other routine.
    throwNow = true;
    Frame();
    EXPECT_FALSE(scheduler.IsRunning(a));
    EXPECT_FALSE(scheduler.IsRunning(c));
    EXPECT_TRUE(HasLog("routine fault", LogType::Exception));
    EXPECT_TRUE(HasLog("condition fault", LogType::Exception));
    scheduler.Compact();
    EXPECT_EQ(scheduler.routineCount(), 0u);
}

TEST_F(RoutineSchedulerTest, InvokesCallOnceDueRepeatAndStopWithTheirOwner) {
    Host* once = (new GameObject("Once"))->AddComponent<Host>();
    Host* rep = (new GameObject("Repeat"))->AddComponent<Host>();
    // The arguments after the name are the delay, the interval and whether to repeat. A delay of
    // 0.05 s falls between two frames and is served at 0.06 s.
    scheduler.AddInvoke(once, "Ping", 0.05f, 0, false);
    scheduler.AddInvoke(rep, "Ping", 0.0f, 0.04f, true);
    EXPECT_TRUE(scheduler.IsInvoking(once, "Ping"));
    for (int f = 0; f < 10; ++f) {  // 0.2 s
        // Game time alone is moved here, without the frame counter or the real clock, so invokes
        // must depend on nothing else.
        clocks.time += 0.02;
        scheduler.RunInvokes();
    }
    EXPECT_EQ(once->pingTimes.size(), 1u);
    EXPECT_FALSE(scheduler.IsInvoking(once, "Ping"));
    EXPECT_EQ(rep->pingTimes.size(), 6u);  // due at 0, 0.04, ..., 0.2: seen at 0.02, 0.04, 0.08, ..., 0.2

    Object::DestroyImmediate(rep->gameObject());
    EXPECT_FALSE(scheduler.IsInvoking(rep, "Ping"));
    // One second covers many intervals of 0.04 s, so the invoke would be long overdue if it had
    // survived its owner.
    clocks.time += 1;
    scheduler.RunInvokes();  // the dead owner's invoke is dropped, not called

    scheduler.AddInvoke(once, "NoSuchOperation", 0, 0, false);
    // With an interval of 0 the next due time would never move forward, so the request is refused
    // with an error. The final count of 1 shows that it isn't called even once.
    scheduler.AddInvoke(once, "Ping", 0, 0, true);  // repeating needs an interval
    scheduler.RunInvokes();
    EXPECT_TRUE(HasLog("Host.NoSuchOperation couldn't be called", LogType::Error));
    EXPECT_TRUE(HasLog("needs an interval above 0", LogType::Error));
    EXPECT_EQ(once->pingTimes.size(), 1u);
}

}  // namespace
}  // namespace coretest
