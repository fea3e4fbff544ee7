/*
 * Sets up what the physics tests share: a fixture that registers types before each test, loads
 * scene text and finds components by object path, and a behaviour that records its contacts. A
 * scene can name the recorder as a component because its type is registered in SetUp, ahead of the
 * first load.
 */
#pragma once
// Fixture and probe components shared by the physics tests.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsFixture.h"

namespace physicstest {

using namespace engine;

/// Counts the physics callbacks its object receives and keeps the last collision.
class ContactProbe : public Behaviour {
public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    std::vector<std::string> log;  ///< "<callback> <other object name>", in order
    Collision lastEnter;
    bool throwOnEnter = false;

    void OnTriggerEnter(Collider* other) override { Note(triggerEnter, "TriggerEnter", other); }
    void OnTriggerStay(Collider* other) override { Note(triggerStay, "TriggerStay", other); }
    void OnTriggerExit(Collider* other) override { Note(triggerExit, "TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        lastEnter = c;
        Note(collisionEnter, "CollisionEnter", c.collider);
    }
    void OnCollisionStay(const Collision& c) override { Note(collisionStay, "CollisionStay", c.collider); }
    void OnCollisionExit(const Collision& c) override { Note(collisionExit, "CollisionExit", c.collider); }

private:
    // Counts and logs before it may throw, so a test can still see that a failing callback
    // arrived. Stay and exit callbacks do not throw.
    void Note(int& counter, const char* what, Collider* other) {
        ++counter;
        log.push_back(std::string(what) + " " + other->gameObject()->name());
        if (throwOnEnter && (std::string(what) == "TriggerEnter" || std::string(what) == "CollisionEnter"))
            throw std::runtime_error("probe failed on purpose");
    }
};

inline void RegisterTestTypes() {
    RegisterPhysicsTypes();
    TypeRegistry& r = TypeRegistry::Get();
    // SetUp runs for every test, so the lookup keeps the type from being registered twice.
    if (!r.Find("ContactProbe")) r.Register<ContactProbe>("ContactProbe");
}

class PhysicsTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterTestTypes();
    }

    /// Loads a scene and fails the test on a load error.
    void Load(const std::string& json) {
        // A failed ASSERT leaves this helper but not the calling test, which runs on without its
        // scene.
        ASSERT_TRUE(LoadScene(json)) << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* go = Find(path);
        // A missing object is recorded as a failure and yields null; a missing component adds no
        // failure here, so callers check the pointer.
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// A ground box: top face at y = 0, 40 m square.
    static std::string Ground(const std::string& extra = "") { return GroundJson(40.0f, extra); }
};

}  // namespace physicstest
