// Recovery in "GamePlay" as a player meets it: driving off the outer ring into each of the three
// waters brings the car back on one of that water's points after the splash and the hold; the
// checkpoints along a level's route move the continue point as the demo driver passes them; and a
// level failed on time goes on after the rewarded video's continue (called on the object tagged
// "Respawn", as the video does), and is then completed and rewarded once.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/level/Respawn.h"
#include "game/level/RespawnScript.h"
#include "game/level/TimerReduce.h"
#include "tests/e2e/GamePlayFixture.h"

namespace {

using namespace engine;

// Each test starts a level with Play, advances the game frame by frame with Simulate, Step or
// StepUntil, and reads the outcome from the car, the HUD, the timer and PlayerPrefs. The small
// accessors look their component up on every call, so they can only be used once a level is
// loaded. Two tests let the demo driver do the driving; the water test switches it off, places the
// car itself and holds the up arrow.
class GamePlayRecovery : public testsupport::GamePlayFixture {
protected:
    game::Respawn* Water() { return Car()->GetComponent<game::Respawn>(); }
    Rigidbody* Body() { return Car()->GetComponent<Rigidbody>(); }
    /// The continue as the rewarded video makes it, on the object tagged "Respawn".
    void Continue() {
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        GameObject* carrier = GameObject::FindWithTag("Respawn");
        ASSERT_NE(carrier, nullptr);
        auto* script = carrier->GetComponent<game::RespawnScript>();
        ASSERT_NE(script, nullptr);
        script->Resetbutton();
    }
    // Unlike Continue(), this checks neither lookup, so the level must already hold the tagged
    // object with its script.
    Transform* ContinuePoint() {
        return GameObject::FindWithTag("Respawn")->GetComponent<game::RespawnScript>()->SpawnPoint.get();
    }
    float EngineVolume() { return Car()->GetComponent<AudioSource>()->volume(); }
    // Height is left out because the car's resting height need not match that of the point it is
    // put on.
    float HorizontalDistance(const Vector3& a, const Vector3& b) {
        return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    }
};

TEST_F(GamePlayRecovery, DrivingIntoEachWaterBringsTheCarBackOnOneOfItsPoints) {
    struct Case {
        const char* water;  // the water object, tagged by its kind
        const char* tag;
        Vector3 from;  // on the outer ring road, facing the water
        float yaw;
    };
    // Yaw 0 faces +z, 90 faces +x and -90 faces -x, so from 112 out on its axis each car heads
    // away from the centre.
    for (const Case& c : {Case{"CityWater", "Water", {0, 0.1f, 112}, 0.0f},
                          Case{"AirportWater", "airportWater", {112, 0.1f, 0}, 90.0f},
                          Case{"OffroadWater", "OffroadWater", {-112, 0.1f, 0}, -90.0f}}) {
        SCOPED_TRACE(c.water);
        Play(1, /*autoplay=*/false);
        ASSERT_EQ(Find(c.water)->tag, c.tag);
        Simulate(kRelease + 0.5f);
        // Fetched after Play, which sets the level up again for every case; a pointer from the
        // previous pass must not be reused.
        game::Respawn* water = Water();
        std::vector<Vector3> points;
        // The city water may pick any of its five points, so the car is later compared with the
        // nearest; the other two waters have one point each.
        if (std::string(c.tag) == "Water") {
            for (const auto& p : water->spawnPoints) points.push_back(p->transform()->position());
            ASSERT_EQ(points.size(), 5u);
        } else {
            points.push_back(
                (std::string(c.tag) == "airportWater" ? water->portSpawnPoint : water->offRoadSpawnPoint)
                    ->transform()
                    ->position());
        }

        Car()->transform()->setPosition(c.from);
        Car()->transform()->setRotation(Quaternion::Euler(0, c.yaw, 0));
        script.Press(KeyCode::UpArrow);
        // The ready flag turning false marks the entry into the water, and the times below count
        // from that frame.
        ASSERT_TRUE(StepUntil([&] { return !water->ready; }, 10.0f))
            << "car at " << Str(Car()->transform()->position());
        const float entered = Time::time();
        // With the key still held the car could drive off after its return and fail the standstill
        // check below.
        script.Release(KeyCode::UpArrow);
        EXPECT_TRUE(Shown("InWater"));

        // Splash and hold: the body turns kinematic 1 s after the entry and is released at 3 s.
        // StepUntil looks once per frame, hence the tolerance of one and a half frames.
        ASSERT_TRUE(StepUntil([&] { return Body()->isKinematic(); }, 1.5f));
        EXPECT_NEAR(Time::time() - entered, 1.0f, 1.5f * frameDt);
        const Quaternion inWater = Car()->transform()->rotation();
        ASSERT_TRUE(StepUntil([&] { return water->ready; }, 2.5f));
        EXPECT_NEAR(Time::time() - entered, 3.0f, 1.5f * frameDt);
        EXPECT_FALSE(Shown("InWater"));
        EXPECT_FALSE(Body()->isKinematic());
        float nearest = 1e9f;
        for (const Vector3& p : points)
            nearest = std::min(nearest, HorizontalDistance(Car()->transform()->position(), p));
        EXPECT_LT(nearest, 0.01f) << "car at " << Str(Car()->transform()->position());
        EXPECT_LT(Quaternion::Angle(Car()->transform()->rotation(), inWater), 0.05f) << "the rotation it had";

        // Back on the road: it settles on its wheels where it was put and drives away.
        Simulate(1.0f);
        nearest = 1e9f;
        for (const Vector3& p : points)
            nearest = std::min(nearest, HorizontalDistance(Car()->transform()->position(), p));
        EXPECT_LT(nearest, 0.3f);
        EXPECT_LT(Body()->velocity().magnitude(), 0.5f);
        // The distance above ignores height, so a car left hanging in the air would show only
        // here.
        EXPECT_LT(Car()->transform()->position().y, 1.0f);
    }
}

TEST_F(GamePlayRecovery, TheCheckpointsAlongTheRouteMoveTheContinuePointAsTheCarPasses) {
    Play(3);
    Transform* checkpoints = Find("Level3/Checkpoints")->transform();
    struct Pose {
        std::string name;
        Vector3 position;
        Quaternion rotation;
    };
    // Names and poses are copied before the drive, since a checkpoint can no longer be found once
    // it is passed.
    std::vector<Pose> ahead;
    for (int i = 0; i < checkpoints->childCount(); ++i) {
        Transform* cp = checkpoints->GetChild(i);
        ahead.push_back({cp->gameObject()->name(), cp->position(), cp->rotation()});
    }
    ASSERT_GE(ahead.size(), 3u);
    // Relies on the children standing in route order: the continue point is compared as soon as
    // each one disappears, before the car reaches the next.
    for (const Pose& cp : ahead) {
        SCOPED_TRACE(cp.name);
        ASSERT_TRUE(
            StepUntil([&] { return Find("Level3/Checkpoints/" + cp.name) == nullptr; }, kRelease + 30.0f))
            << "car at " << Str(Car()->transform()->position());
        EXPECT_EQ(ContinuePoint()->position(), cp.position);
        EXPECT_LT(Quaternion::Angle(ContinuePoint()->rotation(), cp.rotation), 0.01f);
    }
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 40.0f));
    // A time-up pauses the game too; the stored level number tells completion apart from it.
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel3"), 3);
}

TEST_F(GamePlayRecovery, ALevelFailedOnTimeGoesOnAfterTheContinueAndIsRewardedOnce) {
    Play(3);
    Simulate(kRelease + 6.0f);
    ASSERT_EQ(Find("Level3/Checkpoints/CP0"), nullptr) << "the start checkpoint is passed";
    Timer()->timeLeft = 0.3f;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 1.0f));
    ASSERT_TRUE(Shown("TimeUp"));
    // The last frame takes the timer to zero or just below, and the continue adds 60 s to that
    // remainder: -0.01 becomes 59.99, not 60.
    const float left = Timer()->timeLeft;
    ASSERT_LE(left, 0.0f);
    const Vector3 continueAt = ContinuePoint()->position();
    const Quaternion continueTurn = ContinuePoint()->rotation();
    EXPECT_EQ(EngineVolume(), 0.0f) << "time-up mutes the car";

    Continue();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(Shown("TimeUp"));
    EXPECT_NEAR(Timer()->timeLeft, left + 60.0f, 1e-4f);
    // No frame has run since Continue(), so position, timer and volume are compared before the car
    // can move on.
    EXPECT_EQ(Car()->transform()->position(), continueAt);
    EXPECT_LT(Quaternion::Angle(Car()->transform()->rotation(), continueTurn), 0.01f);
    EXPECT_EQ(EngineVolume(), 1.0f);
    Step();
    EXPECT_LT(Timer()->timeLeft, left + 60.0f) << "the timer runs again";

    ASSERT_TRUE(StepUntil([&] { return Shown("ParkPanel"); }, 50.0f))
        << "car at " << Str(Car()->transform()->position());
    // The reward depends on the time left when the park panel opens, so it is read here and not
    // after the pause.
    const float leftAtPark = Timer()->timeLeft;
    ASSERT_TRUE(StepUntil([&] { return Paused(); }, 10.0f));
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel3"), 3);
    EXPECT_TRUE(Shown("Complete"));
    const int reward = game::TimerReduce::CompletionReward(leftAtPark, Timer()->StartTime);
    ASSERT_GT(reward, 0);
    EXPECT_EQ(Timer()->lastReward, reward);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney + reward);
    // Completion left the game paused. Setting the time scale by hand lets game time run for 8 s
    // more, in which a second payment would show.
    Time::SetTimeScale(1.0f);
    Simulate(8.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize"), kStartMoney + reward) << "rewarded once";
}

}  // namespace
