// The "GamePlay" scene played headless from the build list, as a player would: the demo driver
// works only the on-screen axes, and the level's own components do the rest. The timeline of a
// level is checked against what the player sees: the countdown, the release, the park, the bar,
// the reward, the completion panel and the pause; then a crash, a time-up and the next-level
// button; last every level driven to its end.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/GameTypes.h"
#include "app/WorldAssembly.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "game/level/Level1Complete.h"
#include "game/level/RefillFuel.h"
#include "game/level/TimerReduce.h"
#include "game/vehicles/car/VehicleController.h"
#include "packages/ai_driver/AIDriver.h"
#include "tests/e2e/GamePlayFixture.h"

namespace {

using namespace engine;

using GamePlay = testsupport::GamePlayFixture;

TEST_F(GamePlay, LevelOneIsDrivenToTheZoneParkedAndRewardedOnce) {
    Play(1);
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(Find("Level" + std::to_string(n)) != nullptr, n == 1) << "Level" << n;
    }
    auto* controller = Car()->GetComponent<Kelmar::VehicleController>();
    auto* body = Car()->GetComponent<Rigidbody>();
    Transform* spawn = Find("Level1")->transform()->GetChild(0);

    // Countdown: 3, 2, 1 for 2 s each, the go sign for 1.5 s; the car and the timer are held.
    Step();
    EXPECT_LT(Vector3::Distance(Car()->transform()->position(), spawn->position()), 0.01f);
    EXPECT_EQ(HudText("Count")->text, "3");
    Simulate(2.0f);
    EXPECT_EQ(HudText("Count")->text, "2");
    Simulate(2.0f);
    EXPECT_EQ(HudText("Count")->text, "1");
    Simulate(2.0f);
    EXPECT_TRUE(HudText("Go")->enabled());
    EXPECT_FALSE(HudText("Count")->enabled());
    EXPECT_FALSE(Shown("Controls"));
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(Timer()->timeLeft, 120.0f);
    ASSERT_TRUE(StepUntil([&] { return controller->enabled(); }, 3.0f));
    EXPECT_NEAR(Time::time(), kRelease, 1.5f * frameDt);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(HudText("Go")->enabled());
    EXPECT_FALSE(HudText("Thief")->enabled());
    EXPECT_TRUE(Shown("Controls"));
    EXPECT_TRUE(Find("Opponent")->GetComponent<AICars::AIDriver>()->enabled());

    // The drive: the car moves under its own controls until the park panel opens in the zone.
    ASSERT_TRUE(StepUntil([&] { return Shown("ParkPanel"); }, 60.0f))
        << "no park at " << Str(Car()->transform()->position());
    const float leftAtPark = Timer()->timeLeft;
    EXPECT_LT(leftAtPark, 120.0f - 3.0f);
    EXPECT_LE(body->velocity().magnitude(), game::Level1Complete::kParkSpeed + 0.01f);
    EXPECT_TRUE(Mission()->levelComplete);
    EXPECT_FALSE(PlayerPrefs::HasKey("SavedLevel1"));

    // The bar drains over loadingTime (3 s); the effects run, the key is stored, and the reward is
    // paid from the time left when the panel opened, then the completion panel and the pause.
    ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt("SavedLevel1") == 1; }, 4.0f));
    EXPECT_FALSE(Shown("Complete"));
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 7.0f));
    // Brackets by the fifth of the 120 s limit left; at a shared bound the lower one pays.
    struct Bracket {
        float upTo;  // s left
        int reward;
    };
    constexpr Bracket kBrackets[] = {{24, 1200}, {48, 1400}, {72, 1600}, {96, 1800}, {120, 2000}};
    int reward = 0;
    for (const Bracket& b : kBrackets) {
        if (leftAtPark <= b.upTo) {
            reward = b.reward;
            break;
        }
    }
    ASSERT_GT(reward, 0) << leftAtPark << " s left";
    EXPECT_FLOAT_EQ(Timer()->timeLeft, leftAtPark);
    EXPECT_EQ(Timer()->lastReward, reward);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney + reward);
    EXPECT_EQ(HudText("Money")->text, "Reward $" + std::to_string(reward));
    EXPECT_TRUE(Shown("Complete"));
    EXPECT_TRUE(
        Find("Level1")->transform()->Find("Finish/PartyParticles")->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Shown("ParkPanel"));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_GT(PlayerPrefs::GetFloat("DistanceCovered"), 0.03f);

    // Paused: nothing moves on, and the reward stays paid once.
    const long steps = PhysicsSystem::current()->stepCount();
    Simulate(5.0f);
    EXPECT_EQ(PhysicsSystem::current()->stepCount(), steps);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney + reward);
    EXPECT_TRUE(Paused());
}

TEST_F(GamePlay, ACrashIntoTheObstacleEndsInGameOver) {
    Play(1);
    Simulate(kRelease + 1.0f);
    // Put the level's obstacle on the road ahead of the moving car.
    Transform* obstacle = Find("Level1")->transform()->Find("Exploding");
    ASSERT_NE(obstacle, nullptr);
    ASSERT_EQ(obstacle->gameObject()->tag, "Exploding");
    Transform* car = Car()->transform();
    Vector3 ahead = car->position() + car->forward() * 10.0f;
    ahead.y = 1.0f;
    obstacle->setPosition(ahead);

    ASSERT_TRUE(StepUntil([&] { return Shown("Crash"); }, 5.0f));
    EXPECT_TRUE(Car()->GetComponent<Rigidbody>()->isKinematic());
    const float crashAt = Time::time();
    ASSERT_TRUE(StepUntil([&] { return Shown("GameOver"); }, 4.0f));
    EXPECT_NEAR(Time::time() - crashAt, 3.0f, 2.0f * frameDt);
    EXPECT_FALSE(Shown("Crash"));
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(PlayerPrefs::HasKey("SavedLevel1"));
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney);
    // The restart button of the game-over panel replays the level, running again.
    ASSERT_TRUE(UI::Click("HUD/GameOver/Restart"));
    Step(2);
    EXPECT_FALSE(Paused());
    EXPECT_NE(Find("Level1"), nullptr);
    EXPECT_FALSE(Shown("GameOver"));
}

TEST_F(GamePlay, StandingStillUntilTheTimeRunsOutShowsTheTimeUpMenu) {
    Play(1, /*autoplay=*/false);
    // A tank that outlasts the wait (level 1 starts with 60 s of fuel): this is about the clock.
    Find("Level1")->GetComponent<game::RefillFuel>()->timeLeft = 1000.0f;
    Simulate(kRelease + 119.0f);
    EXPECT_FALSE(Shown("TimeUp"));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(HudText("Timer")->text, "0:01");
    ASSERT_TRUE(StepUntil([&] { return Shown("TimeUp"); }, 1.5f));
    EXPECT_NEAR(Time::time(), kRelease + 120.0f, 2.0f * frameDt);
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(PlayerPrefs::HasKey("SavedLevel1"));
}

// The completion panel's next button, clicked once the demo driver has completed the level.
TEST_F(GamePlay, NextLevelStoresTheFollowingLevelAndWrapsAfterTwenty) {
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{1, 2}, Case{7, 8}, Case{20, 1}}) {
        SCOPED_TRACE("from Level" + std::to_string(c.from));
        Play(c.from);
        ASSERT_NE(Find("Level" + std::to_string(c.from)), nullptr);
        Step();  // the opening step hides the panel the scene file shows
        ASSERT_TRUE(StepUntil([&] { return Shown("Complete"); }, kRelease + Timer()->timeLeft + 20.0f));
        ASSERT_TRUE(UI::Click("HUD/Complete/Next"));
        Step(2);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelNo"), c.to);
        EXPECT_NE(Find("Level" + std::to_string(c.to)), nullptr);
        EXPECT_EQ(Find("Level" + std::to_string(c.from)), nullptr);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Level").size(), 1u);
        EXPECT_FALSE(Shown("Loading"));
    }
}

TEST_F(GamePlay, AFreshInstallWithNoStoredLevelPlaysLevelOne) {
    Play(0);
    Step();
    EXPECT_NE(Find("Level1"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Level").size(), 1u);
    EXPECT_TRUE(HasLog("", LogType::Warning));
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, kRelease + 120.0f));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel1"), 1);
}

TEST_F(GamePlay, EveryLevelIsCompletedByTheDemoDriver) {
    // One scene load per level through the completion panel's next button, as a player goes on.
    Play(1);
    int money = kStartMoney;
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("Level" + std::to_string(n));
        ASSERT_NE(Find("Level" + std::to_string(n)), nullptr);
        const float limit = Timer()->timeLeft;
        const std::string key = "SavedLevel" + std::to_string(n);
        ASSERT_TRUE(StepUntil([&] { return Paused(); }, kRelease + limit + 20.0f));
        ASSERT_EQ(PlayerPrefs::GetInt(key), n)
            << "car at " << Str(Car()->transform()->position()) << ", " << Timer()->timeLeft << " s left";
        ASSERT_TRUE(Shown("Complete"));
        money += Timer()->lastReward;
        EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), money);
        if (n < 20) {
            ASSERT_TRUE(UI::Click("HUD/Complete/Next"));
            Step(2);
        }
    }
}

}  // namespace
