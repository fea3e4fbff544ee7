#pragma once
// Private to engine/physics: the wheel step of one physics system. Every live WheelCollider is
// listed here (in the order it joined); each physics step groups them by body and steps each
// group once: wheel frames, sprung masses, one ground query per body, rays and suspension, the
// tyre and spin solve, forces for Bullet. See WheelCollider.h for the model.
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/GroundQuery.h"
#include "engine/physics/PhysicsInternal.h"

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
    /// Live wheels, in the order they joined.
    const std::vector<WheelCollider*>& live() const { return live_; }

private:
    using V3 = wheelmath::V3;
    struct Group {
        Rigidbody* body = nullptr;  // null: wheels without a body (they only cast and spin)
        std::vector<WheelCollider*> wheels;
        // Inputs of the last sprung-mass share-out.
        float cachedMass = -1.0f;
        Vector3 cachedCom;
        std::vector<Vector3> cachedPoints;
    };
    // Per wheel and step; kept between steps so that stepping allocates nothing. World space.
    struct Row {
        Vector3 point;  // wheel top in the body object's space (scaled), for the sprung masses
        V3 top, right, up, fwd;  // wheel top (the ray's origin) and the wheel object's axes
        bool grounded = false;
        float radius = 0, inertia = 0, load = 0, compression = 0, overlap = 0;
        float restFriction = 0;  // static friction of tyre and ground, for a resting car
        V3 p, rp, ra, f, s, vGround;  // contact; offsets of it and of the force point from the centre of mass
        btRigidBody* ground = nullptr;  // dynamic ground body, or null
        V3 mF, mS, lF, lS, tF, tS;  // velocity read-out and responses of the two tyre rows
        float kF = 0, kS = 0, vgF = 0, vgS = 0;
        float capF = 0, capS = 0, softF = 0, softS = 0, brakeMax = 0, spin0 = 0;
        float lamF = 0, lamS = 0, lamB = 0, totalF = 0, totalS = 0;
    };

    static Rigidbody* BodyOf(const WheelCollider* w);
    static bool PointOnBody(const WheelCollider& w, const Transform* root, const Vector3& scale, Vector3& p,
                            Quaternion& q);
    static void ShareMass(Group& g, const std::vector<Vector3>& points);
    void Regroup();
    Group* GroupOf(const WheelCollider* w);
    void UpdateSprungMasses(Group& g);
    void CastWheel(WheelCollider& w, Row& r, const QueryFilter& filter, bool onMesh, PhysicsSystem& sys);
    void StepGroup(Group& g, float dt, PhysicsSystem& sys, const PhysicsSettings& settings);

    std::vector<WheelCollider*> live_;  // join order
    std::vector<Group> groups_;
    std::vector<Row> rows_;              // per wheel of the group being stepped; kept to allocate nothing
    std::vector<Vector3> scratchPoints_;
    GroundQuery ground_;
    bool dirty_ = true;                  // groups must be made again
};

}  // namespace engine
