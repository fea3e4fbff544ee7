#pragma once
// Private to engine/physics: the wheel step of one physics system. Every live WheelCollider is
// listed here (in the order it joined); each physics step groups them by body and steps each
// group once: wheel frames, sprung masses, one ground query per body and the rays here; the
// suspension, tyre and spin solve in WheelSolver.h; then the forces into Bullet. See
// WheelCollider.h for the model.
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/GroundQuery.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelSolver.h"

namespace engine {

class WheelCollider;

class WheelVehicles {
public:
    /// A wheel collider joins (in the physics world) or leaves the step.
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);
    /// One physics step of every wheel, dt in s (nothing for dt <= 0).
    void Step(float dt, PhysicsSystem& sys, const PhysicsSettings& settings);
    /// The sprung mass of a live wheel, shared out again if its body changed.
    float SprungMass(const WheelCollider& w);
    /// Physics::Raycast's result for a ray near `w` (see WheelCollider::GroundRaycast), from the
    /// objects gathered once around its body while nothing in the world moves.
    bool Raycast(const WheelCollider& w, PhysicsSystem& sys, const Ray& ray, float maxDistance,
                 const QueryFilter& filter, RaycastHit& hit);
    /// Live wheels, in the order they joined.
    const std::vector<WheelCollider*>& live() const { return live_; }

private:
    using V3 = wheelmath::V3;
    struct Group {
        Rigidbody* body = nullptr;  // null: wheels without a body (they only cast and spin)
        std::vector<WheelCollider*> wheels;
        // The solver's row of each wheel, in the same order; kept between steps, it carries the
        // spin and the warm start (and stepping allocates nothing).
        std::vector<WheelRow> rows;
        // Inputs of the last sprung-mass share-out.
        float cachedMass = -1.0f;
        Vector3 cachedCom;
        std::vector<Vector3> cachedPoints;
        // The wheel points on the body, with what they were made from: each wheel's chain of
        // transforms up to the body (with their local versions), its centre and the body's scale.
        struct Link {
            const Transform* t;
            std::uint32_t version;
        };
        std::vector<Link> pointLinks;
        std::vector<Vector3> pointCenters;
        Vector3 pointScale;
        std::vector<Vector3> points;
        bool pointsValid = false;
        NearObjects near;  // around the body and its wheels' reach, for Raycast
    };
    static Rigidbody* BodyOf(const WheelCollider* w);
    static bool PointOnBody(const WheelCollider& w, const Transform* root, const Vector3& scale, Vector3& p,
                            Quaternion& q);
    static void ShareMass(Group& g, const std::vector<Vector3>& points);
    void Regroup();
    Group* GroupOf(const WheelCollider* w);
    void UpdateSprungMasses(Group& g);
    static bool PointsCurrent(const Group& g, const Vector3& scale);
    static void ReadBody(const btRigidBody* b, bool dynamic, const PhysicsSettings& settings,
                         WheelBody& body);
    static void KeepState(WheelCollider& w, const WheelRow& r);
    void PlaceWheels(Group& g, const btRigidBody* b);
    bool QueryGround(const Group& g, PhysicsSystem& sys, const PhysicsSettings& settings);
    void CastWheels(Group& g, bool onMesh, PhysicsSystem& sys, const PhysicsSettings& settings);
    void ApplyResults(const Group& g, btRigidBody* b, float dt);
    void StepGroup(Group& g, float dt, PhysicsSystem& sys, const PhysicsSettings& settings);

    std::vector<WheelCollider*> live_;  // join order
    std::vector<Group> groups_;
    // Per wheel of the group being stepped; kept between steps so that stepping allocates nothing.
    std::vector<btRigidBody*> groundBodies_;  // dynamic ground under each wheel, or null
    WheelBody body_;                          // the body of the group being stepped
    std::vector<Vector3> scratchPoints_;
    GroundQuery ground_;
    bool dirty_ = true;  // groups must be made again
};

}  // namespace engine
