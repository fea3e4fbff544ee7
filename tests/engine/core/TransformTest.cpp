// Transform: points through a parent chain, reparenting, turning, and the hierarchy rules.
#include <cstring>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

using TransformTest = CoreTest;

// A new child hangs under its parent with the local pose kept, so every later setLocal call is
// measured in the parent's space. Pass no parent to get a root.
Transform* Make(const char* name, Transform* parent = nullptr) {
    auto* go = new GameObject(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->transform();
}

// G: moved, turned on all axes and non-uniformly scaled; P: turned and stretched; C: pitched.
struct Chain {
    // Members are initialised in the order they are declared, so g has to stand before p and p
    // before c. Reordering them would hand Make a parent pointer that is not set yet.
    Transform* g = Make("G");
    Transform* p = Make("P", g);
    Transform* c = Make("C", p);
    Chain() {
        g->setLocalPosition({1, 2, 3});
        g->setLocalRotation(Quaternion::Euler(10, 20, 30));
        // The uneven scales matter. C is pitched 45 degrees under P's stretch of 3 in y, so its
        // world matrix is sheared and cannot be written as one position, rotation and scale.
        // Shortcuts that combine those three separately would miss the points below.
        g->setLocalScale({2, 1, 0.5f});
        p->setLocalPosition({0, 1, 0});
        p->setLocalRotation(Quaternion::Euler(0, 90, 0));
        p->setLocalScale({1, 3, 1});
        c->setLocalPosition({1, 0, 2});
        c->setLocalRotation(Quaternion::Euler(45, 0, 0));
    }
};

TEST_F(TransformTest, TransformPointAndItsInverseRoundTripThroughAScaledTurnedChain) {
    Chain chain;
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {-3, 2.5f, 7}, {100, -50, 0.25f}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::PrintToString(p));
        const Vector3 world = chain.c->TransformPoint(p);
        // The tolerance is wide because a point 100 units out passes through several float
        // matrices both ways.
        EXPECT_TRUE(Near(chain.c->InverseTransformPoint(world), p, 1e-3f));
        EXPECT_TRUE(Near(world, chain.c->localToWorldMatrix().MultiplyPoint(p), 1e-3f));
    }
    // A transform's position is its local position taken as a point of the parent's space. Its own
    // rotation and scale play no part.
    EXPECT_TRUE(Near(chain.c->position(), chain.p->TransformPoint(chain.c->localPosition())));
    // Directions turn but keep their length; vectors also scale.
    const Vector3 d = chain.c->TransformDirection({0, 0, 2});
    // The length stays 2 although both ancestors scale.
    EXPECT_NEAR(d.magnitude(), 2.0f, 1e-5f);
    EXPECT_TRUE(Near(chain.c->InverseTransformDirection(d), {0, 0, 2}));
    // Vectors are stretched on the way out, so the way back has to undo the scale as well as the
    // turn.
    EXPECT_TRUE(Near(chain.c->InverseTransformVector(chain.c->TransformVector({1, 2, 3})), {1, 2, 3}, 1e-4f));
}

// The world matrix made afresh up the chain, as the cache must give it, bit for bit.
Matrix4x4 FreshWorld(const Transform* t) {
    // The product is built from the root down, as (G * P) * C. Float matrix products are not
    // associative to the last bit, so grouping them as G * (P * C) could fail the bitwise
    // comparison with no real error in the pose.
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? FreshWorld(t->parent()) * local : local;
}

// Comparing bytes is stricter than comparing floats: 0 and -0 count as different, and a NaN equals
// itself when its bits agree. It relies on m being an array inside the matrix, since sizeof a
// pointer would cover a few bytes only.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

TEST_F(TransformTest, CachedWorldMatricesFollowEveryChangeOfTheTransformOrItsParents) {
    Chain chain;
    Transform* other = Make("Other");
    other->setLocalPosition({-4, 0, 9});
    other->setLocalRotation(Quaternion::Euler(0, -30, 5));
    // Every transform is checked after every change, including those the change should not touch,
    // so both a missed update and a wrong parent link show up.
    Transform* const all[] = {chain.g, chain.p, chain.c, other};
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The steps build on each other and must keep their order. For example, "grandparent moves
    // without it" needs the parent to have left just before, and the zero scale comes last, when
    // the grandparent has no children to pass it on to.
    const Change changes[] = {
        {"grandparent moves",
         [&] {
             chain.g->setLocalPosition({5, -1, 2});
         }},
        {"grandparent turns", [&] { chain.g->setLocalRotation(Quaternion::Euler(0, 45, 10)); }},
        {"parent scales",
         [&] {
             chain.p->setLocalScale({0.5f, 2, 1});
         }},
        {"child placed in world space",
         [&] {
             chain.c->setPosition({3, 3, 3});
         }},
        {"parent turned in world space", [&] { chain.p->Rotate(Vector3(0, 1, 0), 30, Space::World); }},
        {"grandparent turned round a point",
         [&] {
             chain.g->RotateAround({0, 0, 0}, {0, 1, 0}, 15);
         }},
        {"child looks at a point", [&] { chain.c->LookAt(Vector3(10, 0, 10)); }},
        {"child moves under another root, world pose kept", [&] { chain.c->SetParent(other, true); }},
        {"its new root moves",
         [&] {
             other->Translate({1, 2, 3});
         }},
        {"child back under the parent, local pose kept", [&] { chain.c->SetParent(chain.p, false); }},
        {"parent leaves the grandparent", [&] { chain.p->SetParent(nullptr, true); }},
        {"grandparent moves without it",
         [&] {
             chain.g->setLocalPosition({0, 0, 0});
         }},
        {"parent back under the grandparent", [&] { chain.p->SetParent(chain.g, false); }},
        {"the same value written again", [&] { chain.g->setLocalPosition(chain.g->localPosition()); }},
        {"grandparent's children detached", [&] { chain.g->DetachChildren(); }},
        {"grandparent scaled to zero",
         [&] {
             chain.g->setLocalScale({0, 0, 0});
         }},
    };
    // Reading both matrices of all four transforms also leaves them computed before the next
    // change. A setter that failed to mark a descendant as out of date would then return the old
    // bits here.
    auto check = [&](const char* after) {
        for (Transform* t : all) {
            SCOPED_TRACE(std::string(after) + ": " + t->gameObject()->name());
            const Matrix4x4 fresh = FreshWorld(t);
            EXPECT_TRUE(SameBits(t->localToWorldMatrix(), fresh));
            EXPECT_TRUE(SameBits(t->worldToLocalMatrix(), fresh.inverse()));
        }
    };
    // This first pass matters for the same reason: it makes sure the very first change already has
    // earlier results to replace.
    check("at first");
    for (const Change& change : changes) {
        change.apply();
        check(change.what);
    }
    // Reparented under a scaled-to-zero root: the inverse is singular, so zero.
    chain.p->SetParent(chain.g, true);
    // The world pose cannot be kept under a parent of zero scale, so the test asks for the exact
    // zero matrix instead of a pose.
    EXPECT_TRUE(SameBits(chain.p->worldToLocalMatrix(), Matrix4x4::zero()));
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalPoseOnRequest) {
    Transform* parent = Make("Parent");
    parent->setPosition({1, 1, 1});
    parent->setRotation(Quaternion::Euler(0, 90, 0));
    parent->setLocalScale({2, 2, 2});

    Transform* a = Make("A");
    a->setPosition({5, 0, 0});
    a->setRotation(Quaternion::Euler(0, 30, 0));
    // Keeping the world pose means solving for a new local one. The offset from the parent is (4,
    // -1, -1); turned back by 90 degrees it is (1, -1, 4), and halved for the scale it gives a
    // local position of (0.5, -0.5, 2).
    a->SetParent(parent);  // world pose stays
    EXPECT_TRUE(Near(a->position(), {5, 0, 0}));
    EXPECT_TRUE(a->rotation() == Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(Near(a->lossyScale(), {1, 1, 1}));
    EXPECT_EQ(a->parent(), parent);

    Transform* b = Make("B");
    b->setPosition({5, 0, 0});
    b->SetParent(parent, false);  // local pose stays
    EXPECT_TRUE(Near(b->localPosition(), {5, 0, 0}));
    EXPECT_TRUE(Near(b->position(), parent->TransformPoint({5, 0, 0})));
    // The local (5, 0, 0) is doubled to (10, 0, 0), turned 90 degrees about y to (0, 0, -10), then
    // moved by (1, 1, 1), which gives (1, 1, -9).
    EXPECT_TRUE(Near(b->position(), {1, 1, -9}));

    a->SetParent(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_TRUE(Near(a->position(), {5, 0, 0}));
    // Under the parent the local scale had to be 0.5 to look like 1. Leaving must turn it back to
    // 1, or the object would shrink.
    EXPECT_TRUE(Near(a->localScale(), {1, 1, 1}));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithWorldUp) {
    Transform* t = Make("Eye");
    t->setPosition({1, 0, 1});
    t->LookAt(Vector3{11, 0, 11});
    EXPECT_TRUE(Near(t->forward(), Vector3{1, 0, 1}.normalized()));
    EXPECT_TRUE(Near(t->up(), {0, 1, 0}));

    t->LookAt(Vector3{1, 10, 11});  // up and ahead: pitched, no roll
    // From (1, 0, 1) the target lies at (0, 10, 10), so forward is halfway between up and ahead.
    EXPECT_TRUE(Near(t->forward(), Vector3{0, 1, 1}.normalized()));
    EXPECT_NEAR(t->right().y, 0.0f, 1e-5f);
    // A level right axis alone would also fit an eye turned upside down; this rules that out.
    EXPECT_GT(t->up().y, 0.0f);

    Transform* target = Make("Target");
    target->setPosition({1, 0, -5});
    t->LookAt(*target);
    EXPECT_TRUE(Near(t->forward(), {0, 0, -1}));
}

TEST_F(TransformTest, RotateTurnsAboutLocalOrWorldAxes) {
    // Facing +x; a pitch about its own right axis tips the nose down, about world x it does not.
    Transform* self = Make("Self");
    self->setRotation(Quaternion::Euler(0, 90, 0));
    // After the 90 degree yaw the object's own right axis is world -z. Pitching about it sends
    // forward from +x to straight down and brings up round to +x.
    self->Rotate(Vector3{90, 0, 0}, Space::Self);
    EXPECT_TRUE(Near(self->forward(), {0, -1, 0}));
    EXPECT_TRUE(Near(self->up(), {1, 0, 0}));

    Transform* world = Make("World");
    world->setRotation(Quaternion::Euler(0, 90, 0));
    // Forward already lies along world x, the axis of the turn, so it stays put and only up
    // swings, from +y to +z.
    world->Rotate(Vector3{90, 0, 0}, Space::World);
    EXPECT_TRUE(Near(world->forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(world->up(), {0, 0, 1}));

    Transform* axis = Make("Axis");
    axis->Rotate(Vector3::up(), 90, Space::Self);
    EXPECT_TRUE(Near(axis->forward(), {1, 0, 0}));
}

TEST_F(TransformTest, RotateAroundMovesAndTurnsAboutAPoint) {
    Transform* t = Make("T");
    t->setPosition({2, 0, 0});
    t->RotateAround({1, 0, 0}, Vector3::up(), 90);
    // The offset from the pivot is (1, 0, 0). Turned 90 degrees about y it becomes (0, 0, -1), and
    // adding the pivot back gives (1, 0, -1).
    EXPECT_TRUE(Near(t->position(), {1, 0, -1}));
    EXPECT_TRUE(Near(t->forward(), {1, 0, 0}));
}

TEST_F(TransformTest, EulerAnglesStoreNegativePitchAsUpTo360) {
    struct Case {
        Vector3 set, expected;
    };
    // A negative angle reads back one full turn higher on each axis, not on pitch alone: -10
    // becomes 350, -90 becomes 270 and -45 becomes 315.
    const Case cases[] = {
        {{-10, 0, 0}, {350, 0, 0}},
        {{10, 0, 0}, {10, 0, 0}},
        {{-10, -90, 0}, {350, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.set));
        Transform* t = Make("T");
        t->setEulerAngles(c.set);
        EXPECT_TRUE(Near(t->eulerAngles(), c.expected, 1e-3f));
    }
}

TEST_F(TransformTest, HierarchyQueries) {
    Chain chain;
    Transform* sibling = Make("S", chain.g);
    EXPECT_TRUE(chain.c->IsChildOf(chain.g));
    // A transform counts as a child of itself, so callers that need a true descendant must rule
    // out equality first.
    EXPECT_TRUE(chain.c->IsChildOf(chain.c));
    EXPECT_FALSE(chain.g->IsChildOf(chain.c));
    EXPECT_FALSE(sibling->IsChildOf(chain.p));
    EXPECT_EQ(chain.c->root(), chain.g);
    EXPECT_EQ(chain.c->gameObject()->path(), "G/P/C");

    // Children keep the order in which they were attached: P is 0 and S is 1. That makes 2 the
    // first index past the end.
    EXPECT_EQ(chain.g->GetChild(1), sibling);
    for (int bad : {-1, 2}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(chain.g->GetChild(bad), std::out_of_range);
    }
    EXPECT_THROW(chain.c->GetChild(0), std::out_of_range);
}

TEST_F(TransformTest, SetParentRefusesCyclesWithAnError) {
    Chain chain;
    // G is C's grandparent, so this would close a loop. The check has to look beyond the direct
    // parent.
    chain.g->SetParent(chain.c);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
    chain.p->SetParent(chain.p);
    EXPECT_EQ(CountLogs(LogType::Error), 2);
    // A refused call must leave both sides of each link as they were, so the parents and G's child
    // count are checked together.
    EXPECT_EQ(chain.g->parent(), nullptr);
    EXPECT_EQ(chain.p->parent(), chain.g);
    EXPECT_EQ(chain.c->parent(), chain.p);
    EXPECT_EQ(chain.g->childCount(), 1);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsTheParent) {
    Transform* parent = Make("P");
    Transform* child = Make("C", parent);
    child->gameObject()->AddComponent<Tracer>();
    // Drops whatever adding the component recorded, so the text compared below starts with the
    // switching.
    calls().Clear();

    parent->gameObject()->SetActive(false);
    // The child's own flag is untouched; only the combined state with its parent turns off, and
    // that is enough to send OnDisable.
    EXPECT_TRUE(child->gameObject()->activeSelf());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_EQ(calls().Joined(), "C.OnDisable");

    parent->gameObject()->SetActive(true);
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
    // The record was not cleared after switching off, so both calls appear, once each and in
    // order.
    EXPECT_EQ(calls().Joined(), "C.OnDisable C.OnEnable");

    // Moving under an inactive parent switches off; moving out switches back on.
    Transform* off = Make("Off");
    off->gameObject()->SetActive(false);
    calls().Clear();
    child->SetParent(off);
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
    EXPECT_EQ(calls().Joined(), "C.OnDisable C.OnEnable");
}

}  // namespace
}  // namespace coretest
