// The level timer: its display, the reward brackets, counting and halting, time-up, paying.
#include <limits>

#include "LevelTestSupport.h"

using namespace leveltest;
using namespace engine;
using game::TimerReduce;

namespace {

// Minutes are split off before the seconds are rounded: 119.7 leaves 1 minute and 59.7 seconds,
// which prints as 60. A half rounds up, as 0.5 shows. Below zero the minutes stay 0 and the sign
// lands in the seconds.
TEST(TimerText, MinutesAndRoundedSecondsAsTheDisplayShowsThem) {
    struct Case {
        float timeLeft;
        const char* text;
    };
    const Case cases[] = {
        {125.2f, "2:05"},  {119.7f, "1:60"},  // the remainder rounds up to 60 and nothing carries
        {120.0f, "2:00"},  {59.4f, "0:59"},  {0.5f, "0:01"},  {0.4f, "0:00"},
        {600.0f, "10:00"}, {9.5f, "0:10"},   {-0.3f, "0:00"}, {-0.7f, "0:-01"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimerReduce::FormatTime(c.timeLeft), c.text) << c.timeLeft;
}

// The bracket follows from timeLeft / startTime, with bounds at 0.8, 0.6, 0.4 and 0.2. 96 of 120
// is exactly 0.8 and pays 1800, while 72.1 of 90 is just above it and pays 2000. A ratio below 0
// or above 1 pays 0.
TEST(TimerReward, BracketsOfTheTimeLeftLowerBracketAtSharedBounds) {
    struct Case {
        float timeLeft, startTime;
        int reward;
    };
    const Case cases[] = {
        {120, 120, 2000}, {100, 120, 2000},  {96, 120, 1800},  {72, 120, 1600},
        {48, 120, 1400},  {30, 120, 1400},   {24, 120, 1200},  {10, 120, 1200},
        {0, 120, 1200},   {-0.01f, 120, 0},  {120.5f, 120, 0},  // more than the limit: no bracket
        {45, 90, 1600},   {72.1f, 90, 2000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimerReduce::CompletionReward(c.timeLeft, c.startTime), c.reward)
            << c.timeLeft << " of " << c.startTime;
}

class Timer : public LevelTest {};

TEST_F(Timer, CountsPhysicsStepsUnlessTheMissionIsHalted) {
    Load(Rig{});  // no time limit in the scene: 120 s
    Step();
    EXPECT_EQ(timer()->StartTime, 120.0f);
    Simulate(1.0f);
    EXPECT_NEAR(timer()->timeLeft, 119.0f, 0.021f);
    // Any value within the tolerance above rounds to 59 seconds, so the text is the same wherever
    // the last step fell.
    EXPECT_EQ(hudText("Timer")->text, "1:59");
    mission()->levelComplete = true;
    const float held = timer()->timeLeft;
    Simulate(2.0f);
    // Compared exactly: not even one step may be subtracted while levelComplete is set.
    EXPECT_EQ(timer()->timeLeft, held);
    mission()->levelComplete = false;
    Simulate(1.0f);
    EXPECT_NEAR(timer()->timeLeft, held - 1.0f, 0.021f);
}

TEST_F(Timer, TimeUpPausesAgainAtEveryStepThatRuns) {
    Rig rig;
    rig.timeLeft = 0.1f;
    Load(rig);
    ASSERT_TRUE(StepUntil([] { return Time::timeScale() == 0.0f; }, 1.0f));
    EXPECT_TRUE(Shown("HUD/TimeUp"));
    EXPECT_EQ(volumeOf("Player"), 0.0f);
    // Hidden by hand, so that the later check proves the panel was shown anew and is not left over
    // from the first time-up.
    Find("HUD")->transform()->Find("TimeUp")->gameObject()->SetActive(false);
    Time::SetTimeScale(1.0f);  // a resume that adds no time
    Step();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("HUD/TimeUp"));
    // Time added (the continue operation) lets it count on.
    timer()->timeLeft = 30.0f;
    Time::SetTimeScale(1.0f);
    Simulate(1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_NEAR(timer()->timeLeft, 29.0f, 0.021f);
}

TEST_F(Timer, PaysTheRewardOnceIntoTheStoredTotal) {
    PlayerPrefs::SetInt("MoneyPrize", 300);
    Rig rig;
    rig.timeLeft = 120.0f;
    Load(rig);
    Step();
    game::Level1Complete* m = mission();
    m->levelComplete = true;  // halted, as the open park panel leaves it
    timer()->timeLeft = 30.0f;
    // moneyadd is the request to pay. The step that pays 30 of 120 seconds (ratio 0.25, so 1400)
    // clears it, which is why the further second below leaves 300 + 1400 = 1700 unchanged.
    m->moneyadd = true;
    Step();
    EXPECT_FALSE(m->moneyadd);
    EXPECT_EQ(timer()->lastReward, 1400);
    EXPECT_EQ(hudText("Money")->text, "Reward $1400");
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 1700);
    Simulate(1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 1700);

    // No bracket holds: nothing is paid and the flag waits.
    timer()->timeLeft = 121.0f;
    m->moneyadd = true;
    Simulate(0.5f);
    EXPECT_TRUE(m->moneyadd);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 1700);
}

TEST_F(Timer, ACompletionRewardSaturatesTheStoredTotalAtTheLargestInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int stored, total;
    };
    // kMax - 2000 lands exactly on the limit, kMax - 1647 would pass it by 353 and is clamped, and
    // kMax - 2001 stays one below. A plain int sum would overflow in the second and third rows.
    const Case cases[] = {{kMax - 2000, kMax}, {kMax - 1647, kMax}, {kMax, kMax}, {kMax - 2001, kMax - 1}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt("MoneyPrize", c.stored);
        Rig rig;
        rig.timeLeft = 100.0f;  // parked at once: the 2000 bracket
        rig.objects.push_back(Zone("Zone", "Enemy1", rig.spawn));
        Load(rig);
        ASSERT_TRUE(StepUntil([&] { return Time::timeScale() == 0.0f; }, 10.0f)) << c.stored;
        EXPECT_EQ(timer()->lastReward, 2000) << c.stored;
        EXPECT_EQ(timer()->MoneyWin, c.total) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), c.total) << c.stored;
        // The time scale is global. A zero left from this case could end the next case's StepUntil
        // before its reward is paid.
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
