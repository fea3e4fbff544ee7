/*
 * Checks which trigger and collision callbacks the physics step raises, in what order and on which
 * objects. Scenes carry ContactProbe components that count and log the callbacks; a test moves or
 * removes a body, steps, and reads the counters. Callbacks belong to physics steps of 0.02 s and
 * not to frames, so setting frameDt to several times that puts several steps into one frame. A
 * pair of colliders gives an enter, then a stay for each later step, then an exit, and the tests
 * cover what interrupts that cycle.
 */
#include <algorithm>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

/// Records its Start and its trigger callbacks, in order.
class StartProbe : public Behaviour {
public:
    // One list for all callbacks, so that their order relative to Start can be compared.
    std::vector<std::string> log;
    void Start() override { log.push_back("Start"); }
    void OnTriggerEnter(Collider* other) override { log.push_back("Enter " + other->gameObject()->name()); }
    void OnTriggerStay(Collider* other) override { log.push_back("Stay " + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { log.push_back("Exit " + other->gameObject()->name()); }
};

/// At its first physics step, makes a copy of "Template" at the origin.
class Spawner : public Behaviour {
public:
    GameObject* spawned = nullptr;
    void FixedUpdate() override {
        // The pointer doubles as the flag: once set, later steps make no more copies.
        if (!spawned)
            spawned = Instantiate(GameObject::Find("Template"), Vector3::zero(), Quaternion::identity());
    }
};

class Events : public PhysicsTest {
protected:
    /// A static trigger box (2 m) at the origin and a kinematic ball that MoveTo places.
    void LoadTriggerScene(bool ballIsTrigger = false) {
        // The zone reaches 1 m from the origin and the ball has a radius of 0.5, so on the z axis
        // they overlap while the ball's centre is within 1.5 m. The start at -5 is well outside.
        Load(std::string(R"({"objects": [
          { "name": "Zone", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
                                            { "type": "ContactProbe" } ] },
          { "name": "Ball", "position": [0, 0, -5], "components": [
              { "type": "Rigidbody", "fields": { "isKinematic": true } },
              { "type": "SphereCollider", "fields": { "radius": 0.5, "isTrigger": )") +
             (ballIsTrigger ? "true" : "false") + R"( } }, { "type": "ContactProbe" } ] } ]})");
    }
    // Includes one step, which has to be counted when a test adds up stays.
    void MoveBall(float z) {
        Get<Rigidbody>("Ball")->MovePosition(Vector3(0, 0, z));
        Step();
    }
    // Looks the probe up afresh on each call, so it finds the current one after a scene is loaded
    // again.
    ContactProbe* Probe(const std::string& path) { return Get<ContactProbe>(path); }
};

TEST_F(Events, TriggerEnterStayExitOncePerStep) {
    for (bool ballIsTrigger : {false, true}) {
        SCOPED_TRACE(ballIsTrigger ? "trigger meets trigger" : "kinematic body meets trigger");
        LoadTriggerScene(ballIsTrigger);
        Step(2);
        EXPECT_EQ(Probe("Zone")->triggerEnter, 0);
        MoveBall(0);  // inside
        EXPECT_EQ(Probe("Zone")->triggerEnter, 1);
        EXPECT_EQ(Probe("Ball")->triggerEnter, 1) << "both sides hear of it";
        EXPECT_EQ(Probe("Zone")->triggerStay, 0) << "no stay in the entering step";
        Step(5);
        EXPECT_EQ(Probe("Zone")->triggerEnter, 1);
        EXPECT_EQ(Probe("Zone")->triggerStay, 5);
        EXPECT_EQ(Probe("Ball")->triggerStay, 5);
        // The step that leaves raises the exit and no further stay, so the count remains at 5
        // below.
        MoveBall(5);
        Step(3);
        EXPECT_EQ(Probe("Zone")->triggerExit, 1);
        EXPECT_EQ(Probe("Ball")->triggerExit, 1);
        EXPECT_EQ(Probe("Zone")->triggerStay, 5);
        EXPECT_EQ(Probe("Zone")->log.front(), "TriggerEnter Ball");
        EXPECT_EQ(Probe("Ball")->log.back(), "TriggerExit Zone");
    }
}

TEST_F(Events, AnObjectSpawnedInsideATriggerHearsOfItOnlyAfterItsStart) {
    TypeRegistry& r = TypeRegistry::Get();
    // The registry can already hold the type, since another test here registers StartProbe too and
    // tests may run alone or in another order. The check avoids registering it twice.
    if (!r.Find("StartProbe")) r.Register<StartProbe>("StartProbe");
    if (!r.Find("Spawner")) r.Register<Spawner>("Spawner");
    Load(R"({"objects": [
      { "name": "Zone", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] },
      { "name": "Template", "position": [0, 0, -50], "components": [
          { "type": "Rigidbody", "fields": { "isKinematic": true } },
          { "type": "SphereCollider", "fields": { "radius": 0.5 } }, { "type": "StartProbe" } ] } ]})");
    Step();
    auto* spawner = (new GameObject("Spawner"))->AddComponent<Spawner>();
    // The copy is made in the first of the three steps, so the remaining ones already overlap the
    // zone before its Start has run.
    frameDt = 0.06f;  // three physics steps in the frame that spawns
    Step();
    ASSERT_NE(spawner->spawned, nullptr);
    auto* probe = spawner->spawned->GetComponent<StartProbe>();
    frameDt = 0.02f;
    Step(3);
    // The overlap from the spawning frame is not reported before Start; the enter is held back and
    // not lost. Only the first four entries are compared, so more stays may follow.
    const std::vector<std::string> expected = {"Start", "Enter Zone", "Stay Zone", "Stay Zone"};
    // Has to stop the test on failure, because begin() + 4 is not valid on a shorter log.
    ASSERT_GE(probe->log.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(probe->log.begin(), probe->log.begin() + 4), expected);
    // Leaving the zone ends the pair with an exit after that enter.
    spawner->spawned->GetComponent<Rigidbody>()->MovePosition(Vector3(0, 0, 5));
    Step(2);
    EXPECT_EQ(probe->log.back(), "Exit Zone");
    // Holding the enter back must not lead to a second one.
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "Enter Zone"), 1);
}

TEST_F(Events, AnObjectMadeInsideATriggerGetsItsEnterAfterItsStart) {
    TypeRegistry& r = TypeRegistry::Get();
    if (!r.Find("StartProbe")) r.Register<StartProbe>("StartProbe");
    Load(R"({"objects": [
      { "name": "Zone", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] } ]})");
    Step();
    // Made between frames: its Start comes with the next frame, after that frame's physics steps.
    auto* ball = new GameObject("Ball");
    auto* rb = ball->AddComponent<Rigidbody>();
    // Kinematic, so the ball does not fall out of the zone while the steps run.
    rb->setIsKinematic(true);
    ball->AddComponent<SphereCollider>()->setRadius(0.5f);
    auto* probe = ball->AddComponent<StartProbe>();
    frameDt = 0.06f;
    Step();
    frameDt = 0.02f;
    Step(3);
    ASSERT_FALSE(probe->log.empty());
    EXPECT_EQ(probe->log.front(), "Start");
    EXPECT_EQ(std::count(probe->log.begin(), probe->log.end(), "Enter Zone"), 1);
    EXPECT_EQ(probe->log[1], "Enter Zone");
}

TEST_F(Events, SeveralStepsInOneFrameGiveOneStayEach) {
    LoadTriggerScene();
    MoveBall(0);
    // googletest builds a new fixture for each test, so the changed frameDt does not reach the
    // next one.
    frameDt = 0.1f;  // five physics steps per frame
    Step();
    EXPECT_EQ(Probe("Zone")->triggerStay, 5);
}

TEST_F(Events, StaticCollidersAloneRaiseNothing) {
    Load(R"({"objects": [
      { "name": "Zone", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } }, { "type": "ContactProbe" } ] },
      { "name": "Rock", "components": [ { "type": "BoxCollider" }, { "type": "ContactProbe" } ] } ]})");
    // Both boxes sit at the origin and overlap, but neither has a Rigidbody, and a pair needs at
    // least one to raise events.
    Step(3);
    EXPECT_TRUE(Probe("Zone")->log.empty());
    EXPECT_TRUE(Probe("Rock")->log.empty());
}

TEST_F(Events, ChildColliderEventsReachTheBodyObjectToo) {
    Load(R"({"objects": [
      { "name": "Zone", "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] },
      { "name": "Car", "position": [0, 0, -5], "components": [
          { "type": "Rigidbody", "fields": { "isKinematic": true } }, { "type": "ContactProbe" } ],
        "children": [ { "name": "Bumper", "position": [0, 0, 1], "components": [
            { "type": "BoxCollider", "fields": { "size": [1, 0.2, 0.2] } }, { "type": "ContactProbe" } ] } ] } ]})");
    Get<Rigidbody>("Car")->MovePosition(Vector3(0, 0, -1.5f));  // bumper at z = -0.5: inside
    Step();
    // Car has no collider of its own. Its probe hears of the zone only because the child's
    // collider belongs to Car's body.
    EXPECT_EQ(Probe("Car")->triggerEnter, 1);
    EXPECT_EQ(Probe("Car/Bumper")->triggerEnter, 1);
    EXPECT_EQ(Probe("Car")->log.front(), "TriggerEnter Zone");
}

TEST_F(Events, NoExitAfterDestroyOrDeactivateInsideATrigger) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        LoadTriggerScene();
        MoveBall(0);
        Step();
        ASSERT_EQ(Probe("Zone")->triggerEnter, 1);
        // Both pointers are taken while the ball is still there. The zone itself is not removed,
        // so its probe stays valid for the checks below.
        ContactProbe* zone = Probe("Zone");
        GameObject* ball = Find("Ball");
        if (destroy) Object::Destroy(ball);
        else ball->SetActive(false);
        Step(3);
        EXPECT_EQ(zone->triggerExit, 0);
        // Read only after the removal: a destroyed object lives to the end of its frame, so one
        // more stay may come before the pair ends.
        const int stays = zone->triggerStay;
        Step(2);
        EXPECT_EQ(zone->triggerStay, stays) << "the pair is gone";
        if (!destroy) {
            // Coming back inside counts as a new entry.
            ball->SetActive(true);
            Step();
            // Two in total: the first entry and the return.
            EXPECT_EQ(zone->triggerEnter, 2);
        }
    }
}

TEST_F(Events, CollisionReportsRelativeVelocityAndNormalsTowardTheReporter) {
    // Ground() takes extra component text, here a probe, so that both sides of the contact can be
    // read.
    Load(R"({"objects": [ )" + Ground(R"(, { "type": "ContactProbe" })") + R"(,
      { "name": "Box", "position": [0, 2, 0], "components": [
          { "type": "Rigidbody" }, { "type": "BoxCollider" }, { "type": "ContactProbe" } ] } ]})");
    auto* box = Probe("Box");
    auto* ground = Probe("Ground");
    Vector3 lastVelocity;
    // The cap of 200 steps is 4 s, far longer than the fall, so a missing contact fails the assert
    // below and does not hang the test.
    for (int i = 0; i < 200 && box->collisionEnter == 0; ++i) {
        // Read before each step, so after the loop it holds the speed from just before the step
        // that made contact.
        lastVelocity = Get<Rigidbody>("Box")->velocity();
        Step();
    }
    ASSERT_EQ(box->collisionEnter, 1);
    ASSERT_EQ(ground->collisionEnter, 1);
    const Collision& hit = box->lastEnter;
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Ground"));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject, Find("Ground"));
    // The other side's velocity minus ours, from before the solver: the ground rises at us.
    EXPECT_NEAR(hit.relativeVelocity.y, -lastVelocity.y, 0.25f);
    // The box drops 1.5 m before touching; at 9.81 m/s² that gives about 5.4 m/s.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);
    ASSERT_GE(hit.contactCount(), 1);
    for (const ContactPoint& c : hit.contacts) {
        EXPECT_TRUE(Vector3::Distance(c.normal, Vector3::up()) < 1e-3f) << "toward the box";
        EXPECT_EQ(c.thisCollider, Get<BoxCollider>("Box"));
        EXPECT_NEAR(c.point.y, 0.0f, 0.2f);
    }
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& seen = ground->lastEnter;
    EXPECT_EQ(seen.rigidbody, Get<Rigidbody>("Box"));
    // Each side sees the other's velocity minus its own, so the two reports are exact opposites,
    // and the normals are too.
    EXPECT_TRUE(seen.relativeVelocity == -hit.relativeVelocity);
    ASSERT_GE(seen.contactCount(), 1);
    EXPECT_TRUE(Vector3::Distance(seen.contacts[0].normal, Vector3::down()) < 1e-3f) << "toward the ground";

    Step(10);
    // A lasting contact is entered once and then only stays.
    EXPECT_EQ(box->collisionEnter, 1);
    EXPECT_GE(box->collisionStay, 10);
    // Lifting the box away ends the contact.
    Get<Rigidbody>("Box")->setVelocity(Vector3(0, 5, 0));
    Step(5);
    EXPECT_EQ(box->collisionExit, 1);
    EXPECT_EQ(ground->collisionExit, 1);
}

TEST_F(Events, ThrowingHandlerIsLoggedAndOthersRun) {
    LoadTriggerScene();
    Probe("Zone")->throwOnEnter = true;
    MoveBall(0);
    // The exception is caught around the single handler and logged, so the ball's handler for the
    // same pair still runs.
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(Probe("Ball")->triggerEnter, 1);
    Step();
    EXPECT_EQ(Probe("Zone")->triggerStay, 1) << "the pair lives on";
}

/// A step listener that throws once it is asked to.
class Faulty : public Behaviour, public PhysicsStepListener {
public:
    int steps = 0;
    // The physics system holds a pointer to this object, so OnDisable has to take it out again
    // before the object goes.
    void OnEnable() override { PhysicsSystem::current()->AddStepListener(this); }
    void OnDisable() override { PhysicsSystem::current()->RemoveStepListener(this); }
    void OnPhysicsStep(float dt) override {
        // Counted before the throw, so the counter shows calls and not successes.
        ++steps;
        EXPECT_FLOAT_EQ(dt, 0.02f);
        throw std::runtime_error("listener failed on purpose");
    }
};

TEST_F(Events, StepListenersRunBeforeTheWorldStepsAndFaultsAreLogged) {
    LoadTriggerScene();
    auto* faulty = Find("Zone")->AddComponent<Faulty>();
    MoveBall(0);
    EXPECT_EQ(faulty->steps, 1);
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_EQ(Probe("Zone")->triggerEnter, 1) << "the step went on";
    Object::Destroy(faulty);
    Step(3);
    // One from MoveBall and one from the first step after Destroy. The logs are counted because
    // the component no longer exists and its steps field cannot be read.
    EXPECT_EQ(CountLogs(LogType::Exception), 2)
        << "called once more before the end-of-frame destroy, then never";
}

TEST_F(Events, IgnoredLayersPassThroughEachOther) {
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Ghost", "layer": 8, "position": [0, 1, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    Physics::IgnoreLayerCollision(0, 8);
    // The order of the two layers does not matter: set as (0, 8), read as (8, 0).
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    Simulate(1.0f);
    EXPECT_LT(Get<Rigidbody>("Ghost")->position().y, -1.0f);
    Physics::IgnoreLayerCollision(0, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
    // Layer 40 is out of range; the call answers false and logs an error.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(40, 0));
    EXPECT_TRUE(HasLog("Layer numbers must be between 0 and 31", LogType::Error));
}

TEST_F(Events, LayerChangeStopsTouchingAtTheNextStep) {
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Box", "position": [0, 0.5, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" },
                                                                  { "type": "ContactProbe" } ] } ]})");
    // Set while the box is still on layer 0, so it rests on the ground as usual until setLayer
    // moves it into the ignored pair.
    Physics::IgnoreLayerCollision(0, 8);
    Simulate(0.5f);
    ASSERT_EQ(Probe("Box")->collisionEnter, 1);
    Find("Box")->setLayer(8);
    Step();
    // The change ends a contact that already exists: the next step raises the exit although the
    // box has not moved away.
    EXPECT_EQ(Probe("Box")->collisionExit, 1);
    Simulate(0.5f);
    EXPECT_LT(Get<Rigidbody>("Box")->position().y, 0.0f) << "falls through once ignored";
}

}  // namespace
