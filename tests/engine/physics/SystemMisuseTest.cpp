// Programmer errors in driving the physics system stop at an assert (checked only where asserts
// are compiled in); the world's own system goes on working.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "PhysicsTestSupport.h"
#include "engine/core/Assert.h"
#include "engine/core/World.h"

using namespace engine;
using namespace physicstest;

namespace {

[[noreturn]] void ThrowingAssert(std::string_view, std::string_view message, const char*, int) {
    throw std::logic_error(std::string(message));
}

class SystemMisuse : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
#ifdef NDEBUG
        GTEST_SKIP() << "asserts are compiled out";
#endif
        previous_ = SetAssertHandler(&ThrowingAssert);
        Load(R"({"objects": [ )" + Ground() + R"(,
          { "name": "Box", "position": [0, 3, 0], "components": [
              { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    }
    void TearDown() override {
        SetAssertHandler(previous_);
        PhysicsTest::TearDown();
    }

    /// The box still falls and lands: the misuse left the world's system intact.
    void ExpectTheBoxStillLands() {
        Simulate(3.0f);
        EXPECT_NEAR(Get<Rigidbody>("Box")->position().y, 0.5f, 0.03f);
    }

private:
    AssertHandler previous_ = nullptr;
};

TEST_F(SystemMisuse, ComponentsJoiningASystemWithoutAWorldAssert) {
    PhysicsSystem detached;
    EXPECT_THROW(detached.AddBody(Get<Rigidbody>("Box")), std::logic_error);
    EXPECT_THROW(detached.AddCollider(Get<BoxCollider>("Box")), std::logic_error);
    EXPECT_EQ(detached.stepCount(), 0);
    ExpectTheBoxStillLands();
}

TEST_F(SystemMisuse, ASecondPhysicsSystemInOneWorldAsserts) {
    PhysicsSystem second;
    EXPECT_THROW(world->AddSystem(&second), std::logic_error);
    world->RemoveSystem(&second);
    EXPECT_NE(PhysicsSystem::current(), &second);
    ExpectTheBoxStillLands();
}

// A scratch system made and dropped beside the world's own (no world of its own) must leave the
// world's contacts as they were: here the bounce that the material combine gives.
using SecondSystem = PhysicsTest;

TEST_F(SecondSystem, DroppingAScratchSystemLeavesTheWorldsBouncesAlone) {
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Ball", "position": [0, 2, 0], "components": [
          { "type": "Rigidbody" },
          { "type": "SphereCollider", "fields": { "radius": 0.5, "material":
              { "name": "Rubber", "bounciness": 1, "bounceCombine": 3 } } } ] } ]})");
    { PhysicsSystem scratch; }
    float lowest = 10.0f, highAfterLowest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Step();
        const float y = Get<Rigidbody>("Ball")->position().y;
        if (y < lowest) {
            lowest = y;
            highAfterLowest = y;
        }
        highAfterLowest = std::max(highAfterLowest, y);
    }
    EXPECT_LT(lowest, 0.6f) << "the ball reached the ground";
    EXPECT_GT(highAfterLowest, 1.0f) << "and bounced back up";
}

}  // namespace
