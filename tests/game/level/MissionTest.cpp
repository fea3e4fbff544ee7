// The mission controller and the park bar: opening step, park test, zone tags, completion
// timeline, refill, crash, the single reward and the vehicle sound switch.
#include <functional>
#include <utility>

#include "LevelTestSupport.h"

using namespace leveltest;
using namespace engine;

namespace {

class Mission : public LevelTest {
protected:
    /// A parked player inside a zone tagged `tag` at the spawn point.
    void LoadParkedIn(const std::string& tag, Rig rig = {}) {
        // The zone is placed at the spawn of the same rig, so a test that wants another spawn has
        // to set it before the call. The rig is passed by value, and the caller's copy does not
        // receive the zone.
        rig.objects.push_back(Zone("Zone", tag, rig.spawn));
        Load(rig);
    }
};

TEST_F(Mission, OpeningStepPlacesTheVehicleAndHidesTheResultPanels) {
    Rig rig;
    // A spawn away from the origin with three different coordinates, so a vehicle or odometer left
    // at a default position cannot pass.
    rig.spawn = Vector3(12, 1, 34);
    Load(rig);
    Step();
    EXPECT_EQ(Find("Player")->transform()->position(), Vector3(12, 1, 34));
    EXPECT_EQ(odometer()->lastPosition, Vector3(12, 1, 34)) << "the odometer starts after the spawn teleport";
    for (const char* panel : {"HUD/Complete", "HUD/ParkPanel", "HUD/Rate", "HUD/GameOver", "HUD/Crash"})
        EXPECT_FALSE(Shown(panel)) << panel;
    EXPECT_FALSE(Shown("Level1/Finish/FinishCam"));
    game::Level1Complete* m = mission();
    // The bar lies under a panel that is hidden by now, so it is reached through the transform of
    // the active HUD; a search by name sees active objects only.
    EXPECT_EQ(m->Park.get(),
              Find("HUD")->transform()->Find("ParkPanel/Bar")->gameObject()->GetComponent<game::ParkLoad>());
    EXPECT_EQ(m->PartyParticles.get(), Find("Level1/Finish/Party"));
    EXPECT_TRUE(m->firstTime);
    EXPECT_FALSE(m->levelComplete || m->moneyadd || m->Parkpnldisable || m->Parktriggerexit ||
                 m->ParkpnlDeactivate);
}

TEST_F(Mission, ParkPanelOpensAtTwoMetresPerSecondButNotAbove) {
    // The limit itself still counts as parked: 2.0 opens the panel and 2.01 does not.
    for (float speed : {2.0f, 2.01f}) {
        SCOPED_TRACE(speed);
        Rig rig;
        rig.kinematicPlayer = false;
        // The zone is 200 m long, and the car covers about 1 m in the half second simulated, so it
        // cannot leave the zone during the check.
        rig.objects.push_back(Zone("Zone", "Enemy1", Vector3(0, 1, 0), Vector3(10, 4, 200)));
        Load(rig);
        playerBody()->setVelocity(Vector3(0, 0, speed));
        Simulate(0.5f);
        // Confirms that nothing slowed the car. With any drag, the 2.01 case could slip under the
        // limit and open the panel.
        ASSERT_NEAR(playerBody()->velocity().magnitude(), speed, 1e-6f);
        const bool opens = speed <= 2.0f;
        EXPECT_EQ(Shown("HUD/ParkPanel"), opens);
        // levelComplete rises as soon as the car is parked with the panel open, before the bar has
        // drained and before any result is stored. It is not proof of a finished level.
        EXPECT_EQ(mission()->levelComplete, opens);
        EXPECT_TRUE(mission()->Parkpnldisable) << "inside the zone either way";
    }
}

TEST_F(Mission, TheZoneTagAloneNamesTheLevelCompleted) {
    struct Case {
        const char* tag;
        int completes;  // 0: no zone
    };
    // The number after "Enemy" picks the level, from 1 to 20. 21 is out of range, "enemy1" differs
    // in case and "Enemy" has no number, so these three are treated as no zone at all.
    for (const Case& c :
         {Case{"Enemy7", 7}, Case{"Enemy20", 20}, Case{"Enemy21", 0}, Case{"enemy1", 0}, Case{"Enemy", 0}}) {
        SCOPED_TRACE(c.tag);
        PlayerPrefs::DeleteAll();
        LoadParkedIn(c.tag);  // Level1 is the loaded level
        Simulate(2.0f);       // 1 s drain and the pass after it
        if (c.completes) {
            // The value stored under a level's key is the level number itself, so Enemy7 writes 7
            // under the key for level 7. Level 1 is the one loaded, and its key must stay
            // unwritten.
            EXPECT_EQ(PlayerPrefs::GetInt(game::SavedLevelKey(c.completes), 0), c.completes);
            EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel1", 0), 0);
            EXPECT_TRUE(Shown("Level1/Finish/Party"));
            EXPECT_TRUE(playerBody()->isKinematic());
        } else {
            EXPECT_FALSE(mission()->Parkpnldisable);
            EXPECT_FALSE(Shown("HUD/ParkPanel"));
            // A bar that is still full shows that the drain did not start.
            EXPECT_EQ(bar()->fillAmount(), 1.0f);
            for (int n = 1; n <= 20; ++n) EXPECT_EQ(PlayerPrefs::GetInt(game::SavedLevelKey(n), 0), 0) << n;
        }
    }
}

TEST_F(Mission, CompletionShowsThePanelAndPausesOnLevelFivesLongerTimeline) {
    struct Case {
        int level;
        float toPanel, toPause;  // s after the stored result
    };
    // Both levels pause 3 s after the panel appears. Level 5 only waits longer before it: 9 s
    // instead of 3 s, so its pause comes at 12 s instead of 6 s.
    for (const Case& c : {Case{1, 3.0f, 6.0f}, Case{5, 9.0f, 12.0f}}) {
        SCOPED_TRACE(c.level);
        // The case before this one ends paused at scale 0, and time has to run again for the next.
        Time::SetTimeScale(1.0f);
        LoadParkedIn("Enemy" + std::to_string(c.level));
        const std::string key = game::SavedLevelKey(c.level);
        // The stored result is the zero point of the timeline. The limit of 3 s leaves room for
        // the 1 s drain that comes first.
        ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt(key, 0) == c.level; }, 3.0f));
        const float stored = Time::time();
        EXPECT_EQ(bar()->fillAmount(), 0.0f);
        EXPECT_FALSE(Shown("HUD/ParkPanel")) << "the effects hide the park panel";
        EXPECT_TRUE(Shown("Level1/Finish/FinishCam"));

        ASSERT_TRUE(StepUntil([&] { return Shown("HUD/Complete"); }, 15.0f));
        EXPECT_NEAR(Time::time() - stored, c.toPanel, 0.05f);
        EXPECT_FALSE(mission()->firstTime);
        ASSERT_TRUE(StepUntil([&] { return Time::timeScale() == 0.0f; }, 15.0f));
        // Game time stands still at scale 0, so the reading is the moment of the pause even if it
        // is taken later.
        EXPECT_NEAR(Time::time() - stored, c.toPause, 0.05f);
        EXPECT_EQ(volumeOf("Player"), 0.0f);
        EXPECT_FALSE(Get<CarPhysics::CarController>("Player")->enabled());
    }
}

TEST_F(Mission, OneRewardHoweverManyPassesWait) {
    PlayerPrefs::SetInt("MoneyPrize", 500);
    Rig rig;
    rig.timeLeft = 100.0f;
    LoadParkedIn("Enemy1", rig);
    ASSERT_TRUE(StepUntil([&] { return Time::timeScale() == 0.0f; }, 10.0f));
    // The 500 already saved plus one reward of 2000. A second payment would give 4500.
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 2500);
    EXPECT_EQ(timer()->lastReward, 2000);
    EXPECT_EQ(hudText("Money")->text, "Reward $2000");
    // Hundreds of passes are still waiting; let them all run out, resuming after every pause.
    int pauses = 0;
    // Forty rounds of half a second give the waiting passes up to 20 s of game time. The scale has
    // to be set back in each round, because every pass that reaches its end pauses the game again
    // and would hold up the rest.
    for (int i = 0; i < 40; ++i) {
        Time::SetTimeScale(1.0f);
        Simulate(0.5f);
        if (Time::timeScale() == 0.0f) ++pauses;
    }
    EXPECT_GT(pauses, 5) << "later passes reach their end too";
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 2500);
    EXPECT_EQ(timer()->MoneyWin, 2500);
    // The flag stands for a reward still to be paid, so it must be down once the passes have run
    // out.
    EXPECT_FALSE(mission()->moneyadd);
}

TEST_F(Mission, LeavingATriggerRefillsTheBarAndHidesThePanelOnlyWhenFull) {
    Rig rig;
    // With a drain of 2 s the bar is half empty after 1 s, which leaves time to drive off before
    // the level completes.
    rig.loadingTime = 2.0f;
    LoadParkedIn("Enemy1", rig);
    Simulate(1.0f);
    ASSERT_TRUE(Shown("HUD/ParkPanel"));
    EXPECT_NEAR(bar()->fillAmount(), 0.5f, 0.05f);

    // Drive out of the zone (faster than 2 m/s, so no pass still under way reopens the panel).
    playerBody()->setIsKinematic(false);
    playerBody()->setVelocity(Vector3(0, 0, 10));
    ASSERT_TRUE(StepUntil([&] { return mission()->Parktriggerexit; }, 1.0f));
    EXPECT_FALSE(mission()->levelComplete);
    // The bar and timer are read at the moment of leaving, so the checks below measure only what
    // happens after it.
    const float drained = bar()->fillAmount();
    const float halted = timer()->timeLeft;
    Simulate(0.5f);
    EXPECT_TRUE(Shown("HUD/ParkPanel")) << "still refilling";
    // Refilling takes as long as draining: 0.5 s of a 2 s loading time gives back 0.25 of the bar.
    EXPECT_NEAR(bar()->fillAmount(), drained + 0.25f, 0.03f);
    EXPECT_NEAR(timer()->timeLeft, halted - 0.5f, 0.03f) << "the timer runs again";

    ASSERT_TRUE(StepUntil([&] { return !Shown("HUD/ParkPanel"); }, 2.0f));
    EXPECT_EQ(bar()->fillAmount(), 1.0f);
    EXPECT_FALSE(mission()->Parktriggerexit);
    EXPECT_TRUE(mission()->Parkpnldisable) << "leaving the zone does not clear it";
}

// Once the vehicle has been through the zone, stopping in any other trigger volume opens the park
// panel and halts the timer, and the bar drains there; only a stop back in the zone completes.
TEST_F(Mission, AStopInAnotherTriggerAfterTheZoneParksButCompletesOnlyInTheZone) {
    Rig rig;
    rig.kinematicPlayer = false;
    rig.loadingTime = 1.0f;
    rig.objects.push_back(Zone("Zone", "Enemy1", Vector3(0, 1, 0)));
    rig.objects.push_back(Zone("Lay-by", "Untagged", Vector3(0, 1, 30)));
    Load(rig);
    playerBody()->setVelocity(Vector3(0, 0, 10));  // through the zone too fast to park
    // In 0.3 s at 10 m/s the car moves about 3 m, which is enough to register the zone while its
    // speed stays far above the parking limit.
    Simulate(0.3f);
    ASSERT_TRUE(mission()->Parkpnldisable);
    ASSERT_FALSE(Shown("HUD/ParkPanel"));

    // The lay-by is centred on z = 30, so a car stopped just past 29 stands inside it and well
    // clear of the zone at the origin.
    ASSERT_TRUE(StepUntil([&] { return Find("Player")->transform()->position().z > 29.0f; }, 5.0f));
    playerBody()->setVelocity(Vector3::zero());
    Step(2);
    EXPECT_TRUE(Shown("HUD/ParkPanel"));
    EXPECT_TRUE(mission()->levelComplete);
    const float halted = timer()->timeLeft;
    Simulate(3.0f);  // three times the drain
    // An empty bar alone does not complete the level. The checks that follow show no saved result,
    // no finish camera and a car that is still free to move.
    EXPECT_EQ(bar()->fillAmount(), 0.0f);
    EXPECT_EQ(timer()->timeLeft, halted);
    EXPECT_FALSE(PlayerPrefs::HasKey(game::SavedLevelKey(1)));
    EXPECT_FALSE(Shown("Level1/Finish/FinishCam"));
    EXPECT_FALSE(playerBody()->isKinematic());

    // Back into the zone and stopped there: the bar refills on the way, drains again, completes.
    playerBody()->setVelocity(Vector3(0, 0, -10));
    // The zone is centred on the origin, so the first position below z = 0 is still inside it.
    ASSERT_TRUE(StepUntil([&] { return Find("Player")->transform()->position().z < 0.0f; }, 5.0f));
    playerBody()->setVelocity(Vector3::zero());
    ASSERT_TRUE(StepUntil([&] { return PlayerPrefs::GetInt(game::SavedLevelKey(1), 0) == 1; }, 3.0f));
    EXPECT_TRUE(Shown("Level1/Finish/FinishCam"));
}

TEST_F(Mission, CrashClosesTheParkPanelForGoodAndEndsInGameOver) {
    Rig rig;
    rig.kinematicPlayer = false;
    // A drain of 10 s keeps the bar from running out before the crash, or during the wait after
    // it. With a short one the level could complete first.
    rig.loadingTime = 10.0f;
    rig.objects.push_back(Zone("Zone", "Enemy1", Vector3(0, 1, 0), Vector3(10, 4, 30)));
    // At 1 m/s the car reaches the obstacle, 3 m ahead, within the limits below, and the 30 m zone
    // surrounds both.
    rig.objects.push_back(Block("Mine", "Exploding", Vector3(0, 1, 3)));
    Load(rig);
    playerBody()->setVelocity(Vector3(0, 0, 1.0f));
    Simulate(0.2f);
    ASSERT_TRUE(Shown("HUD/ParkPanel")) << "a slow car in the zone";
    ASSERT_TRUE(StepUntil([&] { return Shown("HUD/Crash"); }, 2.0f));
    EXPECT_TRUE(playerBody()->isKinematic());
    EXPECT_FALSE(Shown("HUD/ParkPanel"));
    // This flag outlasts the crash and keeps the panel closed, although the car still stands in
    // the zone below the speed limit.
    EXPECT_TRUE(mission()->ParkpnlDeactivate);

    Simulate(2.8f);  // parked in the zone, below 2 m/s: the panel stays closed
    EXPECT_FALSE(Shown("HUD/ParkPanel"));
    EXPECT_TRUE(Shown("HUD/Crash"));
    EXPECT_FALSE(Shown("HUD/GameOver"));
    // Game over is absent 2.8 s after the crash panel appeared and must come within the next half
    // second, so the crash panel stays up for about 3 s.
    ASSERT_TRUE(StepUntil([&] { return Shown("HUD/GameOver"); }, 0.5f));
    EXPECT_FALSE(Shown("HUD/Crash"));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(mission()->firstTime);
    EXPECT_EQ(volumeOf("Player"), 0.0f);
}

TEST_F(Mission, PoliceStartWakesThePoliceAnimation) {
    Rig rig;
    // The car stands still in this trigger from the start, which would be enough to park if it had
    // been through a level zone before.
    rig.objects.push_back(Zone("Siren", "PoliceStart", rig.spawn));
    Load(rig);
    Step(3);
    EXPECT_TRUE(Get<Animator>("Police")->enabled());
    EXPECT_FALSE(Shown("HUD/ParkPanel")) << "the vehicle has not been in the zone";
}

TEST_F(Mission, BothSoundSwitchesSetEveryVolumeButTheMenuMusic) {
    Load(Rig{});
    Step();
    GameObject* player = Find("Player");
    player->AddComponent<AudioSource>()->setEnabled(false);  // a disabled source on an active object
    using Switch = std::function<void(bool)>;
    // Two components carry a switch of the same name, and both must have the same effect. The
    // lambdas look the component up when they are called.
    const std::pair<const char*, Switch> owners[] = {
        {"Level1Complete", [&](bool on) { mission()->SoundManager(on); }},
        {"missionComplete", [&](bool on) { odometer()->SoundManager(on); }},
    };
    for (const auto& [owner, soundManager] : owners) {
        SCOPED_TRACE(owner);
        // 0.7 is neither of the two volumes the switch sets, so values left by the first owner
        // cannot make the second one pass.
        for (AudioSource* s : player->GetComponents<AudioSource>()) s->setVolume(0.7f);
        // Off comes first and on last, so each owner is seen to change both ways and leaves the
        // controller enabled.
        for (bool on : {false, true}) {
            soundManager(on);
            for (AudioSource* s : player->GetComponents<AudioSource>())
                EXPECT_EQ(s->volume(), on ? 1.0f : 0.0f);
            EXPECT_EQ(volumeOf("MainSound"), 0.3f);
            EXPECT_EQ(volumeOf("Radio"), 0.5f) << "inactive objects keep their volume";
            EXPECT_EQ(Get<CarPhysics::CarController>("Player")->enabled(), on);
        }
    }
}

}  // namespace
