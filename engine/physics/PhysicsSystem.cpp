/*
 * Runs a Bullet dynamics world for the engine World it is attached to and decides which objects in
 * it may collide. Attaching claims a slot in the World's services, where current() finds the
 * system, and then brings in the live bodies, listeners and colliders. Pairs are filtered in
 * stages: PairFilter ignores layers, PhysicsDispatcher::needsCollision adds them, and
 * ShapesMayTouch tests single children of compound shapes. OnFixedStep syncs transforms, runs
 * wheels and listeners, steps Bullet, then writes poses back before it dispatches events.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelVehicles.h"

namespace engine {

namespace {

// Which system of the world is its physics system (World service).
struct AttachedSystem {
    // Not owned. Null until OnAttached claims the slot, and again once that same system detaches.
    PhysicsSystem* system = nullptr;
};

// A body answers with the union of its solid colliders' layers: solids on layers 0 and 3 give
// binary 1001, or 9. A body without solids gives 0 and so fails every layer test.
int LayerBits(const ObjectInfo& info) {
    if (info.kind != ObjectInfo::Kind::Body) return 1 << LayerOf(info.collider);
    int bits = 0;
    for (const Collider* c : info.body->solids) bits |= 1 << LayerOf(c);
    return bits;
}

// Merges the matrix rows of the layers set in bits, so 9 returns collides[0] | collides[3].
std::uint32_t CollidingLayers(int bits) {
    std::uint32_t row = 0;
    for (int i = 0; i < 32; ++i)
        if (bits & (1 << i)) row |= Settings().collides[i];
    return row;
}

// The object-level test sees only a body's merged layers, so the exact layers of two child shapes
// are compared here. A shape with no collider in its user pointer is let through.
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const Collider*>(a->getUserPointer());
    auto* cb = static_cast<const Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return Settings().LayersCollide(LayerOf(ca), LayerOf(cb));
}

// Replaces Bullet's own friction and restitution for this contact point. Bullet calls it only when
// one of the objects carries the custom material callback flag. A shape without a collider takes
// part with a null material.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                  const btCollisionObjectWrapper* w1, int, int) {
    auto* c0 = static_cast<const Collider*>(w0->getCollisionShape()->getUserPointer());
    auto* c1 = static_cast<const Collider*>(w1->getCollisionShape()->getUserPointer());
    const PhysicMaterial* m0 = c0 ? c0->sharedMaterial().get() : nullptr;
    const PhysicMaterial* m1 = c1 ? c1->sharedMaterial().get() : nullptr;
    cp.m_combinedFriction = PhysicMaterial::CombinedFriction(m0, m1);
    cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(m0, m1);
    return true;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Layers are left out because Bullet asks this filter when a pair forms and then caches
        // the pair, so a later layer change would go unnoticed.
        return PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                           static_cast<const btCollisionObject*>(p1->m_clientObject), false);
    }
};

}  // namespace

// With a single solid the index is ignored, so even -1 finds it. With several, the index selects
// the solid and one out of range gives null.
Collider* ColliderOfObject(const btCollisionObject* obj, int index) {
    const ObjectInfo* info = InfoOf(obj);
    if (!info) return nullptr;
    if (info->kind != ObjectInfo::Kind::Body) return info->collider;
    const auto& solids = info->body->solids;
    if (solids.size() == 1) return solids[0];
    if (index < 0 || index >= static_cast<int>(solids.size())) return nullptr;
    return solids[static_cast<std::size_t>(index)];
}

bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool checkLayers) {
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    if (!ia || !ib) return false;
    // The null check matters: two objects without a body both hold null here and must not count as
    // the same body.
    if (ia->body && ia->body == ib->body) return false;
    const bool dynamicA = ia->kind == ObjectInfo::Kind::Body && !a->isStaticOrKinematicObject();
    const bool dynamicB = ib->kind == ObjectInfo::Kind::Body && !b->isStaticOrKinematicObject();
    // Without a dynamic body, a pair survives only if one side is a trigger and at least one side
    // has a body. A kinematic body meeting a static trigger passes; two bodiless triggers, or a
    // kinematic body against a static collider, do not.
    if (!dynamicA && !dynamicB) {
        const bool trigger = ia->kind == ObjectInfo::Kind::Trigger || ib->kind == ObjectInfo::Kind::Trigger;
        if (!trigger || (!ia->body && !ib->body)) return false;
    }
    if (!checkLayers) return true;
    // One matching layer is enough, so a body with mixed layers can pass although some of its
    // children must not touch.
    return (CollidingLayers(LayerBits(*ia)) & static_cast<std::uint32_t>(LayerBits(*ib))) != 0;
}

bool PhysicsDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return btCollisionDispatcher::needsCollision(a, b) && PairAllowed(a, b, true);
}

// ---- world ---------------------------------------------------------------------------------

PhysicsSystem::Impl::Impl() {
    // Bullet's default pools hold 4,096 contact manifolds and pair algorithms, laid out up front
    // at every world's start; a pool that runs out falls back to the heap, so smaller pools only
    // make a start cheaper.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<PhysicsDispatcher>(config.get());
    dispatcher->setNearCallback(&PhysicsDispatcher::NearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    pairFilter = std::make_unique<PairFilter>();
    // The pair cache keeps a raw pointer, so pairFilter has to live as long as the broadphase uses
    // it.
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      config.get());
    wheels = std::make_unique<WheelVehicles>();
    // Penetration is recovered without adding velocity (see Rigidbody::maxDepenetrationVelocity).
    world->getSolverInfo().m_splitImpulse = 1;
    // Bullet's hooks are process-wide. They are stateless and read the current world's settings,
    // so they stay installed: clearing them when one system goes would strip material combining
    // and layer filtering from a system that lives on.
    gContactAddedCallback = &ContactAdded;
    gCompoundChildShapePairCallback = &ShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ShapesMayTouch;
}

// Objects must leave while the Bullet world still exists, and the world goes before the
// dispatcher, broadphase, solver and configuration it points to.
PhysicsSystem::Impl::~Impl() {
    ReleaseAll();
    world.reset();
}

void PhysicsSystem::Impl::ReleaseAll() {
    ++changes;
    // Takes collider objects out of Bullet first, while their handles still own them; the handles
    // are deleted in the last loop.
    for (Collider* c : colliders) {
        Collider::Handle* h = c->handle();
        if (h && h->object) world->removeCollisionObject(h->object.get());
    }
    for (auto& s : bodies) {
        world->removeRigidBody(s->body.get());
        // Unlinks the component before bodies.clear() destroys the entry it was linked to.
        s->rb->LinkBody(nullptr);
    }
    bodies.clear();
    for (Collider* c : colliders) {
        if (auto* w = dynamic_cast<WheelCollider*>(c)) wheels->Remove(w);
        Collider::Handle* h = c->handle();
        // The collider drops its handle before the delete, so it is never left pointing at freed
        // memory.
        c->SetHandle(nullptr);
        delete h;
    }
    colliders.clear();
    listeners.clear();
    pairs.clear();
    events.clear();
}

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnAttached(World& world) {
    AttachedSystem& slot = world.Service<AttachedSystem>();
    ENGINE_ASSERT(!slot.system, "a world has one physics system");
    ENGINE_ASSERT(!impl_->host, "a physics system is attached to one world at a time");
    slot.system = this;
    impl_->host = &world;
    impl_->settings = &world.Service<PhysicsSettings>();
    impl_->world->setGravity(ToBt(impl_->settings->gravity));
    std::vector<Collider*> live;
    for (GameObject* go : world.objects()) {
        if (!go) continue;
        for (auto& comp : go->components()) {
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) AddBody(rb);
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->isActiveAndEnabled())
                live.push_back(c);
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (auto* l = dynamic_cast<PhysicsStepListener*>(comp.get()); l && b && b->isActiveAndEnabled())
                AddStepListener(l);
        }
    }
    // Colliders join only after the whole scan has added the bodies, since a collider's body may
    // sit on an object later in the list.
    for (Collider* c : live) AddCollider(c);
}

void PhysicsSystem::OnDetached(World& world) {
    if (AttachedSystem* slot = world.FindService<AttachedSystem>(); slot && slot->system == this)
        slot->system = nullptr;
    // The Bullet world itself survives this, so the system can be attached again.
    impl_->ReleaseAll();
    impl_->host = nullptr;
    impl_->settings = nullptr;
}

PhysicsSystem* PhysicsSystem::current() {
    World* w = World::current();
    if (!w) return nullptr;
    const AttachedSystem* slot = w->FindService<AttachedSystem>();
    return slot ? slot->system : nullptr;
}

WheelVehicles& PhysicsSystem::wheelVehicles() { return *impl_->wheels; }
long PhysicsSystem::stepCount() const { return impl_->steps; }
btDiscreteDynamicsWorld* PhysicsSystem::bulletWorld() const { return impl_->world.get(); }

void PhysicsSystem::AddStepListener(PhysicsStepListener* listener) {
    auto& l = impl_->listeners;
    if (listener && std::find(l.begin(), l.end(), listener) == l.end()) l.push_back(listener);
}

// An unknown listener is ignored. Calling this from inside OnPhysicsStep is allowed for, because
// OnFixedStep walks a copy of the list.
void PhysicsSystem::RemoveStepListener(PhysicsStepListener* listener) {
    auto& l = impl_->listeners;
    l.erase(std::remove(l.begin(), l.end(), listener), l.end());
}

// The tests are independent because one component can be, say, both a collider and a listener. The
// casts need the full type, so this must run before the component's destructor.
void PhysicsSystem::OnComponentDestroyed(Component* c) {
    if (auto* rb = dynamic_cast<Rigidbody*>(c)) RemoveBody(rb);
    if (auto* col = dynamic_cast<Collider*>(c)) RemoveCollider(col);
    if (auto* l = dynamic_cast<PhysicsStepListener*>(c)) RemoveStepListener(l);
}

void PhysicsSystem::OnFixedStep(float dt) {
    Impl& m = *impl_;
    ++m.steps;
    // Damping is reapplied to the bodies only when the step length changes, not on every step.
    if (dt != m.dampingDt) {
        for (auto& s : m.bodies) m.ApplyDamping(*s, dt);
        m.dampingDt = dt;
    }
    m.SyncTransforms();
    ++m.changes;
    if (m.settings) m.wheels->Step(dt, *this, *m.settings);
    for (PhysicsStepListener* l : std::vector(m.listeners)) {
        // A listener removed earlier in this pass may already be destroyed, so its pointer is only
        // compared, not followed. One added during the pass waits for the next step.
        if (std::find(m.listeners.begin(), m.listeners.end(), l) == m.listeners.end()) continue;
        if (auto* c = dynamic_cast<Component*>(l)) {
            World::Guard(c, "OnPhysicsStep", [&] { l->OnPhysicsStep(dt); });
            continue;
        }
        try {
            l->OnPhysicsStep(dt);
        } catch (const std::exception& e) {
            Debug::LogException(e, "OnPhysicsStep");
        } catch (...) {
            Debug::LogException("unknown exception", "OnPhysicsStep");
        }
    }
    // Read after wheels and listeners have had their say and before the solver overwrites the
    // velocities.
    for (auto& s : m.bodies) {
        s->preVelocity = s->body->getLinearVelocity();
        s->preAngular = s->body->getAngularVelocity();
        m.PlaceTriggers(*s);
    }
    m.stepping = true;
    // With zero substeps Bullet takes dt as one variable step: 0.02 in means one step of 0.02,
    // with no time carried over and no interpolation.
    m.world->stepSimulation(dt, 0, dt);
    m.dispatcher->EndStep();
    m.stepping = false;
    ++m.changes;
    // Poses are written before events go out, so a callback reads the transforms this step
    // produced.
    m.WritePoses();
    m.CollectEvents(dt);
    m.DispatchEvents();
}

}  // namespace engine
