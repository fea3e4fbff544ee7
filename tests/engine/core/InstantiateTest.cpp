// Copies of objects: settings copied, links into the copied tree remapped, run-time state fresh,
// the copy live at once.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

// Turret [Tracer, Tuned{speed, offset, gears, inside -> Barrel, outside -> Target}]
//   Barrel [Tuned (disabled)]
// Target
class InstantiateTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        target = new GameObject("Target");
        turret = new GameObject("Turret");
        turret->tag = "Enemy";
        turret->transform()->setPosition({3, 0, 4});
        barrel = new GameObject("Barrel");
        barrel->transform()->SetParent(turret->transform());
        // Set after parenting, so it is measured from the turret. The turret is not rotated, which
        // puts the barrel at (3, 0, 4) + (0, 1, 2) = (3, 1, 6) in the world.
        barrel->transform()->setLocalPosition({0, 1, 2});
        turret->AddComponent<Tracer>();
        tuned = turret->AddComponent<Tuned>();
        tuned->speed = 7.5f;
        tuned->offset = {1, 2, 3};
        tuned->gears = {3.5f, 2.0f, 1.25f};
        tuned->inside = barrel->transform();
        tuned->outside = target;
        // Stands for run-time state. It must not be 0 here, or a copied value could not be told
        // from a fresh one.
        tuned->hits = 5;
        // Disabled so that the tests can see whether a copy keeps the enabled flag.
        barrel->AddComponent<Tuned>()->setEnabled(false);
        // Adding the Tracer has already recorded Awake and OnEnable for the original; the tests
        // should see the calls of the copy alone.
        calls().Clear();
    }
    GameObject *target = nullptr, *turret = nullptr, *barrel = nullptr;
    Tuned* tuned = nullptr;
};

TEST_F(InstantiateTest, CopyHasTheSettingsAndTreeAndIsLive) {
    GameObject* copy = Object::Instantiate(turret);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Turret(Clone)");
    EXPECT_EQ(copy->tag, "Enemy");
    EXPECT_TRUE(Near(copy->transform()->position(), {3, 0, 4}));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    Transform* copyBarrel = copy->transform()->GetChild(0);
    // Only the root of the copy gets the "(Clone)" suffix; children keep their names.
    EXPECT_EQ(copyBarrel->gameObject()->name(), "Barrel");
    EXPECT_TRUE(Near(copyBarrel->localPosition(), {0, 1, 2}));

    auto* t = copy->GetComponent<Tuned>();
    ASSERT_NE(t, nullptr);
    // If this were the original component, most of the checks below would compare it with itself
    // and pass.
    ASSERT_NE(t, tuned);
    EXPECT_EQ(t->speed, 7.5f);
    EXPECT_TRUE(Near(t->offset, {1, 2, 3}));
    EXPECT_EQ(t->gears, (std::vector<float>{3.5f, 2.0f, 1.25f}));
    EXPECT_EQ(t->inside, copyBarrel) << "a link into the copied tree points at the copy";
    EXPECT_EQ(t->outside, target) << "a link out of the copied tree stays";
    EXPECT_EQ(t->hits, 0) << "run-time state is not copied";
    EXPECT_EQ(t->speedAtAwake, 7.5f) << "settings are in place before Awake";
    EXPECT_FALSE(copyBarrel->gameObject()->GetComponent<Tuned>()->enabled());

    // Live: woken at once, started before the next frame, found by type.
    EXPECT_EQ(calls().Joined(), "Turret(Clone).Awake Turret(Clone).OnEnable");
    // Start is not among the calls so far: it waits for the first frame, where it comes ahead of
    // Update.
    Step();
    EXPECT_TRUE(calls().Contains("Turret(Clone).Start"));
    EXPECT_TRUE(calls().Contains("Turret(Clone).Update"));
    EXPECT_EQ(FindObjectsOfType<Tracer>().size(), 2u);
    // The original is untouched.
    EXPECT_EQ(tuned->inside, barrel->transform());
    EXPECT_EQ(tuned->hits, 5);
}

TEST_F(InstantiateTest, CopyOfAChildIsARootAtTheChildsWorldPose) {
    barrel->AddComponent<Receiver>();
    GameObject* copy = Object::Instantiate(barrel);
    // The parent link leads out of the copied tree and is dropped, yet the world position stays at
    // (3, 1, 6) instead of falling back to the local (0, 1, 2).
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_TRUE(Near(copy->transform()->position(), {3, 1, 6}));
    EXPECT_NE(copy->GetComponent<Receiver>(), nullptr);

    GameObject* placed = Object::Instantiate(turret, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(placed->transform()->position(), {10, 0, 0}));
    // A turn of 90 degrees about Y takes forward from (0, 0, 1) to (1, 0, 0). It likewise takes
    // the barrel's offset (0, 1, 2) to (2, 1, 0), so the child ends at (10, 0, 0) + (2, 1, 0) =
    // (12, 1, 0).
    EXPECT_TRUE(Near(placed->transform()->forward(), {1, 0, 0}));
    // The child moves along with its copied parent.
    EXPECT_TRUE(Near(placed->transform()->GetChild(0)->position(), {12, 1, 0}));
}

// Game code caches its spawn pose in Awake; a copy placed by Instantiate must already stand there.
TEST_F(InstantiateTest, AwakeOfACopyPlacedByInstantiateSeesTheGivenPose) {
    Vector3 seenPosition, seenForward;
    // Turret has the only Tracer, so the pose seen is that of the copied root. Were the pose
    // applied after waking, the hook would see the original's (3, 0, 4).
    Tracer::hook = [&](Tracer& self, std::string_view cb) {
        if (cb == "Awake") {
            seenPosition = self.transform()->position();
            seenForward = self.transform()->forward();
        }
    };
    Object::Instantiate(turret, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(seenPosition, {10, 0, 0}));
    EXPECT_TRUE(Near(seenForward, {1, 0, 0}));
}

TEST_F(InstantiateTest, CopyOfAnInactiveObjectIsInactiveAndAsleep) {
    turret->SetActive(false);
    // Switching the turret off records its own OnDisable, which must not be mistaken for a call on
    // the copy.
    calls().Clear();
    GameObject* copy = Object::Instantiate(turret);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(calls().Joined(), "");
    // Activation runs the delayed Awake and OnEnable within this call, without a frame. The
    // settings had been copied by then, as speedAtAwake shows.
    copy->SetActive(true);
    EXPECT_EQ(calls().Joined(), "Turret(Clone).Awake Turret(Clone).OnEnable");
    EXPECT_EQ(copy->GetComponent<Tuned>()->speedAtAwake, 7.5f);
}

}  // namespace
}  // namespace coretest
