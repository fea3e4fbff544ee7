#pragma once
// A headless world with the physics system added and the physics types registered (Rigidbody,
// the colliders, WheelCollider), for every suite that simulates bodies. Each test's world starts
// with default physics settings and no named materials (both belong to the world).
//
//   class MyTest : public testsupport::PhysicsFixture {};
//   TEST_F(MyTest, BoxLands) {
//       ASSERT_TRUE(LoadScene(R"({"objects": [)" + GroundJson() + "]}"));
//       Simulate(1.0f);
//   }
#include <string>

#include "engine/core/World.h"
#include "tests/support/HeadlessFixture.h"

namespace testsupport {

/// Adds a PhysicsSystem to `world` (what every physics fixture does after making a world).
void AddPhysics(engine::World& world);

class PhysicsFixture : public HeadlessFixture {
protected:
    void SetUp() override;

    /// Replaces the world with a fresh one with physics, as a new run of the program would have.
    void RestartWorld();

    /// Scene-file object: a static box named `name` whose top face lies at y = 0, `size` m
    /// square and 1 m thick; `extraComponents` (",{...}") are appended to its component list.
    static std::string GroundJson(float size = 40.0f, const std::string& extraComponents = "",
                                  const std::string& name = "Ground");
};

}  // namespace testsupport
