// The start countdowns of the player and of the opponent: their timelines, what they freeze and
// release, and a pause in the middle.
#include "LevelTestSupport.h"
#include "game/level/EnemyStartCount.h"
#include "game/level/StartCount.h"

using namespace leveltest;
using namespace engine;

namespace {

// Both countdowns run in one scene, so a test can compare them on the same clock. The expected
// times follow from countMax: the player is held 2 s for each number plus 1.5 s of go sign, the
// opponent 2.5 s for each count. Both come to 7.5 s for a countMax of 3 and differ for other
// values.
class Countdown : public LevelTest {
protected:
    /// The four-wheel player with StartCount, and a parked opponent with its AI driver held by
    /// EnemyStartCount.
    void LoadCountdown(int countMax, int opponentCountMax) {
        Rig rig;
        rig.wheeledPlayer = true;
        rig.spawn = Vector3(0, kWheeledRestHeight, 0);
        rig.playerComponents.push_back(Comp("StartCount", {{"GuiTextCount", "HUD/Count"},
                                                           {"GoGuiText", "HUD/Go"},
                                                           {"Thief", "HUD/Thief"},
                                                           {"Controls", "HUD/Controls"},
                                                           {"countMax", countMax}}));
        json opponent =
            Obj("Opponent", json::array({Comp("Rigidbody", {{"isKinematic", true}}), Comp("AICars.AIDriver"),
                                         Comp("EnemyStartCount", {{"countMax", opponentCountMax}})}));
        // 20 m to the side keeps the opponent clear of the player, and its kinematic body does not
        // fall while it waits.
        opponent["position"] = json::array({20, 1, 0});
        rig.objects.push_back(opponent);
        Load(rig);
    }
    Text* count() { return hudText("Count"); }
    Text* go() { return hudText("Go"); }
    Text* thief() { return hudText("Thief"); }
    bool controllerOn() { return Get<Kelmar::VehicleController>("Player")->enabled(); }
    bool opponentOn() { return Get<AICars::AIDriver>("Opponent")->enabled(); }

    /// The frozen state of the countdown.
    void ExpectHeld(const Vector3& parked) {
        EXPECT_FALSE(controllerOn());
        EXPECT_FALSE(timer()->enabled());
        EXPECT_TRUE(playerBody()->isKinematic());
        EXPECT_FALSE(Shown("HUD/Controls"));
        // Exact equality works here because gravity and contacts do not move a kinematic body, so
        // a difference means that something drove the player.
        EXPECT_EQ(Find("Player")->transform()->position(), parked);
        EXPECT_EQ(timer()->timeLeft, 120.0f);
        EXPECT_EQ(hudText("Timer")->text, "2:00") << "the display holds the limit";
    }
    // The reverse of ExpectHeld's flags, with both signs gone as well. The opponent has its own
    // release time, so the caller checks it.
    void ExpectReleased() {
        EXPECT_TRUE(controllerOn());
        EXPECT_TRUE(timer()->enabled());
        EXPECT_FALSE(playerBody()->isKinematic());
        EXPECT_TRUE(Shown("HUD/Controls"));
        EXPECT_FALSE(go()->enabled());
        EXPECT_FALSE(thief()->enabled());
    }
};

TEST_F(Countdown, ThreeTwoOneGoThenRelease) {
    LoadCountdown(3, 3);
    Step();
    const Vector3 parked = Find("Player")->transform()->position();
    // Sampled 0.1 s inside each stage of the timeline.
    struct Stage {
        float at;
        const char* number;  // null: the number is hidden
        bool goSign;
    };
    // The number changes at 2, 4 and 6 s. The samples at 1.9 s and 2.1 s bracket the first change;
    // 7.4 s here and 7.6 s after the loop bracket the release.
    const Stage stages[] = {{0.1f, "3", false}, {1.9f, "3", false},    {2.1f, "2", false},
                            {4.1f, "1", false}, {6.1f, nullptr, true}, {7.4f, nullptr, true}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.at);
        // Runs to an absolute time, so that the rounding of one stage to whole steps is not
        // carried into the next.
        Simulate(s.at - Time::time());
        if (s.number) {
            EXPECT_TRUE(count()->enabled());
            EXPECT_EQ(count()->text, s.number);
        } else {
            EXPECT_FALSE(count()->enabled());
        }
        EXPECT_EQ(go()->enabled(), s.goSign);
        EXPECT_TRUE(thief()->enabled());
        ExpectHeld(parked);
        EXPECT_FALSE(opponentOn());
    }
    Simulate(7.6f - Time::time());
    ExpectReleased();
    EXPECT_TRUE(opponentOn()) << "both are released together at 7.5 s";
    Simulate(1.0f);
    EXPECT_LT(timer()->timeLeft, 120.0f);
    EXPECT_NE(hudText("Timer")->text, "2:00");
}

TEST_F(Countdown, CountMaxZeroShowsTheGoSignAtOnce) {
    LoadCountdown(0, 0);
    Step();
    EXPECT_FALSE(count()->enabled());
    EXPECT_EQ(count()->text, "") << "no number is written";
    EXPECT_TRUE(go()->enabled());
    EXPECT_TRUE(opponentOn()) << "the opponent goes at once";
    // Without numbers only the 1.5 s of the go sign remain, so 1.4 s and 1.6 s bracket the
    // player's release.
    Simulate(1.4f - Time::time());
    ExpectHeld(Find("Player")->transform()->position());
    Simulate(1.6f - Time::time());
    ExpectReleased();
}

TEST_F(Countdown, APauseHoldsBothCountdowns) {
    LoadCountdown(3, 4);
    Simulate(1.0f);
    Time::SetTimeScale(0.0f);
    // At time scale 0 these 20 s add nothing to game time. A countdown in real time would be long
    // past both releases, at 7.5 s and 10 s.
    Simulate(20.0f);
    EXPECT_EQ(count()->text, "3");
    EXPECT_FALSE(controllerOn());
    EXPECT_FALSE(opponentOn());
    Time::SetTimeScale(1.0f);
    // 1.0 s before the pause and 1.1 s after it make 2.1 s of game time, just past the change from
    // 3 to 2.
    Simulate(1.1f);
    EXPECT_EQ(count()->text, "2");
    // The opponent with countMax 4 starts 10 s of game time after the scene start.
    Simulate(9.9f - Time::time());
    EXPECT_FALSE(opponentOn());
    Simulate(10.1f - Time::time());
    EXPECT_TRUE(opponentOn());
    ExpectReleased();
}

}  // namespace
