#pragma once
// The physics world: owns the Bullet world, keeps it in step with the components, steps it once
// per fixed step and raises trigger and collision callbacks.
//
// One physics step (WorldSystem::OnFixedStep, after the FixedUpdate callbacks):
//   1. poses written to transforms since the last step teleport their bodies and colliders;
//      kinematic move targets are taken;
//   2. the wheel step: every live WheelCollider casts its ray and pushes its body (see
//      WheelCollider.h), the wheels of one body solved together, bodies in the order their
//      first wheel joined;
//   3. step listeners run in the order they were added;
//   4. velocities are recorded (the pre-solve relative velocity of collision reports);
//   5. Bullet steps once by exactly dt;
//   6. maxAngularVelocity is applied, transforms are written from the bodies;
//   7. trigger and collision callbacks are raised, each inside the world's fault guard, to the
//      live behaviours of the collider's object and of its body's object (when different).
//      Enter / stay / exit come once per step per pair of colliders; a collider that leaves the
//      world (disabled, deactivated, destroyed) ends its pairs without exit callbacks. A
//      behaviour gets none before its Start: a pair that began earlier reaches it as an enter
//      at its first step after Start (never a stay before that enter, nor an exit without it).
//
//   world.AddSystem(std::make_unique<PhysicsSystem>());  // bodies and colliders already live join it
//
// The system's state (bodies, wheels, pairs) is its own and dies with it; the settings that
// Physics:: reads and writes and the named materials are services of the world.
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;
class btVector3;

namespace engine {

class World;
class TypeRegistry;
class Collider;
class WheelVehicles;
class Rigidbody;
struct NearObjects;

/// Runs inside every physics step, before Bullet steps (see step 3 above). A component that is
/// one adds itself in OnEnable and removes itself in OnDisable; a destroyed component is removed
/// by the system. An exception thrown by OnPhysicsStep is logged and the step goes on.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    /// dt = the fixed step, s.
    virtual void OnPhysicsStep(float dt) = 0;
};

/// Registers the physics component types ("Rigidbody", "BoxCollider", "SphereCollider",
/// "CapsuleCollider", "MeshCollider") and the scene section "physicMaterials". Null `registry`:
/// TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterPhysicsTypes(TypeRegistry* registry = nullptr);

class PhysicsSystem : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The physics system of the current world, or null (no world, or none added to it).
    static PhysicsSystem* current();

    /// Bodies, colliders and step-listener behaviours that are live in `world` join the system.
    /// A world has at most one physics system (asserted).
    void OnAttached(World& world) override;
    /// Every body and collider leaves Bullet; the components stay, without bodies.
    void OnDetached(World& world) override;
    void OnFixedStep(float dt) override;
    void OnComponentDestroyed(Component* c) override;

    /// Listeners are not owned; remove them before they die. Adding one twice adds it once.
    void AddStepListener(PhysicsStepListener* listener);
    void RemoveStepListener(PhysicsStepListener* listener);

    /// Queries (Physics:: forwards here).
    bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                    RaycastHit& hit);

    /// Steps simulated so far.
    long stepCount() const;
    btDiscreteDynamicsWorld* bulletWorld() const;

    // Component plumbing (Rigidbody / Collider lifecycle).
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    /// Builds a collider's shape again (size or scale changed).
    void RefreshCollider(Collider* collider);
    /// Rebuilds a body's compound and mass properties (a collider joined, left or changed).
    void RebuildBody(Rigidbody* body);
    void UpdateBodySettings(Rigidbody* body);
    void SetBodyKinematic(Rigidbody* body, bool kinematic);
    /// The centre of mass (custom or computed) changed: new mass properties, same object pose.
    void UpdateCenterOfMass(Rigidbody* body);

    /// The wheel step (private to engine/physics).
    WheelVehicles& wheelVehicles();
    /// Raycast's result, found among the objects `near` keeps around `box` (gathered again when
    /// stale or when the ray leaves the box): rays under a body's wheels skip the broadphase,
    /// and the `own` body's colliders when the ray cannot reach them. Rays near anything else
    /// than static meshes and `own` go to Raycast. Private to engine/physics.
    bool RaycastNear(NearObjects& near, const btVector3 (&box)[2], const Rigidbody* own, const Ray& ray,
                     float maxDistance, const QueryFilter& filter, RaycastHit& hit);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
