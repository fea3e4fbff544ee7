// Destroying objects and components, keeping objects across loads, and the weak links (Ref)
// that must read as null afterwards.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using DestroyTest = CoreTest;

// The returned pointer is never deleted by the tests: an object goes through Object::Destroy,
// DestroyImmediate, a scene load or the end of its world. The Tracer is added after the parent is
// set, so its first callbacks already see the final place in the tree.
GameObject* MakeTraced(const char* name, GameObject* parent = nullptr) {
    auto* go = new GameObject(name);
    if (parent) go->transform()->SetParent(parent->transform());
    go->AddComponent<Tracer>();
    return go;
}

TEST_F(DestroyTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    MakeTraced("Killer");
    GameObject* target = MakeTraced("Target");
    Ref<GameObject> ref(target);
    // One frame runs first so that the start-up callbacks are over before the frame under test is
    // recorded.
    Step();
    bool refAliveInLateUpdate = false, foundInLateUpdate = false;
    Tracer::hook = [&](Tracer& self, std::string_view cb) {
        // The hook is shared by all tracers and also runs for Target, so the filter keeps the
        // request and the observations with Killer.
        if (self.name() != "Killer") return;
        if (cb == "Update") Object::Destroy(ref.get());
        if (cb == "LateUpdate") {
            refAliveInLateUpdate = ref != nullptr;
            foundInLateUpdate = GameObject::Find("Target") != nullptr;
        }
    };
    calls().Clear();
    Step();
    EXPECT_TRUE(refAliveInLateUpdate);
    EXPECT_TRUE(foundInLateUpdate)
        << "a destroyed object is still there, findable, until the end of the frame";
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(GameObject::Find("Target"), nullptr);
    // The destroy callbacks come after the frame's last callback.
    ASSERT_TRUE(calls().Contains("Target.OnDestroy"));
    // OnDisable comes first in the target's teardown, so placing it after Killer's LateUpdate
    // places the whole teardown there.
    EXPECT_LT(calls().IndexOf("Killer.LateUpdate"), calls().IndexOf("Target.OnDisable"));
}

TEST_F(DestroyTest, DelayedDestroyWaitsForGameTimeAndTheFirstRequestWins) {
    frameDt = 0.25f;  // exact in binary, so the due frame is exact
    struct Case {
        const char* name;
        std::vector<float> delays;  // requests in order
        int dueFrame;               // destroyed at the end of this frame
    };
    // The due frame is the first delay divided by the 0.25 s frame: 1.5 s gives 6, 5 s gives 20
    // and 0.5 s gives 2. In the last two rows the second request changes nothing, whether it is
    // sooner or later than the first.
    const Case cases[] = {
        {"delay 1.5 s", {1.5f}, 6},
        {"no delay", {0.0f}, 1},
        {"5 s, then no delay", {5.0f, 0.0f}, 20},
        {"0.5 s, then 5 s", {0.5f, 5.0f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so that neither game time nor objects carry over from the
        // case before.
        world.reset();
        world = std::make_unique<World>();
        Ref<GameObject> ref(new GameObject("Target"));
        for (float d : c.delays) Object::Destroy(ref.get(), d);
        // Stopping one frame short and then stepping once pins the due frame from both sides: too
        // early fails the first check, too late the second.
        Step(c.dueFrame - 1);
        EXPECT_NE(ref, nullptr);
        Step();
        EXPECT_EQ(ref, nullptr);
    }
}

TEST_F(DestroyTest, DelayedDestroyStandsStillAtTimeScaleZero) {
    Ref<GameObject> ref(new GameObject("Target"));
    Object::Destroy(ref.get(), 0.5f);
    Time::SetTimeScale(0);
    // Four times the delay passes here, but none of it is game time, so the countdown must not
    // move.
    Simulate(2.0f);
    EXPECT_NE(ref, nullptr);
    Time::SetTimeScale(1);
    // Slightly more than the 0.5 s delay, to leave room for the rounding of summed frame times.
    Simulate(0.6f);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(DestroyTest, DestroyImmediateRunsDisableAndDestroyAtOnce) {
    GameObject* go = MakeTraced("A");
    Ref<GameObject> ref(go);
    calls().Clear();
    Object::DestroyImmediate(go);
    EXPECT_EQ(ref, nullptr);
    // No frame is stepped in between, so both callbacks must have run inside the call itself.
    EXPECT_EQ(calls().Joined(), "A.OnDisable A.OnDestroy");
}

TEST_F(DestroyTest, DestroyingAParentDestroysTheTreeDisablesFirstAndNullsEveryRef) {
    GameObject* parent = MakeTraced("P");
    GameObject* child = MakeTraced("C", parent);
    GameObject* grandchild = MakeTraced("G", child);
    // The links are taken while the tree is alive; afterwards the raw pointers dangle and only a
    // Ref can be asked about its target.
    Ref<GameObject> childRef(child), grandchildRef(grandchild);
    Ref<Transform> childTransform(child->transform());
    Ref<Tracer> childTracer(child->GetComponent<Tracer>());
    GameObject* bystander = MakeTraced("Bystander");
    Step();
    calls().Clear();

    Object::Destroy(parent);
    Step();
    // The teardown makes two passes over the tree, each with parents before children. By the time
    // the first OnDestroy runs, the whole tree has had its OnDisable.
    EXPECT_EQ(Lifecycle(), "P.OnDisable C.OnDisable G.OnDisable P.OnDestroy C.OnDestroy G.OnDestroy");
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(grandchildRef, nullptr);
    EXPECT_EQ(childTransform, nullptr);
    EXPECT_EQ(childTracer, nullptr);
    // The children must not turn into roots when their parent goes, so the bystander is the only
    // one left.
    EXPECT_EQ(world->activeScene()->GetRootGameObjects(), std::vector<GameObject*>{bystander});
}

// A camera detached from a vehicle in the frame the vehicle is destroyed lives on as a root.
// Known engine fault, open: World::RequestDestroy marks the whole tree destroy-pending at request
// time, and a child moved out of the tree keeps the mark, so it never gets a callback again.
TEST_F(DestroyTest, ChildDetachedBeforeTheEndOfTheFrameSurvivesItsParentsDestroy) {
    GameObject* car = MakeTraced("Car");
    GameObject* camera = MakeTraced("Camera", car);
    Step();
    Object::Destroy(car);
    camera->transform()->SetParent(nullptr);
    Step();
    calls().Clear();
    Step();
    EXPECT_EQ(Find("Car"), nullptr);
    EXPECT_EQ(Find("Camera"), camera);
    EXPECT_FALSE(camera->isDestroyPending());
    EXPECT_EQ(calls().Joined(), "Camera.FixedUpdate Camera.Update Camera.LateUpdate");
}

TEST_F(DestroyTest, DestroyingAChildLeavesTheParentWithoutIt) {
    GameObject* parent = MakeTraced("P");
    GameObject* child = MakeTraced("C", parent);
    MakeTraced("D", parent);
    Object::DestroyImmediate(child);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    // D was the second child and moves up to index 0, so the list of children closes the gap.
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject()->name(), "D");
    EXPECT_TRUE(parent->activeInHierarchy());
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = MakeTraced("A");
    Ref<Tracer> tracer(go->GetComponent<Tracer>());
    Step();
    calls().Clear();
    Object::Destroy(tracer.get());
    Step();
    EXPECT_EQ(tracer, nullptr);
    EXPECT_EQ(go->GetComponent<Tracer>(), nullptr);
    EXPECT_EQ(Find("A"), go);
    EXPECT_EQ(Lifecycle(), "A.OnDisable A.OnDestroy");
    calls().Clear();
    Step();
    // A whole frame without any record shows that the removed component is no longer called,
    // though its object is still active in the scene.
    EXPECT_EQ(calls().Joined(), "");
}

TEST_F(DestroyTest, DestroyingATransformIsRefusedWithAnError) {
    GameObject* go = MakeTraced("A");
    Object::Destroy(go->transform());
    Step();
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    EXPECT_EQ(Find("A"), go);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(DestroyTest, DontDestroyOnLoadKeepsTheTreeAcrossASceneLoad) {
    GameObject* keep = MakeTraced("Keep");
    GameObject* keepChild = MakeTraced("KeepChild", keep);
    MakeTraced("Gone");
    Ref<GameObject> keepRef(keep), childRef(keepChild);
    Object::DontDestroyOnLoad(keep);
    Step();
    calls().Clear();

    // An empty scene brings no objects of its own, so the records hold nothing but the unloading
    // of the old one.
    ASSERT_TRUE(LoadScene("{}", "Next"));
    EXPECT_EQ(Lifecycle(), "Gone.OnDisable Gone.OnDestroy");
    ASSERT_NE(keepRef, nullptr);
    ASSERT_NE(childRef, nullptr);
    EXPECT_EQ(keep->scene(), world->persistentScene());
    EXPECT_EQ(keepChild->scene(), world->persistentScene());
    calls().Clear();
    Step();
    // The dot in the filter leaves out FixedUpdate and LateUpdate. The child was never marked
    // itself and stays alive through its parent.
    EXPECT_EQ(calls().Joined(".Update"), "Keep.Update KeepChild.Update");
}

TEST_F(DestroyTest, DontDestroyOnLoadOfAChildKeepsItsRootWithAWarning) {
    GameObject* root = MakeTraced("Root");
    GameObject* child = MakeTraced("Child", root);
    // The request goes through a component of the child, so it has to be carried from the
    // component to its object and from there up to the root.
    Object::DontDestroyOnLoad(child->GetComponent<Tracer>());
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    ASSERT_TRUE(LoadScene("{}", "Next"));
    EXPECT_EQ(Find("Root/Child"), child);
    EXPECT_EQ(root->scene(), world->persistentScene());
}

// A tree moved under a kept object is kept as a whole: every object of it belongs to the kept
// scene, so a grandchild that is later unparented still survives the next load.
TEST_F(DestroyTest, TreeMovedUnderAKeptObjectIsKeptAsAWhole) {
    GameObject* keep = MakeTraced("Keep");
    Object::DontDestroyOnLoad(keep);
    GameObject* moved = MakeTraced("Moved");
    GameObject* movedChild = MakeTraced("MovedChild", moved);
    moved->transform()->SetParent(keep->transform());
    // The scene changes as soon as the parent is set, with no frame stepped in between.
    EXPECT_EQ(moved->scene(), world->persistentScene());
    EXPECT_EQ(movedChild->scene(), world->persistentScene());

    Ref<GameObject> childRef(movedChild);
    movedChild->transform()->SetParent(nullptr);
    ASSERT_TRUE(LoadScene("{}", "Next"));
    EXPECT_NE(childRef, nullptr);
}

// --- Ref ---------------------------------------------------------------------------------------

using RefTest = CoreTest;

TEST_F(RefTest, RefReadsNullOnceItsTargetIsDestroyedEvenWhenTheSlotIsReused) {
    Ref<GameObject> none;
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(none);

    auto* go = new GameObject("A");
    Ref<GameObject> ref(go);
    // A Ref to a derived type converts to a Ref to its base and must follow the same target, so it
    // goes null with it below.
    Ref<Behaviour> asBase = Ref<Tracer>(go->AddComponent<Tracer>());
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref, go);
    EXPECT_NE(asBase, nullptr);

    Object::DestroyImmediate(go);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(asBase);

    // New objects take over the freed slots; the old handles must not see them.
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 8; ++i) fresh.emplace_back(new GameObject("New"));
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(asBase, nullptr);
    for (auto& f : fresh) EXPECT_NE(f, nullptr);
}

TEST_F(RefTest, DereferencingADeadRefThrowsMissingReference) {
    Ref<GameObject> ref(new GameObject("A"));
    Object::DestroyImmediate(ref.get());
    EXPECT_THROW((void)ref->name(), MissingReferenceException);
    EXPECT_THROW((void)*ref, MissingReferenceException);
    // A Ref that never had a target throws the same exception as one whose target has died.
    Ref<Tracer> never;
    EXPECT_THROW((void)never->enabled(), MissingReferenceException);
}

TEST_F(RefTest, DeadRefInUpdateIsLoggedAsAnExceptionAndTheFrameGoesOn) {
    Ref<GameObject> target(new GameObject("Target"));
    MakeTraced("User");
    MakeTraced("After");
    Tracer::hook = [&](Tracer& self, std::string_view cb) {
        if (self.name() == "User" && cb == "Update") (void)target->name();
    };
    // The first frame runs with the target alive, which shows that the hook only throws once the
    // Ref is dead.
    Step();
    Object::DestroyImmediate(target.get());
    calls().Clear();
    Step();
    // The exception ends only the one callback: User still gets its LateUpdate in the same frame,
    // and After, which comes later in the order, is still updated.
    ASSERT_EQ(CountLogs(LogType::Exception), 1);
    EXPECT_NE(logs[0].message.find("MissingReferenceException"), std::string::npos) << logs[0].message;
    EXPECT_NE(logs[0].stackTrace.find("Tracer.Update()"), std::string::npos) << logs[0].stackTrace;
    EXPECT_NE(logs[0].stackTrace.find("User"), std::string::npos) << logs[0].stackTrace;
    EXPECT_EQ(calls().Joined(".Update"), "User.Update After.Update");
    EXPECT_TRUE(calls().Contains("User.LateUpdate"));
}

// A component whose OnDestroy makes a new one of its kind keeps a teardown going forever: the
// world gives up after a bounded number of passes and says what it left.
TEST_F(DestroyTest, TeardownThatKeepsMakingObjectsStopsWithAnErrorNamingThem) {
    // Static, so the hook can read it without a capture. It limits the respawning to the teardown
    // under test; left on, it would also affect the scene loads and the clean-up around it.
    static bool respawn = false;
    Tracer::hook = [](Tracer&, std::string_view cb) {
        // The new object carries a Tracer too, whose own OnDestroy runs this hook again, so each
        // pass of the teardown leaves one more object to destroy.
        if (respawn && cb == "OnDestroy") (new GameObject("Respawned"))->AddComponent<Tracer>();
    };
    struct Case {
        const char* name;
        std::function<void()> teardown;
        const char* error;
    };
    // A failed ASSERT inside a lambda returns from that lambda only, so the checks after the
    // teardown still run.
    const Case cases[] = {
        {"scene change", [this] { ASSERT_TRUE(LoadScene("{}", "Empty")); }, "Unloading scene 'Test' gave up"},
        {"clear", [this] { world->Clear(); }, "Clearing the world gave up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded while respawning is off, because this load also tears down the scene left by the
        // case before.
        ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Spawner", "components": [{"type": "Tracer"}]}]})"));
        ClearLogs();
        respawn = true;
        c.teardown();
        // Switched off before the checks, so that the next load and the fixture's own teardown can
        // come to an end.
        respawn = false;
        ASSERT_EQ(CountLogs(LogType::Error), 1);
        EXPECT_TRUE(HasLog(c.error, LogType::Error)) << logs[0].message;
        EXPECT_TRUE(HasLog("'Respawned'", LogType::Error)) << logs[0].message;
        // What was left is gone all the same, without its callbacks.
        EXPECT_EQ(Find("Respawned"), nullptr);
    }
}

}  // namespace
}  // namespace coretest
