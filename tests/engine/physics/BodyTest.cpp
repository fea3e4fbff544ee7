/*
 * Runs Rigidbody and Collider through whole scenes: each test loads objects from JSON, steps the
 * physics and compares the body, and often its Transform, with values worked out by hand. One
 * physics step is 0.02 s, so Simulate(1.0f) means 50 steps, and many expected numbers rest on
 * that. Position changes show only after a step, while velocity changes can be read back at once.
 * Scenes without Ground() have nothing to land on, so bodies there fall freely unless gravity is
 * off.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/core/Time.h"

using namespace engine;
using namespace physicstest;

namespace {

class Bodies : public PhysicsTest {};

/// Applies one force every physics step.
class Pusher : public Behaviour {
public:
    // Zero until the test sets it, so it must be set before the first step.
    Vector3 force;
    ForceMode mode = ForceMode::Force;
    // Needs a Rigidbody on the same object, because the result is used without a null check.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force, mode); }
};

/// A collider without a shape, as wheel colliders are: it only knows its body.
class RayOnly : public Collider {
public:
    // Null means there is no geometry to collide with or to hit with a ray; attachedRigidbody must
    // work all the same.
    btCollisionShape* BuildShape(const Vector3&) const override { return nullptr; }
};

TEST_F(Bodies, FallingBoxLandsAndRests) {
    // Ground() returns the JSON text of one object, so a comma has to follow it before the next.
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Box", "position": [0, 3, 0], "components": [
          { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Box");
    Simulate(0.2f);
    EXPECT_LT(rb->velocity().y, -1.0f) << "falls under gravity";
    Simulate(3.0f);
    // The ground's surface is at y = 0 and the unit box has a half height of 0.5, so its centre
    // comes to rest at 0.5.
    EXPECT_NEAR(rb->position().y, 0.5f, 0.03f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(Find("Box")->transform()->position().y, rb->position().y, 1e-5f)
        << "transform follows the body";
    EXPECT_TRUE(Find("Box")->transform()->up() == Vector3::up()) << "lands flat, no tumbling";
}

TEST_F(Bodies, ForceModesGiveTheExpectedVelocityAfterOneSecond) {
    // 10 N-ish along x every step for 1 s on a 2 kg body, no gravity.
    struct Case {
        ForceMode mode;
        float expected;  // m/s
    } cases[] = {
        {ForceMode::Force, 10.0f / 2.0f},         // F/m x t
        {ForceMode::Acceleration, 10.0f},         // a x t
        {ForceMode::Impulse, 50 * 10.0f / 2.0f},  // steps x J/m
        {ForceMode::VelocityChange, 50 * 10.0f},  // steps x dv
    };
    for (const Case& c : cases) {
        // Loading again for each mode gives a fresh body at rest, so no speed carries over from
        // the case before.
        Load(R"({"objects": [ { "name": "Body", "components": [
            { "type": "Rigidbody", "fields": { "mass": 2, "useGravity": false, "angularDrag": 0 } },
            { "type": "SphereCollider" } ] } ]})");
        auto* p = Find("Body")->AddComponent<Pusher>();
        p->force = Vector3(10, 0, 0);
        p->mode = c.mode;
        Simulate(1.0f);
        EXPECT_NEAR(Get<Rigidbody>("Body")->velocity().x, c.expected, c.expected * 1e-3f)
            << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(Bodies, TorqueAndPointForcesTurnTheBody) {
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody", "fields": { "useGravity": false, "angularDrag": 0 } },
        { "type": "BoxCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    // A 1 kg unit cube has I = m (1 + 1) / 12 about every axis.
    EXPECT_NEAR(rb->inertiaTensor().x, 1.0f / 6.0f, 1e-4f);
    // VelocityChange leaves inertia out and acts at once: the spin reads 2 rad/s with no step in
    // between.
    rb->AddTorque(Vector3(0, 2, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-5f);
    // The impulse acts 1 m from the centre, so it both pushes and turns the body. No step has run,
    // so the centre is still at the origin and the lever arm is exactly (1, 0, 0).
    rb->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-5f);
    // r x J = (1,0,0) x (0,0,1) = (0,-1,0); dw = J / I.
    EXPECT_NEAR(rb->angularVelocity().y, 2.0f - 6.0f, 1e-3f);
    // A point moves with v + w x r. With w = (0, -4, 0) and r = (1, 0, 0) the spin adds (0, 0, 4),
    // which makes (0, 0, 5) in total.
    EXPECT_TRUE(rb->GetPointVelocity(Vector3(1, 0, 0)) ==
                Vector3(0, 0, 1) + Vector3::Cross(rb->angularVelocity(), Vector3(1, 0, 0)));
}

TEST_F(Bodies, MaxAngularVelocityClampsAfterEachStep) {
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody", "fields": { "useGravity": false, "angularDrag": 0 } },
        { "type": "SphereCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    rb->AddTorque(Vector3(0, 50, 0), ForceMode::VelocityChange);
    // The limit is applied by the step, so the check needs one. Angular drag is 0, which leaves
    // the limit as the only thing that can bring 50 down to 7.
    Step();
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 7.0f, 1e-3f) << "default limit 7 rad/s";
}

TEST_F(Bodies, CentreOfMassOffsetKeepsTheObjectPose) {
    Load(R"({"objects": [ { "name": "Body", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
        { "type": "Rigidbody", "fields": { "useGravity": false } },
        { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    Transform* t = Find("Body")->transform();
    EXPECT_TRUE(rb->centerOfMass() == Vector3::zero());
    // The offset is in the object's local space. Moving the centre of mass must not move the
    // object, although the simulated body is now centred elsewhere.
    rb->setCenterOfMass(Vector3(0, -0.3f, 0.5f));
    EXPECT_TRUE(t->position() == Vector3(1, 2, 3));
    EXPECT_TRUE(rb->worldCenterOfMass() == t->TransformPoint(Vector3(0, -0.3f, 0.5f)));
    // Spinning about the centre of mass moves the origin around it; the object pose stays the
    // body pose times the inverse offset.
    rb->setAngularVelocity(Vector3(0, 1, 0));
    Simulate(1.0f);
    EXPECT_NEAR(Vector3::Distance(rb->worldCenterOfMass(), t->TransformPoint(Vector3(0, -0.3f, 0.5f))), 0,
                1e-4f);
    // A yaw of 90 degrees turns the local offset (0, -0.3, 0.5) into (0.5, -0.3, 0), so the centre
    // has to stay at (1.5, 1.7, 3).
    EXPECT_NEAR(Vector3::Distance(rb->worldCenterOfMass(),
                                  Vector3(1, 2, 3) + Quaternion::Euler(0, 90, 0) * Vector3(0, -0.3f, 0.5f)),
                0, 1e-3f)
        << "the centre of mass stays put";
    // The origin circles the centre at a radius of 0.5 m. Close to 1 rad of turn moves it almost
    // 0.48 m, well over the limit.
    EXPECT_GT(Vector3::Distance(t->position(), Vector3(1, 2, 3)), 0.1f);

    // A child collider moves the computed centre; a custom one stays until reset.
    rb->ResetCenterOfMass();
    EXPECT_TRUE(rb->centerOfMass() == Vector3::zero());
}

TEST_F(Bodies, SceneCentreOfMassAndChildCollidersJoinTheBody) {
    Load(R"({"objects": [ { "name": "Car", "components": [
        { "type": "Rigidbody", "fields": { "mass": 1200, "centerOfMass": [0, -0.2, 0.1], "useGravity": false } } ],
        "children": [ { "name": "Body", "position": [0, 0.5, 0], "components": [
            { "type": "BoxCollider", "fields": { "size": [2, 1, 4] } } ] } ] } ]})");
    auto* rb = Get<Rigidbody>("Car");
    auto* box = Get<BoxCollider>("Car/Body");
    // The collider sits on the child and the Rigidbody on the parent, so the body is found by
    // going up the hierarchy.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // A centre given in the scene wins over the one computed from the colliders, until
    // ResetCenterOfMass drops it.
    EXPECT_TRUE(rb->centerOfMass() == Vector3(0, -0.2f, 0.1f));
    EXPECT_FLOAT_EQ(rb->mass(), 1200.0f);
    const Bounds b = box->bounds();
    EXPECT_TRUE(b.center == Vector3(0, 0.5f, 0));
    EXPECT_TRUE(b.size() == Vector3(2, 1, 4));
    rb->ResetCenterOfMass();
    EXPECT_TRUE(rb->centerOfMass() == Vector3(0, 0.5f, 0)) << "computed from the colliders";
}

TEST_F(Bodies, WorldMatricesBelowABodyFollowItsSteps) {
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody" }, { "type": "SphereCollider" } ],
        "children": [ { "name": "Mark", "position": [0, 1, 0.5] } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    // Mark sits at (0, 1, 0.5), on the spin axis (0, 2, 1), so the spin turns it in place. Its
    // world position changes through the fall, so gravity has to stay on for the distance check.
    rb->setAngularVelocity(Vector3(0, 2, 1));
    Transform* mark = Find("Body/Mark")->transform();
    for (int i = 0; i < 5; ++i) {
        // The read before the step matters: a matrix kept from it and not renewed by the step
        // would fail the checks below.
        const Vector3 before = mark->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
        Step();
        const Vector3 now = mark->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero());
        EXPECT_GT(Vector3::Distance(before, now), 1e-3f) << "step " << i;
        EXPECT_LT(Vector3::Distance(now, mark->position()), 1e-4f) << "step " << i;
        EXPECT_LT(
            Vector3::Distance(mark->worldToLocalMatrix().MultiplyPoint3x4(mark->position()), Vector3::zero()),
            1e-4f)
            << "step " << i;
    }
}

TEST_F(Bodies, TeleportThroughTheTransformKeepsVelocity) {
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody", "fields": { "useGravity": false } }, { "type": "SphereCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    rb->setVelocity(Vector3(3, 0, 0));
    Step();
    // Writing to the Transform moves the body at the next step, before it integrates. The velocity
    // of 3 m/s then adds 0.06, giving 100.06.
    Find("Body")->transform()->setPosition(Vector3(100, 5, 0));
    Find("Body")->transform()->setRotation(Quaternion::Euler(0, 45, 0));
    Step();
    EXPECT_NEAR(rb->position().x, 100.0f + 3.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(rb->position().y, 5.0f, 1e-4f);
    EXPECT_TRUE(rb->rotation() == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(rb->velocity() == Vector3(3, 0, 0));
}

TEST_F(Bodies, ConstraintsFreezeAxes) {
    // Frozen x position and all rotation: a push along x and a spin do nothing; y still falls.
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody", "fields": { "constraints": 114 } }, { "type": "BoxCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    rb->AddForce(Vector3(5, 0, 2), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(1, 2, 3), ForceMode::VelocityChange);
    // Off centre, this impulse would also spin the body. Only the push may remain: on 1 kg it adds
    // 10 m/s along z to the 2 from above.
    rb->AddForceAtPosition(Vector3(0, 0, 10), Vector3(1, 1, 0), ForceMode::Impulse);
    Simulate(0.5f);
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f);
    EXPECT_GT(rb->position().z, 0.5f);
    EXPECT_LT(rb->position().y, -1.0f);
    EXPECT_TRUE(rb->rotation() == Quaternion::identity());
}

TEST_F(Bodies, KinematicMovePositionPushesADynamicBox) {
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Pusher", "position": [-2, 0.5, 0], "components": [
          { "type": "Rigidbody", "fields": { "isKinematic": true } }, { "type": "BoxCollider" } ] },
      { "name": "Box", "position": [0, 0.5, 0], "components": [
          { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    auto* pusher = Get<Rigidbody>("Pusher");
    auto* box = Get<Rigidbody>("Box");
    Step(5);
    for (int i = 1; i <= 100; ++i) {
        // The target is worked out from i and not from the last position, so no error builds up
        // and step 100 ends at x = 1. Each MovePosition counts for one step, which is why it is
        // called again before every Step.
        pusher->MovePosition(Vector3(-2.0f + 0.03f * static_cast<float>(i), 0.5f, 0));  // 1.5 m/s
        Step();
    }
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(Find("Pusher")->transform()->position().x, 1.0f, 1e-4f);
    // The pusher's front face ends at x = 1.5, which puts a touching box at 2.0; the limit of 1.8
    // leaves room for contact slack.
    EXPECT_GT(box->position().x, 1.8f) << "pushed ahead of the pusher";
    EXPECT_NEAR(pusher->velocity().x, 1.5f, 1e-2f) << "a kinematic body has the velocity of its motion";
    Step();
    EXPECT_TRUE(pusher->velocity() == Vector3::zero()) << "no move, no velocity";
}

TEST_F(Bodies, SwitchingKinematicOnAndOffStartsAtRest) {
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody", "fields": { "useGravity": false } }, { "type": "SphereCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    rb->setVelocity(Vector3(0, 0, 4));
    rb->setIsKinematic(true);
    EXPECT_TRUE(rb->velocity() == Vector3::zero());
    rb->setVelocity(Vector3(1, 0, 0));
    rb->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    Step();
    EXPECT_TRUE(rb->position() == Vector3::zero()) << "velocity and forces are ignored while kinematic";
    rb->MovePosition(Vector3(1, 0, 0));
    Step();
    // The move just made covered 1 m in one step, which is 50 m/s. None of it may carry over once
    // the body is dynamic again.
    rb->setIsKinematic(false);
    EXPECT_TRUE(rb->velocity() == Vector3::zero());
    EXPECT_FALSE(rb->IsSleeping());
    rb->AddForce(Vector3(0, 1, 0), ForceMode::VelocityChange);
    Step();
    // One step at 1 m/s is 0.02 m, which shows that the body is awake and reacts to forces at
    // once.
    EXPECT_NEAR(rb->position().y, 0.02f, 1e-4f);
}

TEST_F(Bodies, SleepsAtRestAndWakesOnForce) {
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Box", "position": [0, 0.5, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Box");
    Simulate(4.0f);
    EXPECT_TRUE(rb->IsSleeping()) << "Bullet puts a body to sleep after 2 s at rest";
    rb->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Step();
    // 5 m/s for one step lifts the box from 0.5 to just under 0.6.
    EXPECT_GT(rb->position().y, 0.55f);
    // The box is still rising at nearly 5 m/s here. Sleep has to drop that speed as well, or the
    // box would climb after WakeUp and the last check would fail.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    const float y = rb->position().y;
    Step(5);
    EXPECT_FLOAT_EQ(rb->position().y, y) << "asleep in mid-air until woken";
    rb->WakeUp();
    Step(5);
    EXPECT_LT(rb->position().y, y);
}

TEST_F(Bodies, DragSlowsAndGravityCanBeChanged) {
    Load(R"({"objects": [ { "name": "Body", "components": [
        { "type": "Rigidbody", "fields": { "drag": 1, "useGravity": false } }, { "type": "SphereCollider" } ] },
      { "name": "Floater", "components": [ { "type": "Rigidbody" }, { "type": "SphereCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    rb->setVelocity(Vector3(10, 0, 0));
    Simulate(1.0f);
    // 1 / (1 + d dt) per step: 10 x (1 / 1.02)^50.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.02f);
    Physics::SetGravity(Vector3(0, 2, 0));
    auto* floater = Get<Rigidbody>("Floater");
    // Floater has been falling during the first second, so its speed is cleared before the new
    // gravity is measured.
    floater->setVelocity(Vector3::zero());
    Simulate(1.0f);
    EXPECT_NEAR(floater->velocity().y, 2.0f, 1e-3f);
    EXPECT_TRUE(Physics::gravity() == Vector3(0, 2, 0));
}

TEST_F(Bodies, DisablingTheBodyMakesItsCollidersStatic) {
    Load(
        R"({"objects": [ { "name": "Body", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    auto* rb = Get<Rigidbody>("Body");
    auto* box = Get<BoxCollider>("Body");
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The collider stays in the world without a body: rays still hit it, but the hit carries no
    // rigidbody. The change holds at once, with no step before the raycast.
    rb->setEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    rb->setEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Simulate(0.5f);
    EXPECT_LT(rb->position().y, -0.5f);
}

}  // namespace

namespace {

TEST_F(Bodies, ShapelessColliderFollowsItsBody) {
    Load(
        R"({"objects": [ { "name": "Car", "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ],
        "children": [ { "name": "Wheel", "position": [1, -0.5, 1] } ] } ]})");
    auto* wheel = Find("Car/Wheel")->AddComponent<RayOnly>();
    auto* rb = Get<Rigidbody>("Car");
    EXPECT_EQ(wheel->attachedRigidbody(), rb) << "added at run time";
    RaycastHit hit;
    // The ray passes straight through the wheel's position. The car's own unit box ends at x =
    // 0.5, so a ray at x = 1 misses it.
    EXPECT_FALSE(Physics::Raycast(Vector3(1, -0.5f, 5), Vector3::back(), hit)) << "nothing to hit";
    rb->setEnabled(false);
    Step();
    rb->setEnabled(true);
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
    // Destroy takes effect at the end of a frame, so the steps after it run the removal of a body
    // that has a shapeless collider. Getting through them is the check.
    Object::Destroy(Find("Car"));
    Step(2);
}

}  // namespace
