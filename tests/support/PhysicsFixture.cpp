/*
 * Adds physics to the headless fixture: SetUp registers the component types and gives the new
 * world its physics system, which RestartWorld repeats for each replacement world.
 */
#include "tests/support/PhysicsFixture.h"

#include <memory>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/WheelCollider.h"

namespace testsupport {

void AddPhysics(engine::World& world) { world.AddSystem(std::make_unique<engine::PhysicsSystem>()); }

void PhysicsFixture::SetUp() {
    // The base makes the world that AddPhysics needs, so it runs first.
    HeadlessFixture::SetUp();
    engine::RegisterPhysicsTypes();
    engine::RegisterWheelColliderType();
    AddPhysics(*world);
}

void PhysicsFixture::RestartWorld() {
    // Resetting first destroys the old world before the new one is constructed; assigning alone
    // would overlap them.
    world.reset();
    world = std::make_unique<engine::World>();
    AddPhysics(*world);
}

std::string PhysicsFixture::GroundJson(float size, const std::string& extraComponents,
                                       const std::string& name) {
    const std::string s = std::to_string(size);
    return R"({ "name": ")" + name + R"(", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider",
                "fields": { "size": [)" +
           s + ", 1, " + s + R"(] } } )" + extraComponents + " ] }";
}

}  // namespace testsupport
