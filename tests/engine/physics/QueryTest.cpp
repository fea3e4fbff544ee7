/*
 * Loads small scenes, sends rays, segments and swept spheres through them and compares the hit
 * with distances worked out from positions and sizes. The expected numbers treat a box without a
 * size as one unit wide, so its near face lies 0.5 before its centre. Transform edits are followed
 * by a Step before the next query, while layer and size edits are queried at once. Later tests
 * cover how two materials combine, and box bounds on their own without a scene.
 */
#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicMaterial.h"

using namespace engine;
using namespace physicstest;

namespace {

class Queries : public PhysicsTest {};

TEST_F(Queries, RaycastReportsTheNearestHit) {
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Crate", "position": [0, 1, 5], "components": [
          { "type": "Rigidbody", "fields": { "isKinematic": true } }, { "type": "BoxCollider", "fields": { "size": [2, 2, 2] } } ] } ]})");
    RaycastHit hit;
    // The direction has length 2, yet the distance must come back in world units. The crate is 2
    // deep around z = 5, so its near face is at z = 4 and the hit is 4 away, not 2.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 2), hit, 100.0f));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Crate"));
    EXPECT_EQ(hit.rigidbody, Get<Rigidbody>("Crate"));
    EXPECT_EQ(hit.transform, Find("Crate")->transform());
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_TRUE(hit.point == Vector3(0, 1, 4)) << hit.point.z;
    EXPECT_TRUE(hit.normal == Vector3::back());

    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, 0), Vector3::forward(), 3.9f)) << "max distance";
    // At x = 3 the ray passes beside the crate, which ends at x = 1, and drops 5 to the ground's
    // top at y = 0. The ground has no body, so the reused hit must have its rigidbody reset to
    // null.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(3, 5, 3), Vector3::down()), hit));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Ground"));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::zero())) << "no direction, no hit";

    // The arguments are two end points, not an origin and a direction: the segment to z = 10
    // crosses the face at z = 4, the one to z = 3.5 ends before it.
    EXPECT_TRUE(Physics::Linecast(Vector3(0, 1, 0), Vector3(0, 1, 10)));
    EXPECT_FALSE(Physics::Linecast(Vector3(0, 1, 0), Vector3(0, 1, 3.5f)));

    // Results are expected nearest first, so the indexes below carry meaning: the crate's top at y
    // = 2 is 8 below the start, the ground 10.
    const auto all = Physics::RaycastAll(Vector3(0, 10, 5), Vector3::down());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, Get<BoxCollider>("Crate"));
    EXPECT_NEAR(all[0].distance, 8.0f, 1e-3f);
    EXPECT_EQ(all[1].collider, Get<BoxCollider>("Ground"));
}

TEST_F(Queries, LayerMasksTriggersAndIgnoreRaycastLayer) {
    // Three walls in a row along +z: a trigger, one on layer 2, one on layer 9.
    Load(R"({"objects": [
      { "name": "Trigger", "position": [0, 0, 2], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
      { "name": "Hidden", "layer": 2, "position": [0, 0, 4], "components": [ { "type": "BoxCollider" } ] },
      { "name": "Wall", "layer": 9, "position": [0, 0, 6], "components": [ { "type": "BoxCollider" } ] } ]})");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Wall") << "trigger and layer 2 skipped by default";
    // Asking for all layers brings back layer 2 but not the trigger, which stands nearer at z = 2
    // and is still passed over.
    ASSERT_TRUE(
        Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::kInfinity, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Hidden") << "layer 2 hit when asked for";
    // Clearing bits 9 and 2 removes both solid walls, and the trigger does not count, so the ray
    // finds nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::kInfinity,
                                  ~(1 << 9) & ~(1 << 2)));

    // A layer change counts at the very next query.
    Find("Wall")->setLayer(3);
    // The same mask now finds the wall, because bit 3 is set in it; a mask of bit 9 alone matches
    // nothing any more.
    EXPECT_TRUE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::kInfinity,
                                 ~(1 << 9) & ~(1 << 2)));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero(), Vector3::forward(), hit, Physics::kInfinity, 1 << 9));
}

TEST_F(Queries, RayStartingInsideAColliderDoesNotHitIt) {
    // Each shape sits at the origin with a wall behind it; a ray from the centre must pass
    // through its own shape and reach the wall at z = 10.
    const char* shapes[] = {
        R"({ "type": "BoxCollider", "fields": { "size": [2, 2, 2] } })",
        R"({ "type": "SphereCollider", "fields": { "radius": 1 } })",
        R"({ "type": "CapsuleCollider", "fields": { "radius": 0.5, "height": 3, "direction": 2 } })",
        // A closed cube made of triangles, front faces outward.
        R"({ "type": "MeshCollider", "fields": {
             "vertices": [[-1,-1,-1],[1,-1,-1],[1,1,-1],[-1,1,-1],[-1,-1,1],[1,-1,1],[1,1,1],[-1,1,1]],
             "triangles": [0,2,1, 0,3,2, 4,5,6, 4,6,7, 0,1,5, 0,5,4, 3,7,6, 3,6,2, 0,4,7, 0,7,3, 1,2,6, 1,6,5] } })",
    };
    for (const char* shape : shapes) {
        // Each shape is tried both as a static collider and on a kinematic body, since the rule
        // must hold for either kind.
        for (bool onBody : {false, true}) {
            const std::string body =
                onBody ? R"({ "type": "Rigidbody", "fields": { "isKinematic": true } }, )" : "";
            Load(std::string(R"({"objects": [
              { "name": "Shape", "components": [ )") +
                 body + shape + R"( ] },
              { "name": "Wall", "position": [0, 0, 10], "components": [ { "type": "BoxCollider" } ] } ]})");
            SCOPED_TRACE(std::string(shape) + (onBody ? " on a body" : " static"));
            RaycastHit hit;
            // The wall's near face is at z = 9.5 and the ray starts at z = 0.2, which gives 9.3.
            // For the triangle cube, the ray leaves through a face seen from behind.
            ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0.2f), Vector3::forward(), hit));
            EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
            EXPECT_NEAR(hit.distance, 9.3f, 1e-3f);
            // The list form must leave out the enclosing shape as well. One result also means that
            // the walls of earlier rounds are gone after each Load.
            EXPECT_EQ(Physics::RaycastAll(Vector3(0, 0, 0.2f), Vector3::forward()).size(), 1u);
            // From outside, the same shape is hit.
            ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3::forward(), hit));
            EXPECT_EQ(hit.collider->gameObject()->name(), "Shape");
        }
    }
}

TEST_F(Queries, CollidersFollowTransformAndSizeChangesAtTheNextStep) {
    Load(R"({"objects": [
      { "name": "Rig", "children": [ { "name": "Wall", "position": [0, 0, 5], "components": [ { "type": "BoxCollider" } ] } ] },
      { "name": "Car", "components": [ { "type": "Rigidbody", "fields": { "isKinematic": true } } ],
        "children": [ { "name": "Bumper", "position": [0, 0, -3], "components": [ { "type": "BoxCollider" } ] } ] } ]})");
    RaycastHit hit;
    // Captures hit by reference, so each distance check below reads the result of the latest call.
    // The collider is compared too, because hitting some other object must not pass.
    auto wallHitAt = [&](float x) {
        return Physics::Raycast(Vector3(x, 0, 0), Vector3::forward(), hit) &&
               hit.collider == Get<BoxCollider>("Rig/Wall");
    };
    ASSERT_TRUE(wallHitAt(0));
    Find("Rig")->transform()->setPosition(Vector3(10, 0, 0));  // a parent moves a static collider
    Step();
    EXPECT_FALSE(wallHitAt(0));
    EXPECT_TRUE(wallHitAt(10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // No Step follows: the new size must show in the next ray. A depth of 3 around z = 5 puts the
    // near face at 3.5.
    Get<BoxCollider>("Rig/Wall")->setSize(Vector3(1, 1, 3));
    EXPECT_TRUE(wallHitAt(10));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // Scale multiplies the size set above: 3 times 2 is 6 deep, so the near face moves to 5 - 3 =
    // 2.
    Find("Rig/Wall")->transform()->setLocalScale(Vector3(1, 1, 2));
    Step();
    EXPECT_TRUE(wallHitAt(10));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f) << "scale rebuilds the shape";

    // A child collider of a body moves within the body.
    Find("Car/Bumper")->transform()->setLocalPosition(Vector3(0, 0, -6));
    // The bumper's centre is now at z = -6 and its near face at -6.5, which is 3.5 from a ray
    // starting at z = -10.
    Step();
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3::forward(), hit));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Car/Bumper"));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(Queries, MeshGridIsHitFromAboveOnly) {
    Load(R"({"objects": [ { "name": "Ground", "position": [0, 1, 0], "components": [
        { "type": "MeshCollider", "fields": { "gridSize": [20, 20], "gridCells": 4 } } ] } ]})");
    RaycastHit hit;
    // The grid reaches 10 to each side of its centre with cells 5 wide, so this point lies inside
    // a cell, not on an edge. The surface takes its height from the object, y = 1.
    ASSERT_TRUE(Physics::Raycast(Vector3(3.3f, 5, -7.1f), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
    EXPECT_TRUE(hit.normal == Vector3::up());
    EXPECT_FALSE(Physics::Raycast(Vector3(3.3f, -5, -7.1f), Vector3::up(), hit)) << "back faces are not hit";
    EXPECT_FALSE(Physics::Raycast(Vector3(10.5f, 5, 0), Vector3::down(), hit)) << "outside the grid";
}

TEST_F(Queries, FilterSkipsOneBodyAndItsChildColliders) {
    // A car-like body with a child collider, over the ground; the wheel ray starts inside it.
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Car", "position": [0, 1, 0], "components": [ { "type": "Rigidbody", "fields": { "isKinematic": true } },
            { "type": "BoxCollider", "fields": { "size": [2, 0.5, 4] } } ],
        "children": [ { "name": "Cabin", "position": [0, -0.6, 0], "components": [
            { "type": "BoxCollider", "fields": { "size": [1, 0.5, 1] } } ] } ] } ]})");
    auto* car = Get<Rigidbody>("Car");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 2, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Car")) << "compound: the child that was hit";
    // The start at y = 0.7 lies in the gap between the car's box, whose underside is at 0.75, and
    // the cabin, whose top is at 1 - 0.6 + 0.25 = 0.65. The cabin belongs to the parent's body, so
    // the hit names that body and its transform.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.7f, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Car/Cabin"));
    EXPECT_EQ(hit.rigidbody, car);
    EXPECT_EQ(hit.transform, Find("Car")->transform()) << "a body's hits name the body's transform";

    // Pairs a layer mask with one body to leave out; skipping the body must drop the cabin too, or
    // the rays below would stop at it instead of the ground.
    const QueryFilter skipCar{Physics::kDefaultRaycastLayers, car};
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 2, 0), Vector3::down()), 10.0f, skipCar, hit));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Ground"));
    // The distance is how far the sphere's centre travels: from y = 2 down to 0.3, one radius
    // above the ground, is 1.7. Unfiltered, it would stop on the car's top at 1.25 after 0.45.
    ASSERT_TRUE(Physics::SphereCast(Ray(Vector3(0, 2, 0), Vector3::down()), 0.3f, 10.0f, skipCar, hit));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Ground"));
    EXPECT_NEAR(hit.distance, 1.7f, 2e-2f);
}

TEST_F(Queries, SphereCastHitsAtTheSweptDistance) {
    Load(R"({"objects": [ { "name": "Wall", "position": [0, 0, 10], "components": [
        { "type": "BoxCollider", "fields": { "size": [10, 10, 1] } } ] } ]})");
    RaycastHit hit;
    // The wall's face is at z = 9.5. The centre stops one radius short of it, at 9, while the
    // reported point lies on the face itself. A reach of 8.5 therefore falls short.
    ASSERT_TRUE(Physics::SphereCast(Vector3(1, 0, 0), 0.5f, Vector3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.0f, 2e-2f);
    EXPECT_NEAR(hit.point.z, 9.5f, 2e-2f);
    EXPECT_TRUE(Vector3::Distance(hit.normal, Vector3::back()) < 1e-3f);
    EXPECT_FALSE(Physics::SphereCast(Vector3(1, 0, 0), 0.5f, Vector3::forward(), hit, 8.5f));
    // At z = 9.8 the sphere's centre is already within the wall, which spans 9.5 to 10.5; a sweep
    // does not report a collider it starts in.
    EXPECT_FALSE(Physics::SphereCast(Vector3(1, 0, 9.8f), 0.5f, Vector3::forward(), hit))
        << "starts overlapping";
}

TEST_F(Queries, MaterialsFromTheRegistryOrInline) {
    auto ice = std::make_shared<PhysicMaterial>("Ice");
    ice->dynamicFriction = 0.02f;
    // Registration has to come before Load, because the scene refers to the material by name
    // without declaring it; an unknown name such as the one further down makes the load fail.
    PhysicMaterial::Register(ice);
    Load(R"({"objects": [
      { "name": "A", "components": [ { "type": "BoxCollider", "fields": { "material": "Ice" } } ] },
      { "name": "B", "components": [ { "type": "BoxCollider", "fields": { "material":
          { "name": "Rubber", "dynamicFriction": 1, "bounciness": 0.8, "bounceCombine": 3 } } } ] } ]})");
    EXPECT_EQ(Get<BoxCollider>("A")->sharedMaterial(), ice);
    auto rubber = Get<BoxCollider>("B")->sharedMaterial();
    ASSERT_NE(rubber, nullptr);
    EXPECT_EQ(rubber->name, "Rubber");
    // The scene gives the combine mode as a number, and 3 must arrive as Maximum.
    EXPECT_EQ(rubber->bounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_FALSE(LoadScene(R"({"objects": [ { "name": "C", "components": [
        { "type": "BoxCollider", "fields": { "material": "Nope" } } ] } ]})"));

    // Equal values, different materials; the later combine mode wins.
    PhysicMaterial a("x"), b("x");
    EXPECT_NE(&a, &b);
    struct Case {
        PhysicMaterialCombine ma, mb;
        float expected;
    } cases[] = {
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Average, 0.5f},
        {PhysicMaterialCombine::Average, PhysicMaterialCombine::Minimum, 0.2f},
        {PhysicMaterialCombine::Multiply, PhysicMaterialCombine::Minimum, 0.16f},
        {PhysicMaterialCombine::Maximum, PhysicMaterialCombine::Multiply, 0.8f},
    };
    // The modes rank Average, Minimum, Multiply, Maximum, whichever side holds them. With 0.2 and
    // 0.8, Multiply beats Minimum and gives 0.16, while Maximum beats Multiply and gives 0.8.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, c.ma, 0.8f, c.mb), c.expected);
    // A null material counts as one with friction 0.6 that averages, so the result is 0.31.
    EXPECT_FLOAT_EQ(PhysicMaterial::CombinedFriction(nullptr, ice.get()), (0.6f + 0.02f) / 2);
}

TEST_F(Queries, FrictionFollowsTheMaterials) {
    // Two boxes slide at 4 m/s, one on ice: the ice box slides much further.
    auto ice = std::make_shared<PhysicMaterial>("Ice");
    ice->dynamicFriction = 0.0f;
    // Zero friction alone would not do: against an averaging ground the pair would keep half the
    // ground's friction. Minimum outranks Average and brings it down to 0.
    ice->frictionCombine = PhysicMaterialCombine::Minimum;
    Load(R"({"objects": [ )" + Ground() + R"(,
      { "name": "Rough", "position": [-3, 0.5, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] },
      { "name": "Icy", "position": [3, 0.5, 0], "components": [ { "type": "Rigidbody" }, { "type": "BoxCollider" } ] } ]})");
    Get<BoxCollider>("Icy")->setSharedMaterial(ice);
    Step();
    Get<Rigidbody>("Rough")->setVelocity(Vector3(0, 0, 4));
    Get<Rigidbody>("Icy")->setVelocity(Vector3(0, 0, 4));
    // Without friction, 4 m/s for one second covers about 4 m, so 3.8 leaves some slack. Under a
    // gravity of 9.8, friction of 0.6 would stop the slide after 16 / (2 * 0.6 * 9.8), about 1.4
    // m.
    Simulate(1.0f);
    EXPECT_LT(Get<Rigidbody>("Rough")->position().z, 2.0f);
    EXPECT_GT(Get<Rigidbody>("Icy")->position().z, 3.8f);
}

}  // namespace
namespace {

// Bullet's general convex cast misses or lands tenths of a metre off on a box a few hundred
// metres wide; a car driving across such a ground box lost its wheels' rays after 60 m.
TEST_F(Queries, RaysMeetAGroundBoxExactlyAnywhereOnIt) {
    Load(R"({"objects": [
      { "name": "Ground", "components": [
          { "type": "BoxCollider", "fields": { "size": [3000, 1, 3000], "center": [0, -0.5, 0] } } ] },
      { "name": "Ramp", "position": [0, 5, 0], "rotation": [0, 0, 30], "components": [
          { "type": "BoxCollider", "fields": { "size": [4, 2, 4] } } ] } ]})");
    // Starts beyond the ramp, which reaches 2 along z, and ends inside the ground's half width of
    // 1500. The centre offset of -0.5 puts the top at y = 0, so each ray travels 0.8.
    for (float z = 10.0f; z <= 1400.0f; z += 10.0f) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(0.3f, 0.8f, z), Vector3::down(), hit, 1.0f)) << "z " << z;
        EXPECT_EQ(hit.collider, Get<BoxCollider>("Ground"));
        // Checked to within float rounding, not with a loose tolerance, so an approximate hit
        // fails here.
        EXPECT_FLOAT_EQ(hit.distance, 0.8f) << "z " << z;
        EXPECT_TRUE(hit.normal == Vector3::up()) << "z " << z;
        EXPECT_TRUE(hit.point == Vector3(0.3f, 0.0f, z)) << "z " << z;
    }
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.8f, 20), Vector3::down(), 0.79f)) << "short of the top";
    EXPECT_FALSE(Physics::Raycast(Vector3(1600, 0.8f, 0), Vector3::down(), 5.0f)) << "beyond the edge";
    EXPECT_FALSE(Physics::Raycast(Vector3(0, -0.5f, 20), Vector3::down(), 5.0f)) << "from inside";

    // A turned box: the ray down through its centre meets the top face, whose normal is the
    // box's own up.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider, Get<BoxCollider>("Ramp"));
    // The top face is 1 from the centre along the box's own up, but a vertical line through the
    // centre meets the tilted face 1 / cos 30, about 1.155, above it. The ray from y = 10 to the
    // centre at y = 5 is therefore cut to about 3.845.
    EXPECT_NEAR(hit.distance, 5.0f - 1.0f / std::cos(30.0f * Mathf::Deg2Rad), 1e-4f);
    EXPECT_TRUE(hit.normal == Find("Ramp")->transform()->up()) << hit.normal.x << " " << hit.normal.y;
    const auto all = Physics::RaycastAll(Vector3(0, 10, 0), Vector3::down(), 20.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, Get<BoxCollider>("Ground"));
    EXPECT_FLOAT_EQ(all[1].distance, 10.0f);
}

TEST(BoundsTest, BoxesIntersectWhenTheyShareAPointOnEveryAxis) {
    // The second vector holds half sizes, so two boxes with extents of 1 meet while their centres
    // are at most 2 apart on each axis: 2 touches and counts, 2.01 does not.
    const Bounds a{Vector3(0, 0, 0), Vector3(1, 1, 1)};
    const struct Case {
        Vector3 center, extents;
        bool meets;
    } cases[] = {
        {Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 1), true},  // overlapping
        {Vector3(2, 0, 0), Vector3(1, 1, 1), true},           // faces touching
        {Vector3(0, 0, 0), Vector3(0.1f, 0.1f, 0.1f), true},  // inside
        {Vector3(2.01f, 0, 0), Vector3(1, 1, 1), false},      // apart on x only
        {Vector3(0, 0, -3), Vector3(1, 1, 1), false},         // apart on z only
    };
    for (const Case& c : cases) {
        const Bounds b{c.center, c.extents};
        EXPECT_EQ(a.Intersects(b), c.meets) << c.center.x << " " << c.center.z;
        // Swapping the boxes must not change the answer; this matters most for the small box that
        // lies wholly inside the other.
        EXPECT_EQ(b.Intersects(a), c.meets) << "either way round";
    }
}

}  // namespace
