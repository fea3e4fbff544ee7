// Routines: when each wait resumes, and when a routine ends without finishing.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using RoutineTest = CoreTest;

Routine TwoHalves() {
    Note("first");
    co_await NextFrame{};
    Note("second");
}

// The co_return makes this function a coroutine although it has no wait.
Routine Finishes() {
    Note("ran");
    co_return;
}

Routine CountFrames(Host* h) {
    for (;;) {
        // The count goes up before the wait, so after the start and n frames it is n + 1.
        ++h->count;
        co_await NextFrame{};
    }
}

// Ticks once per frame and records when its frame is freed.
Routine Ticker() {
    FrameSentinel sentinel{"ticker"};
    for (;;) {
        Note("tick");
        co_await NextFrame{};
    }
}

Routine WaitGame(float s) {
    co_await WaitForSeconds{s};
    Note("game");
}

Routine WaitReal(float s) {
    co_await WaitForSecondsRealtime{s};
    Note("real");
}

Routine EndOfFrameLoop(int times) {
    for (int i = 0; i < times; ++i) {
        co_await WaitForEndOfFrame{};
        // The frame number is read after the wait ends, so the record shows which frame the resume
        // still belonged to.
        Note("EndOfFrame@" + std::to_string(Time::frameCount()));
    }
}

Routine Until(Host* h) {
    // The condition reads the host through a raw pointer whenever it is checked, so the host has
    // to exist for as long as this wait does.
    co_await WaitUntil{[h] { return h->flag; }};
    Note("until");
}

Routine While(Host* h) {
    co_await WaitWhile{[h] { return !h->flag; }};
    Note("while");
}

Routine Child(float s) {
    co_await WaitForSeconds{s};
    Note("child.done");
}

// The child's handle is written to a variable of the test, so the test can stop the child while
// the parent is waiting for it.
Routine Parent(Host* h, RoutineHandle* child) {
    Note("parent.start");
    *child = h->StartRoutine(Child(0.1f));
    co_await *child;
    Note("parent.done");
}

// The wait moves the throw out of StartRoutine and into a later frame, where the scheduler has to
// catch it.
Routine ThrowsLater() {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
}

Routine ThrowsAtOnce() {
    throw std::runtime_error("broke at start");
    // This line is not reached, but it makes the function a coroutine. Without it the exception
    // would leave the plain call ThrowsAtOnce() before StartRoutine was entered.
    co_return;
}

Routine SwitchesOwnObjectOff(Host* h) {
    co_await NextFrame{};
    // The routine ends its own right to run here, yet it is still executing, so "after-off" is
    // recorded and the end comes at the next wait.
    h->gameObject()->SetActive(false);
    Note("after-off");
    co_await NextFrame{};
    Note("never");
}

Routine WaitFrames(int n, int id) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    Note("done" + std::to_string(id));
}

Host* MakeHost(const char* name = "H") { return (new GameObject(name))->AddComponent<Host>(); }

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
    Host* h = MakeHost();
    RoutineHandle r = h->StartRoutine(TwoHalves());
    EXPECT_EQ(calls().Joined(), "first");
    // A handle converts to true if the routine was left waiting, and to false if it finished,
    // failed or was refused during the start.
    EXPECT_TRUE(r);
    EXPECT_TRUE(world->routines().IsRunning(r));
    Step();
    EXPECT_EQ(calls().Joined(), "first second");
    EXPECT_FALSE(world->routines().IsRunning(r));

    // A routine with no wait has finished by the time StartRoutine returns.
    EXPECT_FALSE(h->StartRoutine(Finishes()));
    EXPECT_TRUE(calls().Contains("ran"));
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroWhileRealSecondsRunOn) {
    Host* h = MakeHost();
    Time::SetTimeScale(0);
    h->StartRoutine(WaitGame(0.5f));
    h->StartRoutine(WaitReal(0.5f));
    // One second of real time passes but no game time, so the wait of 0.5 game seconds has not
    // begun to run down.
    Simulate(1.0f);
    EXPECT_EQ(calls().Joined(), "real");

    Time::SetTimeScale(1);
    // The game clock reaches 0.4 s here and 0.6 s after the next call, so the game wait ends
    // between the two.
    Simulate(0.4f);
    EXPECT_EQ(calls().Joined(), "real");
    Simulate(0.2f);
    EXPECT_EQ(calls().Joined(), "real game");
}

TEST_F(RoutineTest, RealSecondsFollowAdvanceRealTime) {
    Host* h = MakeHost();
    h->StartRoutine(WaitReal(5.0f));
    Step();
    EXPECT_FALSE(calls().Contains("real"));
    // Moving the real clock resumes nothing by itself. Waits are checked during a frame, so a Step
    // has to follow.
    AdvanceRealTime(5.0);
    Step();
    EXPECT_TRUE(calls().Contains("real"));
}

TEST_F(RoutineTest, NextFrameAdvancesOncePerFrame) {
    Host* outside = MakeHost("Outside");
    outside->StartRoutine(CountFrames(outside));
    EXPECT_EQ(outside->count, 1);
    Step(5);
    EXPECT_EQ(outside->count, 6);

    // Started inside Update: it does not resume again in that frame's routine phase.
    Host* inside = MakeHost("Inside");
    (new GameObject("Starter"))->AddComponent<Tracer>();
    Tracer::hook = [&](Tracer&, std::string_view cb) {
        // The count of 0 limits the hook to one start, since the start itself raises it to 1. It
        // is still 1 after the frame, because the wait begun in Update belongs to the next frame.
        if (cb == "Update" && inside->count == 0) inside->StartRoutine(CountFrames(inside));
    };
    Step();
    EXPECT_EQ(inside->count, 1);
    Step(3);
    EXPECT_EQ(inside->count, 4);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    (new GameObject("A"))->AddComponent<Tracer>();
    // One frame runs first and the record is then cleared, so callbacks from creating A don't
    // appear in the expected text.
    Step();
    Tracer::hook = [](Tracer& self, std::string_view cb) {
        // The routine starts during frame 2 and waits twice, so it records at the end of frames 2
        // and 3. The last frame has no record from it.
        if (cb == "Update" && Time::frameCount() == 2) self.StartRoutine(EndOfFrameLoop(2));
    };
    calls().Clear();
    Step(3);
    EXPECT_EQ(calls().Joined(),
              "A.FixedUpdate A.Update A.LateUpdate EndOfFrame@2 "
              "A.FixedUpdate A.Update A.LateUpdate EndOfFrame@3 "
              "A.FixedUpdate A.Update A.LateUpdate");
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileResumeInTheFrameTheConditionChanges) {
    Host* h = MakeHost();
    h->StartRoutine(Until(h));
    h->StartRoutine(While(h));
    Step(3);
    // Three frames with the flag off must resume neither routine. Once it is on, both go on in the
    // next frame, in the order they were started.
    EXPECT_EQ(calls().Joined(), "");
    h->flag = true;
    Step();
    EXPECT_EQ(calls().Joined(), "until while");
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesAfterItFinishesOrIsStopped) {
    Host* h = MakeHost();
    RoutineHandle child;
    h->StartRoutine(Parent(h, &child));
    // The child needs 0.1 s. It is still waiting after 0.06 s and has finished well before 0.26 s,
    // with one more frame for the parent to notice.
    Simulate(0.06f);
    EXPECT_EQ(calls().Joined(), "parent.start");
    Simulate(0.2f);
    EXPECT_EQ(calls().Joined(), "parent.start child.done parent.done");

    calls().Clear();
    h->StartRoutine(Parent(h, &child));
    // The child is stopped before it can record "child.done". The parent goes on all the same, so
    // code after such a wait can't take it that the other routine completed.
    h->StopRoutine(child);
    Step();
    EXPECT_EQ(calls().Joined(), "parent.start parent.done");
}

// Each way a routine can end early: it never resumes afterwards (not even when its object comes
// back) and its coroutine frame is freed.
TEST_F(RoutineTest, RoutineEndsWithItsObjectItsSceneOrAStop) {
    struct Case {
        const char* name;
        std::function<void(GameObject* root, Host* host, RoutineHandle r)> end;
        std::function<void(GameObject* root)> revive;  // may be null
    };
    // Some cases switch an object off and bring it back through revive, others destroy it, replace
    // the scene or stop the routine. An ASSERT inside one of these lambdas leaves the lambda and
    // not the test.
    const Case cases[] = {
        {"object deactivated", [](GameObject*, Host* h, RoutineHandle) { h->gameObject()->SetActive(false); },
         [](GameObject* root) { root->transform()->Find("Host")->gameObject()->SetActive(true); }},
        {"parent deactivated", [](GameObject* root, Host*, RoutineHandle) { root->SetActive(false); },
         [](GameObject* root) { root->SetActive(true); }},
        {"object destroyed", [](GameObject*, Host* h, RoutineHandle) { Object::Destroy(h->gameObject()); },
         nullptr},
        {"parent destroyed", [](GameObject* root, Host*, RoutineHandle) { Object::Destroy(root); }, nullptr},
        {"component destroyed", [](GameObject*, Host* h, RoutineHandle) { Object::Destroy(h); }, nullptr},
        {"scene replaced",
         [this](GameObject*, Host*, RoutineHandle) { ASSERT_TRUE(LoadScene("{}", "Empty")); }, nullptr},
        {"StopRoutine", [](GameObject*, Host* h, RoutineHandle r) { h->StopRoutine(r); }, nullptr},
        {"StopAllRoutines", [](GameObject*, Host* h, RoutineHandle) { h->StopAllRoutines(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().Clear();
        auto* root = new GameObject("Root");
        auto* hostObject = new GameObject("Host");
        hostObject->transform()->SetParent(root->transform());
        Host* host = hostObject->AddComponent<Host>();
        // Some cases destroy the root. The reference turns false when that happens, so the
        // clean-up below doesn't touch a dead pointer.
        Ref<GameObject> rootRef(root);
        RoutineHandle r = host->StartRoutine(Ticker());
        Step(2);
        // One tick comes from the start and one from each of the two frames.
        ASSERT_EQ(calls().Count("tick"), 3);

        c.end(root, host, r);
        // Object::Destroy takes effect later than the call, so one frame passes before the
        // routine's end is checked. The tick count is also read after this frame, which allows for
        // a last tick before the object goes.
        Step();
        const int ticks = calls().Count("tick");
        EXPECT_TRUE(calls().Contains("ticker.freed"));
        EXPECT_FALSE(world->routines().IsRunning(r));
        if (c.revive) c.revive(root);
        // These frames come after the revival, so a routine that was merely paused would start
        // ticking again here.
        Step(3);
        EXPECT_EQ(calls().Count("tick"), ticks);
        // A root that survived its case is removed, so the next one starts without it.
        if (rootRef) Object::DestroyImmediate(rootRef.get());
    }
}

TEST_F(RoutineTest, RoutineThatSwitchesItsOwnObjectOffStopsAtItsNextWait) {
    Host* h = MakeHost();
    h->StartRoutine(SwitchesOwnObjectOff(h));
    // The first frame switches the object off and the second would reach "never" if the routine
    // were still waiting. Switching the object on again must not bring it back either.
    Step(2);
    h->gameObject()->SetActive(true);
    Step(2);
    EXPECT_EQ(calls().Joined(), "after-off");
}

// A component that starts a routine from OnDisable (a fade-out, say) while its object is being
// switched off must not leave that routine running on the inactive object.
TEST_F(RoutineTest, RoutineStartedInOnDisableOfADeactivatedObjectNeverResumes) {
    auto* go = new GameObject("A");
    go->AddComponent<Tracer>();
    Tracer::hook = [](Tracer& self, std::string_view cb) {
        if (cb == "OnDisable") self.StartRoutine(Ticker());
    };
    go->SetActive(false);
    // The start inside OnDisable may or may not get as far as a first tick. The count is taken
    // after it, and the test asks only that it doesn't grow.
    const int ticks = calls().Count("tick");
    Step(3);
    EXPECT_EQ(calls().Count("tick"), ticks) << calls().Joined();
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndTheWorldGoesOn) {
    Host* h = MakeHost("Thrower");
    (new GameObject("Other"))->AddComponent<Tracer>();
    RoutineHandle r = h->StartRoutine(ThrowsLater());
    calls().Clear();
    Step();
    // This is an ASSERT because the next lines read logs[0].
    ASSERT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(logs[0].message, "routine broke");
    // The trace has to name both the component type and the object, so a fault can be traced to
    // its owner.
    EXPECT_NE(logs[0].stackTrace.find("Host.routine()"), std::string::npos) << logs[0].stackTrace;
    EXPECT_NE(logs[0].stackTrace.find("Thrower"), std::string::npos) << logs[0].stackTrace;
    EXPECT_FALSE(world->routines().IsRunning(r));
    // The record was cleared just before this frame, so the callback proves that the frame ran to
    // its late phase despite the fault.
    EXPECT_TRUE(calls().Contains("Other.LateUpdate"));

    // Thrown before the first wait: StartRoutine logs it and returns an empty handle.
    EXPECT_FALSE(h->StartRoutine(ThrowsAtOnce()));
    EXPECT_TRUE(HasLog("broke at start", LogType::Exception));
    Step(2);
    EXPECT_EQ(CountLogs(LogType::Exception), 2);
    // One update comes from the frame of the first fault and two from the frames after the second.
    EXPECT_EQ(calls().Count("Other.Update"), 3);
}

TEST_F(RoutineTest, ManyRoutinesOnOneComponentRunIndependently) {
    Host* h = MakeHost();
    std::vector<RoutineHandle> handles;
    // Routine i waits i frames, so number 0 finishes inside StartRoutine and the others end one
    // per frame.
    for (int i = 0; i < 50; ++i) handles.push_back(h->StartRoutine(WaitFrames(i, i)));
    EXPECT_EQ(calls().Joined(), "done0");
    h->StopRoutine(handles[20]);
    Step(10);
    // After ten frames numbers 0 to 10 are done, which makes 11 records.
    EXPECT_EQ(calls().calls.size(), 11u);
    EXPECT_TRUE(calls().Contains("done10"));
    EXPECT_FALSE(calls().Contains("done11"));
    Step(40);
    // Fifty frames are enough for number 49. Fifty routines less the stopped number 20 leave 49
    // records.
    EXPECT_EQ(calls().calls.size(), 49u);
    EXPECT_FALSE(calls().Contains("done20"));
}

TEST_F(RoutineTest, RoutineCannotStartOnAnInactiveObject) {
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    EXPECT_FALSE(h->StartRoutine(TwoHalves()));
    // The coroutine object is created before StartRoutine can refuse it, so this also shows that
    // calling a routine function runs none of its body.
    EXPECT_FALSE(calls().Contains("first"));
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

// A routine that OnDestroy starts (a last effect, say) goes with its component on every path by
// which a component is destroyed; it never ticks on against a freed owner.
TEST_F(RoutineTest, RoutineStartedInOnDestroyEndsWithItsComponent) {
    struct Case {
        const char* name;
        std::function<void(GameObject* go)> destroy;
    };
    // When the component alone is destroyed its object lives on. In the other two cases the object
    // goes with it.
    const Case cases[] = {
        {"component destroyed", [](GameObject* go) { Object::Destroy(go->GetComponent<Tracer>()); }},
        {"component destroyed at once",
         [](GameObject* go) { Object::DestroyImmediate(go->GetComponent<Tracer>()); }},
        {"object destroyed", [](GameObject* go) { Object::Destroy(go); }},
        {"scene replaced", [this](GameObject*) { ASSERT_TRUE(LoadScene("{}", "Empty")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = new GameObject("Dying");
        go->AddComponent<Tracer>();
        Tracer::hook = [](Tracer& self, std::string_view cb) {
            // The start from OnDestroy still runs to its first wait and records one tick. The
            // routine must then be freed along with the component that is being destroyed.
            if (cb == "OnDestroy") self.StartRoutine(Ticker());
        };
        // The object lives through one frame before it is destroyed, and clearing the record
        // leaves just what the destruction causes.
        Step();
        calls().Clear();
        c.destroy(go);
        Step(3);
        // The hook is removed before the clean-up, so destroying a leftover object can't start
        // another Ticker.
        Tracer::hook = nullptr;
        EXPECT_TRUE(calls().Contains("Dying.OnDestroy"));
        EXPECT_TRUE(calls().Contains("ticker.freed")) << calls().Joined();
        EXPECT_EQ(calls().Count("tick"), 1) << "only its synchronous start: " << calls().Joined();
        // The object is looked up by name, because go may point to something already destroyed.
        if (GameObject* left = Find("Dying")) Object::DestroyImmediate(left);
    }
}

}  // namespace
}  // namespace coretest
