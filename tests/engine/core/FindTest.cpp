// Finding objects and components: by name, path and tag, in children and parents, with and
// without inactive objects.
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestTypes.h"

namespace coretest {
namespace {

using namespace engine;

// Root (Player)
//   Active (Player) [Receiver]
//     Leaf
//   Hidden (Player, inactive) [Receiver]
//     Deep [Receiver]
// Other (player) [Receiver]
class FindTest : public CoreTest {
protected:
    // Objects are created in the same order as they stand in the tree, and the lists expected
    // below follow it: Root, Active, Hidden for objects, and Active, Hidden, Deep, Other for
    // receivers.
    void SetUp() override {
        CoreTest::SetUp();
        root = Make("Root", nullptr, "Player");
        active = Make("Active", root, "Player");
        leaf = Make("Leaf", active, "Untagged");
        hidden = Make("Hidden", root, "Player");
        deep = Make("Deep", hidden, "Untagged");
        other = Make("Other", nullptr, "player");
        activeReceiver = active->AddComponent<Receiver>();
        hiddenReceiver = hidden->AddComponent<Receiver>();
        deepReceiver = deep->AddComponent<Receiver>();
        otherReceiver = other->AddComponent<Receiver>();
        // Deep is not switched off itself. It counts as inactive through its parent, which is the
        // case many of the checks below depend on.
        hidden->SetActive(false);
    }
    // A null parent leaves the object at the root of the scene.
    static GameObject* Make(const char* name, GameObject* parent, const char* tag) {
        auto* go = new GameObject(name);
        go->tag = tag;
        if (parent) go->transform()->SetParent(parent->transform());
        return go;
    }
    GameObject *root, *active, *leaf, *hidden, *deep, *other;
    Receiver *activeReceiver, *hiddenReceiver, *deepReceiver, *otherReceiver;
};

TEST_F(FindTest, FindByNameOrPathSeesActiveObjectsOnlyAndComparesExactly) {
    struct Case {
        const char* query;
        const char* found;  // path of the object found, "" for none
    };
    // A bare name matches at any depth, so "Leaf" finds Root/Active/Leaf, while a path is followed
    // from a root object. "Root/Missing" finds nothing although its first part exists, and "root"
    // fails on case alone.
    const Case cases[] = {
        {"Active", "Root/Active"},
        {"Root/Active", "Root/Active"},
        {"Root/Active/Leaf", "Root/Active/Leaf"},
        {"Leaf", "Root/Active/Leaf"},
        {"Root", "Root"},
        {"Hidden", ""},
        {"Root/Hidden", ""},
        {"Root/Hidden/Deep", ""},
        {"Deep", ""},
        {"root", ""},
        {"Root/Missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        GameObject* go = Find(c.query);
        // A miss becomes an empty string, which matches the "" entries of the table and avoids
        // calling path() on null.
        EXPECT_EQ(go ? go->path() : std::string(), c.found);
    }
}

TEST_F(FindTest, FindByTagSkipsInactiveObjectsAndComparesCase) {
    // Root and Active both carry the tag and the first of them is returned. Hidden carries it too
    // but is passed over.
    EXPECT_EQ(GameObject::FindWithTag("Player"), root);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{root, active}));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("player"), std::vector<GameObject*>{other});
    EXPECT_EQ(GameObject::FindWithTag("PLAYER"), nullptr);
    EXPECT_TRUE(active->CompareTag("Player"));
    EXPECT_FALSE(active->CompareTag("player"));
    // Asked of a component, the comparison uses the tag of the object it sits on.
    EXPECT_TRUE(activeReceiver->CompareTag("Player"));

    // Once active again, Hidden is listed after Active, in its tree position.
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{root, active, hidden}));
}

TEST_F(FindTest, ChildrenByIndexAndByNameIncludeInactiveOnes) {
    Transform* t = root->transform();
    // Hidden is counted too, at index 1 after Active. The test stops here on a wrong count,
    // because the next lines dereference GetChild(1).
    ASSERT_EQ(t->childCount(), 2);
    EXPECT_EQ(t->GetChild(1)->gameObject(), hidden);
    EXPECT_EQ(t->GetChild(1)->GetChild(0)->gameObject(), deep);
    // The path is relative to this transform and reaches inactive objects, unlike the scene-wide
    // Find, which returns nothing for "Root/Hidden/Deep".
    EXPECT_EQ(t->Find("Hidden/Deep"), deep->transform());
    EXPECT_EQ(t->Find("Deep"), nullptr);  // direct children only
}

TEST_F(FindTest, FindObjectsOfTypeSeesActiveObjectsUnlessAskedForInactiveOnes) {
    // Two receivers are left out for different reasons: Hidden is inactive itself, Deep only
    // through its parent.
    EXPECT_EQ(FindObjectsOfType<Receiver>(), (std::vector<Receiver*>{activeReceiver, otherReceiver}));
    EXPECT_EQ(FindObjectsOfType<Receiver>(true),
              (std::vector<Receiver*>{activeReceiver, hiddenReceiver, deepReceiver, otherReceiver}));
    EXPECT_EQ(FindObjectOfType<Receiver>(), activeReceiver);
    // No object here has a Tuned, and a type without instances gives null.
    EXPECT_EQ(FindObjectOfType<Tuned>(), nullptr);

    active->SetActive(false);
    // With Active off, the next active receiver is the one on Other. Asking for inactive ones
    // brings back activeReceiver, the first in order.
    EXPECT_EQ(FindObjectOfType<Receiver>(), otherReceiver);
    EXPECT_EQ(FindObjectOfType<Receiver>(true), activeReceiver);
}

TEST_F(FindTest, ComponentsInChildrenSkipInactiveObjectsUnlessAsked) {
    EXPECT_EQ(root->GetComponentInChildren<Receiver>(), activeReceiver);
    EXPECT_EQ(root->GetComponentsInChildren<Receiver>(), std::vector<Receiver*>{activeReceiver});
    EXPECT_EQ(root->GetComponentsInChildren<Receiver>(true),
              (std::vector<Receiver*>{activeReceiver, hiddenReceiver, deepReceiver}));
    // The object the search starts from is held to the same rule: Hidden is inactive, so even its
    // own receiver is not found without the flag.
    EXPECT_EQ(hidden->GetComponentInChildren<Receiver>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Receiver>(true), hiddenReceiver);
    EXPECT_EQ(deep->GetComponentsInChildren<Receiver>(), std::vector<Receiver*>{});
    // Leaf has no receiver and no children; the search does not turn upwards to the one on Active.
    EXPECT_EQ(leaf->GetComponentInChildren<Receiver>(), nullptr);

    active->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Receiver>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Receiver>(true), activeReceiver);
}

TEST_F(FindTest, ComponentInParentSearchesItselfThenUpwards) {
    // Leaf has no receiver, so its parent's is returned. Active finds its own first, and Root ends
    // with null because nothing is above it.
    EXPECT_EQ(leaf->GetComponentInParent<Receiver>(), activeReceiver);
    EXPECT_EQ(active->GetComponentInParent<Receiver>(), activeReceiver);
    EXPECT_EQ(root->GetComponentInParent<Receiver>(), nullptr);
    // Each object has a Transform, so getting Leaf's own rather than Active's shows that the
    // search starts at the object itself.
    EXPECT_EQ(leaf->transform()->GetComponentInParent<Transform>(), leaf->transform());
}

}  // namespace
}  // namespace coretest
