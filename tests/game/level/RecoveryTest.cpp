// Recovery in a level: driving into each kind of water and coming back at its respawn point on
// the splash and hold timeline, a second entry during a respawn, the seeded choice among the city
// water's five points, checkpoints moving the continue point, and the continue operation as the
// rewarded video calls it (the object tagged "Respawn"): the time it adds, the mission it
// re-arms and the links a scene may leave out.
#include <algorithm>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/level/Respawn.h"
#include "game/level/RespawnScript.h"
#include "packages/car_physics/FollowCamera.h"

using namespace leveltest;
using namespace engine;

namespace {

// Water volumes lie ahead of the spawn point (0, 1, 0) along +z; the points to come back to are
// far from all of them.
const Vector3 kCityWaterAt(0, 1, 20);
// The waters are 40 m apart and 4 m deep along z, so a drive that starts 5 m short of one does not
// touch another.
const Vector3 kAirportWaterAt(0, 1, 60);
const Vector3 kOffroadWaterAt(0, 1, 100);
// The order matters: entry i becomes the object "City" plus i and the link spawnPoints[i], so
// randomNum can index this array directly. The points are 25 m apart, far more than the distance
// tolerance.
const Vector3 kCityPoints[5] = {{-50, 1, -50}, {-25, 1, -50}, {0, 1, -50}, {25, 1, -50}, {50, 1, -50}};
const Vector3 kPortPoint(80, 1, -80);
const Vector3 kOffroadPoint(-80, 1, -80);
const Vector3 kContinueStart(0, 1, -20);

json Point(const std::string& name, const Vector3& at) {
    json p = Obj(name);
    p["position"] = Vec(at);
    return p;
}

// What a recovery scene contains. The defaults give a scene with every link in place; a test
// switches single links off to see how the components cope without them.
struct RecoveryRig {
    bool camera = true;            ///< the follow camera on an object tagged "Cam"
    bool messageAndSplash = true;  ///< TextField, splash and splashSound
    int cityPoints = 5;            ///< how many of the five "Water" points the scene links
    bool portPoint = true;
    bool continuePoint = true;  ///< RespawnScript.SpawnPoint and FellPanel
    std::string fellPanel = "HUD/TimeUp";
    float timeLeft = 120.0f;
    json objects = json::array();  ///< more root objects
};

class Recovery : public LevelTest {
protected:
    // Builds the level with three waters, the points to come back to, the vehicle's respawn
    // component and the object that carries the continue. It then loads the scene and runs one
    // step, so on return the components have taken their links and the message and splash are
    // hidden.
    void LoadRecovery(const RecoveryRig& r = {}) {
        Rig rig;
        rig.kinematicPlayer = false;
        rig.timeLeft = r.timeLeft;
        rig.objects = r.objects;
        rig.objects.push_back(Zone("CityWater", "Water", kCityWaterAt, Vector3(20, 4, 4)));
        rig.objects.push_back(Zone("AirportWater", "airportWater", kAirportWaterAt, Vector3(20, 4, 4)));
        rig.objects.push_back(Zone("OffroadWater", "OffroadWater", kOffroadWaterAt, Vector3(20, 4, 4)));
        json points = json::array();
        // All five points exist whatever the rig says. cityPoints only limits how many are linked,
        // so a missing link is an empty entry in the component and not a missing object.
        for (int i = 0; i < 5; ++i) points.push_back(Point("City" + std::to_string(i), kCityPoints[i]));
        points.push_back(Point("Port", kPortPoint));
        points.push_back(Point("Offroad", kOffroadPoint));
        rig.objects.push_back(Obj("Points", json::array(), points));
        rig.objects.push_back(TextObj("InWater", "In the water"));
        json splash = Obj("Splash");
        json sound = Obj("SplashSound", json::array({Comp("AudioSource", {{"playOnAwake", false}})}));
        rig.objects.push_back(splash);
        rig.objects.push_back(sound);
        if (r.camera) {
            json cam = Obj("Cam", json::array({Comp("CarPhysics.FollowCamera", {{"target", "Player"}})}));
            cam["tag"] = "Cam";
            rig.objects.push_back(cam);
        }

        json city = json::array();
        // With cityPoints at 3 the list ends after City2, which leaves entries 3 and 4 without a
        // target.
        for (int i = 0; i < r.cityPoints; ++i) city.push_back("Points/City" + std::to_string(i));
        json respawn = {{"spawnPoints", city}, {"offRoadSpawnPoint", "Points/Offroad"}};
        // A link that is switched off is left out of the data altogether, so the component keeps
        // its unset field.
        if (r.portPoint) respawn["portSpawnPoint"] = "Points/Port";
        if (r.messageAndSplash) {
            respawn["TextField"] = "InWater";
            respawn["splash"] = "Splash";
            respawn["splashSound"] = "SplashSound";
        }
        rig.playerComponents.push_back(Comp("Respawn", respawn));

        // The continue point is a child of the tagged carrier, hence the path
        // "Respawn/ContinuePoint" used by the continue script and the checkpoints.
        json carrier = Obj("Respawn", json::array(), json::array({Point("ContinuePoint", kContinueStart)}));
        carrier["tag"] = "Respawn";
        json script = json::object();
        if (r.continuePoint) script = {{"SpawnPoint", "Respawn/ContinuePoint"}, {"FellPanel", r.fellPanel}};
        carrier["components"] = json::array({Comp("RespawnScript", script)});
        rig.objects.push_back(carrier);
        Load(rig);
        // These references must be taken between the load and the first step. The step hides the
        // objects, and from then on a search by name would not find them.
        message_ = Find("InWater");
        splash_ = Find("Splash");
        splashSound_ = Find("SplashSound");
        Step();  // before the first frame: the links are taken, the message and splash hidden
    }

    GameObject* player() { return Find("Player"); }
    game::Respawn* respawn() { return Get<game::Respawn>("Player"); }
    CarPhysics::FollowCamera* followCamera() { return Get<CarPhysics::FollowCamera>("Cam"); }
    /// The root objects the water respawn shows and hides (Find sees active objects only).
    bool MessageShown() { return message_ && message_->activeInHierarchy(); }
    bool SplashShown() { return splash_ && splash_->activeInHierarchy(); }
    bool SplashSoundShown() { return splashSound_ && splashSound_->activeInHierarchy(); }

    /// Drives the player at 10 m/s from just short of `water` into it; the game time of the entry.
    float DriveInto(const Vector3& water) {
        // The water reaches 2 m towards the car from its centre, so 5 m away is outside it, and at
        // 10 m/s the entry comes well within the 2 s limit.
        player()->transform()->setPosition(water - Vector3(0, 0, 5));
        playerBody()->setVelocity(Vector3(0, 0, 10));
        // ready goes down when a respawn starts, which makes it the signal for the entry. The
        // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(StepUntil([&] { return !respawn()->ready; }, 2.0f)) << "no water entry";
        return Time::time();
    }
    /// The continue, as the rewarded video makes it: on the object tagged "Respawn".
    void Continue() {
        GameObject* carrier = GameObject::FindWithTag("Respawn");
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_NE(carrier, nullptr);
        game::RespawnScript* script = carrier->GetComponent<game::RespawnScript>();
        ASSERT_NE(script, nullptr);
        script->Resetbutton();
    }

    // Fetched again by each LoadRecovery, since every load brings a new scene.
    Ref<GameObject> message_, splash_, splashSound_;
};

}  // namespace

TEST_F(Recovery, BeforeTheFirstFrameTheMessageAndSplashAreHiddenAndTheLinksTaken) {
    LoadRecovery();
    EXPECT_TRUE(respawn()->ready);
    EXPECT_FALSE(MessageShown());
    EXPECT_FALSE(SplashShown());
    EXPECT_FALSE(SplashSoundShown());
    EXPECT_EQ(respawn()->camera.get(), followCamera());
    EXPECT_EQ(respawn()->body.get(), playerBody());
    auto* script = Get<game::RespawnScript>("Respawn");
    EXPECT_EQ(script->Player.get(), player());
    EXPECT_EQ(script->mission.get(), mission());
    EXPECT_EQ(script->ExtraTime.get(), timer());
    EXPECT_EQ(script->playerBody.get(), playerBody());
    // A scene with every link in place logs no error, which gives meaning to the single error
    // expected when links are missing.
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

// Splash for 1 s with the camera held, then the car frozen for 2 s, then back on its point with
// the rotation it had in the water, released at rest.
TEST_F(Recovery, EachWaterGivesTheCarBackAtItsOwnPointAfterTheSplashAndTheHold) {
    struct Case {
        const char* tag;
        Vector3 water;
        const Vector3* point;  // null: one of the city's five, by randomNum
    };
    for (const Case& c :
         {Case{"Water", kCityWaterAt, nullptr}, Case{"airportWater", kAirportWaterAt, &kPortPoint},
          Case{"OffroadWater", kOffroadWaterAt, &kOffroadPoint}}) {
        SCOPED_TRACE(c.tag);
        LoadRecovery();
        // Turned by 30 degrees, because the points themselves are not turned: a respawn that took
        // over the point's rotation would be noticed.
        player()->transform()->setRotation(Quaternion::Euler(0, 30, 0));
        const float entered = DriveInto(c.water);
        const Quaternion inWater = player()->transform()->rotation();
        EXPECT_TRUE(MessageShown());
        EXPECT_TRUE(SplashShown());
        EXPECT_TRUE(SplashSoundShown());
        EXPECT_FALSE(followCamera()->enabled());
        EXPECT_FALSE(playerBody()->isKinematic()) << "the car goes on into the water during the splash";

        // The body turning kinematic marks the end of the splash and the start of the hold.
        ASSERT_TRUE(StepUntil([&] { return playerBody()->isKinematic(); }, 2.0f));
        // The entry and the freeze are each noticed only at the end of a step, so the times may be
        // off by about a frame.
        EXPECT_NEAR(Time::time() - entered, game::Respawn::kSplashSeconds, 1.5f * frameDt);
        EXPECT_FALSE(SplashShown());
        EXPECT_FALSE(SplashSoundShown());
        EXPECT_TRUE(MessageShown());
        EXPECT_EQ(playerBody()->velocity(), Vector3::zero());
        const Vector3 frozenAt = player()->transform()->position();

        ASSERT_TRUE(StepUntil([&] { return respawn()->ready; }, 3.0f));
        EXPECT_NEAR(Time::time() - entered, game::Respawn::kSplashSeconds + game::Respawn::kFrozenSeconds,
                    1.5f * frameDt);
        // Shows that the car was moved at all, apart from the check that it reached the right
        // place.
        EXPECT_NE(player()->transform()->position(), frozenAt);
        // For the city water the component keeps the index it drew, which tells the test where to
        // expect the car.
        const Vector3 expected = c.point ? *c.point : kCityPoints[respawn()->randomNum];
        EXPECT_LT(Vector3::Distance(player()->transform()->position(), expected), 1e-3f);
        EXPECT_LT(Quaternion::Angle(player()->transform()->rotation(), inWater), 0.01f);
        EXPECT_FALSE(playerBody()->isKinematic());
        EXPECT_FALSE(MessageShown());
        EXPECT_TRUE(followCamera()->enabled());
        // A speed kept from the water, 10 m/s at the entry, would carry the car off the point
        // during these steps.
        Step(2);
        EXPECT_EQ(playerBody()->velocity(), Vector3::zero()) << "released at rest";
        EXPECT_LT(Vector3::Distance(player()->transform()->position(), expected), 1e-3f);
    }
}

TEST_F(Recovery, APauseHoldsTheRespawn) {
    LoadRecovery();
    const float entered = DriveInto(kAirportWaterAt);
    // Half a second is the middle of the 1 s splash, so the car is not frozen yet.
    Simulate(0.5f);
    Time::SetTimeScale(0.0f);
    // Ten seconds would be enough for the whole respawn if it ran on real time. The car must still
    // be in the splash phase afterwards.
    Simulate(10.0f);
    EXPECT_FALSE(playerBody()->isKinematic());
    EXPECT_FALSE(respawn()->ready);
    Time::SetTimeScale(1.0f);
    ASSERT_TRUE(StepUntil([&] { return respawn()->ready; }, 3.0f));
    // 1 s of splash plus 2 s of hold, with the paused seconds left out.
    EXPECT_NEAR(Time::time() - entered, 3.0f, 1.5f * frameDt) << "game time only";
    EXPECT_LT(Vector3::Distance(player()->transform()->position(), kPortPoint), 1e-3f);
}

TEST_F(Recovery, ASecondWaterEntryDuringARespawnShowsTheMessageAgainAndStartsNothing) {
    LoadRecovery();
    const float entered = DriveInto(kCityWaterAt);
    // 1.5 s after the entry lies inside the hold, which runs from 1 s to 3 s.
    Simulate(1.5f);  // frozen in the city's water
    ASSERT_TRUE(playerBody()->isKinematic());
    // Hidden by hand, so that only the second entry can bring it back while the first respawn is
    // running.
    message_->SetActive(false);
    player()->transform()->setPosition(kAirportWaterAt);
    ASSERT_TRUE(StepUntil([&] { return MessageShown(); }, 0.5f)) << "the second entry shows the message";
    EXPECT_FALSE(SplashShown()) << "no second splash";

    ASSERT_TRUE(StepUntil([&] { return respawn()->ready; }, 2.0f));
    EXPECT_NEAR(Time::time() - entered, 3.0f, 1.5f * frameDt) << "the first routine's timeline";
    const Vector3 point = kCityPoints[respawn()->randomNum];
    // The car now sits in the airport's water, yet it must go to a city point: the destination
    // belongs to the entry that started the respawn.
    EXPECT_LT(Vector3::Distance(player()->transform()->position(), point), 1e-3f)
        << "the first water's point";
    EXPECT_FALSE(MessageShown()) << "the running routine hides it at its end";
    // Longer than a full respawn of 3 s, so a second one that had merely been delayed would show
    // in this time.
    Simulate(4.0f);
    EXPECT_LT(Vector3::Distance(player()->transform()->position(), point), 1e-3f) << "no second respawn";
    EXPECT_FALSE(playerBody()->isKinematic());
    EXPECT_TRUE(respawn()->ready);
}

TEST_F(Recovery, TheCityWaterPointFollowsTheSeededStream) {
    std::vector<int> drawn;
    for (int seed : {1, 7, 42}) {
        SCOPED_TRACE(seed);
        LoadRecovery();
        // Seeded after the load, so that nothing drawn while the scene starts can shift the
        // sequence.
        Random::InitState(seed);
        // A second generator with the same seed predicts the draws. The two stay in step only
        // while each entry into the city water takes exactly one number from the shared stream.
        Random::Generator expected(seed);
        for (int round = 0; round < 4; ++round) {
            DriveInto(kCityWaterAt);
            ASSERT_TRUE(StepUntil([&] { return respawn()->ready; }, 4.0f));
            // The upper bound is exclusive, so the index runs from 0 to 4.
            const int index = expected.Range(0, game::Respawn::kWaterPointCount);
            EXPECT_EQ(respawn()->randomNum, index) << "round " << round;
            EXPECT_LT(Vector3::Distance(player()->transform()->position(), kCityPoints[index]), 1e-3f);
            drawn.push_back(index);
        }
    }
    // std::unique removes only neighbouring duplicates, so the list has to be sorted first. What
    // is left before the returned iterator is the number of different points among the 12 draws,
    // and at least 3 are expected.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_GE(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 3) << "the point is drawn, not fixed";
}

// Without the camera's object, the message, the splash, two of the city's points and the
// airport's point: one error before the first frame, and every respawn still ends with the car
// released (where it stood when the destination is missing).
TEST_F(Recovery, MissingLinksAreOneErrorAndTheWaterStillReleasesTheCar) {
    RecoveryRig r;
    r.camera = false;
    r.messageAndSplash = false;
    r.cityPoints = 3;
    r.portPoint = false;
    LoadRecovery(r);
    // Everything missing is gathered into one message, which the loop below searches for each
    // name.
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    for (const char* what :
         {"\"Cam\"", "TextField", "splash", "spawnPoints[3]", "spawnPoints[4]", "portSpawnPoint"})
        EXPECT_TRUE(HasLog(what, LogType::Error)) << what;
    // The offroad point is linked, so the message must not name it.
    EXPECT_FALSE(HasLog("offRoadSpawnPoint", LogType::Error));

    DriveInto(kAirportWaterAt);
    ASSERT_TRUE(StepUntil([&] { return playerBody()->isKinematic(); }, 2.0f));
    const Vector3 frozenAt = player()->transform()->position();
    ASSERT_TRUE(StepUntil([&] { return respawn()->ready; }, 3.0f));
    EXPECT_FALSE(playerBody()->isKinematic());
    // Without a destination the car is released exactly where it was frozen. Exact equality is
    // right here, because nothing may have moved it.
    EXPECT_EQ(player()->transform()->position(), frozenAt);

    Random::InitState(3);
    Random::Generator expected(3);
    for (int round = 0; round < 6; ++round) {
        DriveInto(kCityWaterAt);
        ASSERT_TRUE(StepUntil([&] { return playerBody()->isKinematic(); }, 2.0f));
        // Read once the car is frozen, as it still rolls through the water during the splash.
        const Vector3 stood = player()->transform()->position();
        ASSERT_TRUE(StepUntil([&] { return respawn()->ready; }, 3.0f)) << "round " << round;
        const int index = expected.Range(0, 5);
        // Indexes 0 to 2 have a point, while 3 and 4 leave the car standing in the water. The next
        // round puts it back in front of the water either way.
        EXPECT_EQ(player()->transform()->position(), index < 3 ? kCityPoints[index] : stood) << index;
    }
    // Missing links are reported once at the start; the seven respawns since then have added
    // nothing.
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(Recovery, CheckpointsMoveTheContinuePointOnceEachAndOnlyForPlayers) {
    // Both checkpoints link the same continue point and differ in place and yaw, so the point's
    // position and rotation tell which one was passed last.
    auto checkpoint = [](const std::string& name, const Vector3& at, float yaw) {
        json cp = Zone(name, "Untagged", at, Vector3(6, 4, 6));
        cp["rotation"] = json::array({0, yaw, 0});
        cp["components"].push_back(Comp("CheckPoint", {{"SpawnPoint", "Respawn/ContinuePoint"}}));
        return cp;
    };
    // A separate body that carries the tag "Players". It is kinematic, so the test can move it
    // from one checkpoint to the next by setting its position.
    json runner =
        Obj("Runner", json::array({Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}),
                                   Comp("BoxCollider", {{"size", json::array({2, 1, 4})}})}));
    runner["tag"] = "Players";
    // 40 m short of the first checkpoint, so nothing is triggered by the load itself.
    runner["position"] = json::array({40, 1, -40});
    RecoveryRig r;
    r.objects = json::array(
        {runner, checkpoint("CP1", Vector3(40, 1, 0), 90.0f), checkpoint("CP2", Vector3(40, 1, 40), 180.0f)});
    LoadRecovery(r);
    // The checkpoints move this object and do not replace it, so the pointer stays good for the
    // whole test.
    Transform* point = Find("Respawn/ContinuePoint")->transform();

    // The vehicle's root is tagged "Player": only a collider tagged "Players" counts.
    player()->transform()->setPosition(Vector3(40, 1, 0));
    Step(3);
    EXPECT_EQ(point->position(), kContinueStart);
    // The wrong visitor must not use the checkpoint up either.
    ASSERT_NE(Find("CP1"), nullptr);

    Find("Runner")->transform()->setPosition(Vector3(40, 1, 0));
    Step(2);
    EXPECT_EQ(point->position(), Vector3(40, 1, 0));
    EXPECT_LT(Quaternion::Angle(point->rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(Find("CP1"), nullptr) << "a checkpoint counts once";

    Find("Runner")->transform()->setPosition(Vector3(40, 1, 40));
    Step(2);
    EXPECT_EQ(point->position(), Vector3(40, 1, 40));
    EXPECT_EQ(Find("CP2"), nullptr);

    // A continue now puts the vehicle on the last checkpoint passed, turned as it is.
    Time::SetTimeScale(0.0f);
    Continue();
    // The point has followed both checkpoints, so the car arrives at CP2 and not at the original
    // start at z = -20.
    EXPECT_EQ(player()->transform()->position(), Vector3(40, 1, 40));
    EXPECT_LT(Quaternion::Angle(player()->transform()->rotation(), Quaternion::Euler(0, 180, 0)), 0.01f);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(Recovery, TheContinueAddsItsBonusUpToTheLimitAndRunsTheLevelAgain) {
    struct Case {
        float left, expected;  // s, of a 120 s limit
    };
    // The bonus is 60 s, cut at the 120 s limit: 10 gives 70, 90 would give 150 and is cut to 120,
    // and 60 reaches the limit exactly. An overrun counts as it is, so -0.01 gives 59.99.
    for (const Case c :
         {Case{10.0f, 70.0f}, Case{90.0f, 120.0f}, Case{-0.01f, 59.99f}, Case{60.0f, 120.0f}}) {
        SCOPED_TRACE(c.left);
        Time::SetTimeScale(1.0f);
        LoadRecovery();
        ASSERT_EQ(timer()->StartTime, 120.0f);
        // The failed level as time-up leaves it, with a park bar half drained and a reward waiting.
        timer()->timeLeft = c.left;
        Time::SetTimeScale(0.0f);
        mission()->SoundManager(false);
        playerBody()->setIsKinematic(true);
        // The panel has to be visible beforehand, or finding it hidden after the continue would
        // prove nothing.
        ASSERT_TRUE(Find("HUD")->transform()->Find("TimeUp")->gameObject()->activeSelf());
        Find("HUD")->transform()->Find("GameOver")->gameObject()->SetActive(true);
        game::Level1Complete* m = mission();
        // All five flags are raised and firstTime is lowered, so each one the continue touches
        // shows a change. Three go down and firstTime comes back up, while moneyadd and
        // Parktriggerexit are not touched.
        m->levelComplete = m->Parkpnldisable = m->ParkpnlDeactivate = m->moneyadd = m->Parktriggerexit = true;
        m->firstTime = false;
        bar()->setFillAmount(0.5f);

        Continue();
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_NEAR(timer()->timeLeft, c.expected, 1e-4f);
        // The script keeps the time it arrived at, after the cut to the limit.
        EXPECT_EQ(Get<game::RespawnScript>("Respawn")->Timeadd, timer()->timeLeft);
        EXPECT_EQ(player()->transform()->position(), kContinueStart);
        EXPECT_FALSE(playerBody()->isKinematic());
        EXPECT_EQ(volumeOf("Player"), 1.0f);
        EXPECT_TRUE(Get<CarPhysics::CarController>("Player")->enabled());
        EXPECT_FALSE(m->levelComplete);
        EXPECT_TRUE(m->firstTime);
        EXPECT_FALSE(m->Parkpnldisable);
        EXPECT_FALSE(m->ParkpnlDeactivate);
        EXPECT_TRUE(m->moneyadd) << "left as it is";
        EXPECT_TRUE(m->Parktriggerexit) << "left as it is";
        // The bar is not refilled by the continue and keeps its half.
        EXPECT_EQ(bar()->fillAmount(), 0.5f);
        EXPECT_FALSE(Shown("HUD/TimeUp")) << "FellPanel";
        EXPECT_TRUE(Shown("HUD/GameOver")) << "the other panels stay";
        m->moneyadd = false;  // nothing was completed here
        Simulate(1.0f);
        EXPECT_NEAR(timer()->timeLeft, c.expected - 1.0f, 0.03f) << "the timer counts on";
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(Recovery, AfterACrashTheContinueLetsTheLevelBeCompletedAndRewardedOnce) {
    PlayerPrefs::SetInt("MoneyPrize", 100);
    // The continue point lies inside level 1's zone; the obstacle is on the road ahead.
    RecoveryRig r;
    // A crash ends in the game over panel, so that is the one the continue has to close here.
    r.fellPanel = "HUD/GameOver";
    // The zone lies 20 m behind the start and the obstacle 10 m ahead. At 5 m/s the crash comes
    // after about 2 s and game over about 3 s later, inside the 6 s limit below.
    r.objects =
        json::array({Zone("Zone", "Enemy1", kContinueStart), Block("Mine", "Exploding", Vector3(0, 1, 10))});
    LoadRecovery(r);
    playerBody()->setVelocity(Vector3(0, 0, 5));
    ASSERT_TRUE(StepUntil([&] { return Shown("HUD/GameOver"); }, 6.0f));
    ASSERT_EQ(Time::timeScale(), 0.0f);
    // Game over has used up firstTime. The continue has to raise it again, or the level could not
    // run to its end a second time.
    ASSERT_FALSE(mission()->firstTime);

    Continue();
    EXPECT_FALSE(Shown("HUD/GameOver"));
    // The car is put straight into the zone at rest, so parking starts without any driving. The
    // pause awaited is the one that closes the completion timeline.
    ASSERT_TRUE(StepUntil([&] { return Time::timeScale() == 0.0f; }, 10.0f)) << "parked, drained, completed";
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel1", 0), 1);
    EXPECT_TRUE(Shown("HUD/Complete"));
    EXPECT_EQ(timer()->lastReward, 2000);
    // The 100 already saved plus one reward of 2000.
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 2100);
    Time::SetTimeScale(1.0f);
    // Gives the passes still waiting after the pause time to run out, and none of them may pay
    // again.
    Simulate(5.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("MoneyPrize", 0), 2100) << "once";
}

TEST_F(Recovery, AContinueWithoutItsPointOrPanelIsOneErrorAndStillResumes) {
    RecoveryRig r;
    r.continuePoint = false;
    LoadRecovery(r);
    // Both missing links share one error, as the next two checks show.
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_TRUE(HasLog("SpawnPoint", LogType::Error));
    EXPECT_TRUE(HasLog("FellPanel", LogType::Error));
    timer()->timeLeft = 5.0f;
    Time::SetTimeScale(0.0f);
    const Vector3 at = player()->transform()->position();
    Continue();
    Continue();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Two continues: 5 + 60 = 65, then 65 + 60 = 125, which is cut to 120. The time is added even
    // though the car has nowhere to go.
    EXPECT_NEAR(timer()->timeLeft, 120.0f, 1e-4f);
    EXPECT_EQ(player()->transform()->position(), at);
    EXPECT_FALSE(mission()->levelComplete);
    // Neither continue logs the missing links again.
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}
