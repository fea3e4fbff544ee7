#pragma once
// The physics world: owns the Bullet world, keeps it in step with the components, steps it once
// per fixed step and raises trigger and collision callbacks.
//
// One physics step (WorldSystem::OnFixedStep, after the FixedUpdate callbacks):
//   1. poses written to transforms since the last step teleport their bodies and colliders;
//      kinematic move targets are taken;
//   2. step listeners run in the order they were added (wheel colliders: ray casts, forces);
//   3. velocities are recorded (the pre-solve relative velocity of collision reports);
//   4. Bullet steps once by exactly dt;
//   5. maxAngularVelocity is applied, transforms are written from the bodies;
//   6. trigger and collision callbacks are raised, each inside the world's fault guard, to the
//      live behaviours of the collider's object and of its body's object (when different).
//      Enter / stay / exit come once per step per pair of colliders; a collider that leaves the
//      world (disabled, deactivated, destroyed) ends its pairs without exit callbacks.
//
//   PhysicsSystem::Install(world);   // before loading scenes with physics components
//   ...
//   PhysicsSystem::Uninstall();      // before the world is destroyed
#include <memory>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/Physics.h"

class btDiscreteDynamicsWorld;

namespace engine {

class World;
class TypeRegistry;
class Collider;
class Rigidbody;

/// Runs inside every physics step, before Bullet steps (see step 2 above). A component that is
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

    /// Makes a system and adds it to `world` (replacing an installed one). Bodies, colliders and
    /// step-listener behaviours that are live already join it.
    static PhysicsSystem& Install(World& world);
    /// Removes and destroys the installed system; components stay, without bodies.
    static void Uninstall();
    /// The installed system, or null.
    static PhysicsSystem* current();

    void OnFixedStep(float dt) override;
    void OnComponentDestroyed(Component* c) override;

    /// Listeners are not owned; remove them before they die. Adding one twice adds it once.
    void AddStepListener(PhysicsStepListener* listener);
    void RemoveStepListener(PhysicsStepListener* listener);

    /// Queries (Physics:: forwards here).
    bool Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit& hit);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, const QueryFilter& filter);
    bool SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter, RaycastHit& hit);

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

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
