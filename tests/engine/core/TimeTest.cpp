// The clocks: time scale, physics steps per frame, deltaTime inside physics steps, level time
// and the frame counter.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using TimeTest = CoreTest;

// The first frame runs at normal scale. The clocks are then noted, so the checks compare
// differences and not absolute times.
TEST_F(TimeTest, TimeScaleZeroRunsNoPhysicsStepsAndZeroFrameTimeWhileRealTimeRunsOn) {
    (new GameObject("A"))->AddComponent<Tracer>();
    Step();
    std::vector<float> updateDeltas;
    Tracer::hook = [&](Tracer&, std::string_view cb) {
        if (cb == "Update") updateDeltas.push_back(Time::deltaTime());
    };
    Time::SetTimeScale(0);
    const float gameBefore = Time::time();
    const double realBefore = Time::realtimeSinceStartup();
    const float unscaledBefore = Time::unscaledTime();
    calls().Clear();

    Step(10);
    EXPECT_EQ(calls().Count("A.FixedUpdate"), 0);
    EXPECT_EQ(calls().Count("A.Update"), 10);
    // The frame time must be exactly zero at scale 0, so the comparison has no tolerance.
    EXPECT_EQ(updateDeltas, std::vector<float>(10, 0.0f));
    EXPECT_EQ(Time::time(), gameBefore);
    // Ten frames advance the real clocks by ten frame lengths. The double clock is held to a
    // tighter tolerance than the float one.
    EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, 10 * frameDt, 1e-6);
    EXPECT_NEAR(Time::unscaledTime() - unscaledBefore, 10 * frameDt, 1e-5);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), frameDt);

    Time::SetTimeScale(1);
    Step();
    // One physics step follows the pause. The ten paused frames must not be made up for, or this
    // frame would run further steps.
    EXPECT_EQ(calls().Count("A.FixedUpdate"), 1);
}

TEST_F(TimeTest, NegativeTimeScaleIsClampedToZeroWithAnError) {
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

// The table gives the least and the most steps in a frame, and the total. With frames of 0.05 s
// and steps of 0.02 s a frame needs 2.5 steps on average, so it runs 2 or 3, and 100 frames make
// 250.
TEST_F(TimeTest, PhysicsStepsPerFrameCatchUpWithGameTime) {
    struct Case {
        float frame, fixed;
        int frames, minPerFrame, maxPerFrame, total;
    };
    const Case cases[] = {
        {0.02f, 0.02f, 1000, 1, 1, 1000},  // equal lengths never drift into a frame with 0 or 2
        {0.05f, 0.02f, 100, 2, 3, 250},
        {0.01f, 0.02f, 100, 0, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " fixed " << c.fixed);
        // The old world is destroyed before the new one is built. Assigning directly would
        // construct the new world while the old one still existed.
        world.reset();
        world = std::make_unique<World>();  // fresh clocks
        (new GameObject("A"))->AddComponent<Tracer>();
        frameDt = c.frame;
        // The step length belongs to the world's clocks, so it has to be set again after the world
        // is replaced.
        Time::SetFixedDeltaTime(c.fixed);
        // The starting values lie outside the possible range, so the first frame sets both, even
        // if it has no physics step.
        int total = 0, low = 1 << 30, high = -1;
        for (int i = 0; i < c.frames; ++i) {
            calls().Clear();
            Step();
            const int n = calls().Count("A.FixedUpdate");
            total += n;
            low = std::min(low, n);
            high = std::max(high, n);
        }
        EXPECT_EQ(low, c.minPerFrame);
        EXPECT_EQ(high, c.maxPerFrame);
        EXPECT_EQ(total, c.total);
    }
}

TEST_F(TimeTest, InsideFixedUpdateDeltaTimeIsTheFixedStepAndTimeIsTheFixedClock) {
    // With steps of 0.01 s the default frame of 0.02 s holds two of them, so the fixed clock can
    // be seen moving between steps.
    Time::SetFixedDeltaTime(0.01f);
    std::vector<float> fixedDeltas, fixedTimes, frameDeltas;
    std::vector<bool> inFixed;
    Tracer::hook = [&](Tracer&, std::string_view cb) {
        if (cb == "FixedUpdate") {
            fixedDeltas.push_back(Time::deltaTime());
            fixedTimes.push_back(Time::time());
            // Both callbacks write to the same list, so true, true, false also shows that the two
            // steps ran before Update.
            inFixed.push_back(Time::inFixedTimeStep());
        } else if (cb == "Update") {
            frameDeltas.push_back(Time::deltaTime());
            inFixed.push_back(Time::inFixedTimeStep());
        }
    };
    (new GameObject("A"))->AddComponent<Tracer>();
    Step();
    // The checks below index the first two entries, so the test stops here if they are missing.
    ASSERT_EQ(fixedDeltas.size(), 2u);
    EXPECT_EQ(fixedDeltas[0], 0.01f);
    EXPECT_EQ(fixedDeltas[1], 0.01f);
    EXPECT_FLOAT_EQ(fixedTimes[0], 0.01f);
    EXPECT_FLOAT_EQ(fixedTimes[1], 0.02f);
    EXPECT_EQ(frameDeltas, std::vector<float>{0.02f});
    EXPECT_EQ(inFixed, (std::vector<bool>{true, true, false}));
}

TEST_F(TimeTest, LongFrameAdvancesGameTimeByAtMostMaximumDeltaTime) {
    // The world is stepped directly to give one frame a length of 2 s. Game time is cut to the
    // maximum, while the real clock takes the whole 2 s.
    world->Step(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::time(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
}

TEST_F(TimeTest, TimeSinceLevelLoadRestartsOnASceneLoad) {
    ASSERT_TRUE(LoadScene("{}", "First"));
    Simulate(1.0f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-5f);

    ASSERT_TRUE(LoadScene("{}", "Second"));
    // The level clock reads zero right after the load, before any frame has run.
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    Step(5);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-5f);
    // The game clock isn't restarted by a load: 1.0 s from the first scene and five frames of 0.02
    // s make 1.1 s.
    EXPECT_NEAR(Time::time(), 1.1f, 1e-5f);
}

TEST_F(TimeTest, FrameCountCountsFramesBegun) {
    std::vector<int> seen;
    Tracer::hook = [&](Tracer&, std::string_view cb) {
        if (cb == "Update") seen.push_back(Time::frameCount());
    };
    // The counter is 0 before the first frame and goes up before Update is called, so the first
    // Update reads 1.
    EXPECT_EQ(Time::frameCount(), 0);
    (new GameObject("A"))->AddComponent<Tracer>();
    Step(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(TimeTest, ClocksBelongToTheWorldAndReadAsDefaultsWithoutOne) {
    // Both settings differ from their defaults, so values kept outside the world would show up
    // after it is gone.
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    Step(3);
    world.reset();
    // No world: reads are the defaults, setters change nothing.
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetTimeScale(3.0f);
    Time::SetMaximumDeltaTime(1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);

    // A new world starts on fresh clocks.
    world = std::make_unique<World>();
    // Neither the 0.5 given to the old world nor the 3 set in between may reach the new one.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Step();
    EXPECT_EQ(Time::frameCount(), 1);
    // One default frame at scale 1 gives 0.02 s; a leftover scale of 0.5 would give 0.01 s.
    EXPECT_FLOAT_EQ(Time::time(), 0.02f);
}

}  // namespace
}  // namespace coretest
