// Lifecycle callbacks: their order within a frame, across a scene load, and the corner cases a
// component's own callbacks create (disabling itself, activating others, destroying itself).
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using LifecycleTest = CoreTest;

TEST_F(LifecycleTest, AddComponentAwakesAtOnceAndTheFrameRunsStartThenFixedUpdateUpdateLateUpdate) {
    (new GameObject("A"))->AddComponent<Tracer>();
    // No frame has run yet: both callbacks happen inside AddComponent.
    EXPECT_EQ(calls().Joined(), "A.Awake A.OnEnable");

    Step();
    EXPECT_EQ(calls().Joined(), "A.Awake A.OnEnable A.Start A.FixedUpdate A.Update A.LateUpdate");
    calls().Clear();
    // The second frame repeats the per-frame callbacks without Start. At the default frame time
    // there is one FixedUpdate per frame.
    Step();
    EXPECT_EQ(calls().Joined(), "A.FixedUpdate A.Update A.LateUpdate");
}

TEST_F(LifecycleTest, SceneLoadDisablesAndDestroysTheOldSceneBeforeTheNewSceneAwakes) {
    const char* one = R"({"objects": [{"name": "Old1", "components": [{"type": "Tracer"}]},
                                      {"name": "Old2", "components": [{"type": "Tracer"}]}]})";
    const char* two = R"({"objects": [{"name": "New1", "components": [{"type": "Tracer"}]},
                                      {"name": "New2", "components": [{"type": "Tracer"}]}]})";
    ASSERT_TRUE(LoadScene(one, "One"));
    // Registering the text lets SceneManager load the scene by name later; scene One is loaded
    // straight from its text.
    SceneManager::RegisterSceneText("Two", two);
    Step();
    // Every object of the new scene exists before the first Awake runs.
    bool sawNew2 = false;
    // New2 stands after New1 in the scene and has not awoken at this point, so finding it shows
    // that the objects are built before any of them is woken.
    Tracer::hook = [&](Tracer& self, std::string_view cb) {
        if (self.name() == "New1" && cb == "Awake") sawNew2 = Find("New2") != nullptr;
    };
    calls().Clear();

    SceneManager::LoadScene("Two");
    Step();
    // The old scene goes in two passes, every OnDisable before the first OnDestroy, while the new
    // one wakes in pairs, Awake and OnEnable object by object. No Start is listed: that comes with
    // the next step.
    EXPECT_EQ(Lifecycle(),
              "Old1.OnDisable Old2.OnDisable Old1.OnDestroy Old2.OnDestroy "
              "New1.Awake New1.OnEnable New2.Awake New2.OnEnable");
    EXPECT_TRUE(sawNew2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");

    calls().Clear();
    Step();
    // Each phase finishes for all objects before the next begins, so New2.Start comes before
    // New1.FixedUpdate.
    EXPECT_EQ(calls().Joined(),
              "New1.Start New2.Start New1.FixedUpdate New2.FixedUpdate New1.Update New2.Update "
              "New1.LateUpdate New2.LateUpdate");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenFirstEnabled) {
    ASSERT_TRUE(
        LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Tracer", "enabled": false}]}]})"));
    // Several frames pass to show that a disabled component gets nothing beyond its Awake.
    Step(3);
    EXPECT_EQ(calls().Joined(), "A.Awake");

    Find("A")->GetComponent<Tracer>()->setEnabled(true);
    // OnEnable runs inside setEnabled, while Start still waits for the next frame.
    EXPECT_EQ(calls().Joined(), "A.Awake A.OnEnable");
    Step();
    EXPECT_EQ(calls().Joined(), "A.Awake A.OnEnable A.Start A.FixedUpdate A.Update A.LateUpdate");

    // Start is once per life, not once per enable.
    auto* t = Find("A")->GetComponent<Tracer>();
    t->setEnabled(false);
    t->setEnabled(true);
    Step();
    EXPECT_EQ(calls().Count("A.Start"), 1);
}

TEST_F(LifecycleTest, NoFixedUpdateBeforeStartForComponentsAddedMidFrame) {
    // With several physics steps in a frame, a component created during the first could meet the
    // second before its Start has run.
    frameDt = 0.05f;  // two or three physics steps per frame
    for (const char* phase : {"FixedUpdate", "Update", "LateUpdate"}) {
        SCOPED_TRACE(phase);
        calls().Clear();
        auto* spawner = (new GameObject("Spawner"))->AddComponent<Tracer>();
        bool spawned = false;
        // The flag limits the spawner to one Late object, so the later Find has a single match.
        // The hook refers to locals of this pass and is therefore cleared before they go out of
        // scope.
        Tracer::hook = [&](Tracer& self, std::string_view cb) {
            if (self.name() == "Spawner" && cb == phase && !spawned) {
                spawned = true;
                (new GameObject("Late"))->AddComponent<Tracer>();
            }
        };
        Step(3);
        // These stop the test if a call is missing, since comparing positions means something only
        // when both calls were recorded.
        ASSERT_TRUE(spawned);
        ASSERT_TRUE(calls().Contains("Late.Start"));
        ASSERT_TRUE(calls().Contains("Late.FixedUpdate"));
        EXPECT_LT(calls().IndexOf("Late.Start"), calls().IndexOf("Late.FixedUpdate"));
        Tracer::hook = nullptr;
        // Both objects are removed so that the next phase begins with neither a Spawner nor a
        // Late.
        Object::DestroyImmediate(spawner->gameObject());
        Object::DestroyImmediate(Find("Late"));
    }
}

TEST_F(LifecycleTest, ObjectActivatedDuringAwakeAwakesBeforeAnyStart) {
    Tracer::hook = [](Tracer& self, std::string_view cb) {
        // B is inactive in the scene text. Transform::Find still reaches it, as it does not skip
        // inactive children.
        if (self.name() == "A" && cb == "Awake") self.transform()->Find("B")->gameObject()->SetActive(true);
    };
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "Tracer"}],
        "children": [{"name": "B", "active": false, "components": [{"type": "Tracer"}]}]}]})"));
    Step();
    ASSERT_TRUE(calls().Contains("B.Awake"));
    ASSERT_TRUE(calls().Contains("A.Start"));
    ASSERT_TRUE(calls().Contains("B.Start"));
    // B wakes inside A's Awake, so the waking of the whole scene is over before the first Start,
    // even for an object switched on midway.
    EXPECT_LT(calls().IndexOf("B.Awake"), calls().IndexOf("A.Start"));
    EXPECT_LT(calls().IndexOf("B.Awake"), calls().IndexOf("B.Start"));
}

TEST_F(LifecycleTest, ComponentThatDisablesItselfInOnEnableGetsOnEnableAgainWhenReenabled) {
    int enables = 0;
    Tracer::hook = [&](Tracer& self, std::string_view cb) {
        // The count goes up only for OnEnable, because && skips the increment otherwise. The first
        // OnEnable turns the component off again and the second leaves it on.
        if (cb == "OnEnable" && ++enables == 1) self.setEnabled(false);
    };
    auto* t = (new GameObject("A"))->AddComponent<Tracer>();
    EXPECT_EQ(calls().Joined(), "A.Awake A.OnEnable A.OnDisable");
    EXPECT_FALSE(t->enabled());
    Step();
    // A frame has passed, but the component was disabled before it could start.
    EXPECT_FALSE(calls().Contains("A.Start"));

    t->setEnabled(true);
    Step();
    // The interrupted OnEnable is paired with an OnDisable, and the single Start follows the
    // second OnEnable.
    EXPECT_EQ(Lifecycle(), "A.Awake A.OnEnable A.OnDisable A.OnEnable A.Start");
}

// Awake that destroys its own object: neither it nor its children reach a frame. Both ways a
// component can awake outside a frame's destroy phase: a scene load and AddComponent in game code.
TEST_F(LifecycleTest, DestroyInAwakeMeansNoStartAndNoUpdate) {
    // Captures nothing, so the same hook serves both cases below.
    Tracer::hook = [](Tracer& self, std::string_view cb) {
        if (self.name() == "Doomed" && cb == "Awake") Object::Destroy(self.gameObject());
    };
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"scene load",
         [this] {
             ASSERT_TRUE(LoadScene(R"({"objects": [
                 {"name": "Doomed", "components": [{"type": "Tracer"}],
                  "children": [{"name": "Child", "components": [{"type": "Tracer"}]}]},
                 {"name": "Witness", "components": [{"type": "Tracer"}]}]})"));
         }},
        {"AddComponent",
         [] {
             auto* doomed = new GameObject("Doomed");
             auto* child = new GameObject("Child");
             child->transform()->SetParent(doomed->transform());
             // The child gets its Tracer first and is thus awake before its parent asks to be
             // destroyed. The parent's Tracer comes last because adding it triggers the hook.
             child->AddComponent<Tracer>();
             doomed->AddComponent<Tracer>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().Clear();
        c.make();
        // Two frames, so that a Start or Update that was merely put off to the second would be
        // caught too.
        Step(2);
        EXPECT_TRUE(calls().Contains("Doomed.Awake"));
        for (const char* name : {"Doomed", "Child"}) {
            SCOPED_TRACE(name);
            const std::string n = name;
            EXPECT_FALSE(calls().Contains(n + ".Start")) << calls().Joined();
            EXPECT_FALSE(calls().Contains(n + ".Update")) << calls().Joined();
            // Skipping Start does not skip the teardown: parent and child both get OnDestroy.
            EXPECT_TRUE(calls().Contains(n + ".OnDestroy"));
        }
        EXPECT_EQ(Find("Doomed"), nullptr);
        EXPECT_EQ(Find("Child"), nullptr);
    }
}

TEST_F(LifecycleTest, ExecutionOrderDecidesStartAndUpdateOrderAndTiesKeepSceneOrder) {
    // The scene order L1, N1, E1, N2, E2 differs from the execution order on purpose. Sorting puts
    // the early type first and the late type last, and within a type the scene order holds, so E1
    // precedes E2.
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "L1", "components": [{"type": "LateTracer"}]},
        {"name": "N1", "components": [{"type": "Tracer"}]},
        {"name": "E1", "components": [{"type": "EarlyTracer"}]},
        {"name": "N2", "components": [{"type": "Tracer"}]},
        {"name": "E2", "components": [{"type": "EarlyTracer"}]}]})"));
    EXPECT_EQ(calls().Joined(".Awake"), "E1.Awake E2.Awake N1.Awake N2.Awake L1.Awake");
    Step();
    EXPECT_EQ(calls().Joined(".Start"), "E1.Start E2.Start N1.Start N2.Start L1.Start");
    // The leading dot matters: ".Update" does not occur in "E1.LateUpdate" or "E1.FixedUpdate", so
    // those calls stay out of the list.
    EXPECT_EQ(calls().Joined(".Update"), "E1.Update E2.Update N1.Update N2.Update L1.Update");
    EXPECT_EQ(calls().Joined(".LateUpdate"),
              "E1.LateUpdate E2.LateUpdate N1.LateUpdate N2.LateUpdate L1.LateUpdate");

    // Added later, an early type still runs before the existing ordinary ones.
    (new GameObject("E3"))->AddComponent<EarlyTracer>();
    (new GameObject("N3"))->AddComponent<Tracer>();
    // This frame takes in the two new components with their Start. The record is then cleared, so
    // the check sees the updates of one ordinary frame.
    Step();
    calls().Clear();
    Step();
    // E3 goes after E2 but ahead of N1, and N3 after N2 but ahead of L1: order by type first, then
    // by age.
    EXPECT_EQ(calls().Joined(".Update"),
              "E1.Update E2.Update E3.Update N1.Update N2.Update N3.Update L1.Update");
}

TEST_F(LifecycleTest, StartsKeepExecutionOrderWhenAQueuedComponentDiedBeforeItsStart) {
    (new GameObject("Late"))->AddComponent<LateTracer>();
    auto* dies = (new GameObject("Dies"))->AddComponent<Tracer>();
    (new GameObject("Early"))->AddComponent<EarlyTracer>();
    // The component dies between being queued and being started. The two left must still be
    // sorted, Early before Late although Late was added first, and the dead one must not be
    // started.
    Object::DestroyImmediate(dies);
    Step();
    EXPECT_EQ(calls().Joined(".Start"), "Early.Start Late.Start");
}

}  // namespace
}  // namespace coretest
