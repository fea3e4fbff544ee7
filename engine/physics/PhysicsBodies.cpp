// Body and collider bookkeeping of PhysicsSystem: bodies and colliders join and leave Bullet,
// compounds and mass properties follow their colliders and settings.
#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelVehicles.h"

namespace engine {

namespace {

// Each result is in cubic units of the shape's own size; ApplyMass uses the volumes to share a
// body's mass among its solids. The capsule sums a cylinder of length twice the half height and a
// full sphere: radius 0.5 and half height 0.5 give pi * 0.25 * (1 + 0.667), about 1.31.
float ShapeVolume(const btCollisionShape& shape) {
    if (auto* box = dynamic_cast<const btBoxShape*>(&shape)) {
        const btVector3 h = box->getHalfExtentsWithMargin();
        return 8.0f * h.x() * h.y() * h.z();
    }
    if (auto* sphere = dynamic_cast<const btSphereShape*>(&shape)) {
        const float r = sphere->getRadius();
        return 4.0f / 3.0f * SIMD_PI * r * r * r;
    }
    if (auto* capsule = dynamic_cast<const btCapsuleShape*>(&shape)) {
        const float r = capsule->getRadius();
        return SIMD_PI * r * r * (2.0f * capsule->getHalfHeight() + 4.0f / 3.0f * r);
    }
    // Other shapes, meshes among them, count as their bounding box. The floor keeps a flat one
    // above zero, so ApplyMass can still divide by the total.
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

btVector3 ShapeInertia(const btCollisionShape& shape, float mass) {
    btVector3 inertia(0, 0, 0);
    if (shape.isConvex()) {
        shape.calculateLocalInertia(mass, inertia);
        return inertia;
    }
    // Concave shapes have no inertia of their own in Bullet: use their box.
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    // Solid-box formula, m/12 times the sum of the squares of the two other sides: mass 12 with
    // sides 1, 2, 3 gives (13, 10, 5).
    return btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                     d.x() * d.x() + d.y() * d.y()) *
           (mass / 12.0f);
}

}  // namespace

// Finds the state through the user pointer that AddBody stores in the Bullet body. A null or
// unlinked Rigidbody gives null, which callers take as "not in the system".
BodyState* PhysicsSystem::Impl::StateOf(const Rigidbody* rb) const {
    if (!rb || !rb->bulletBody()) return nullptr;
    auto* info = static_cast<ObjectInfo*>(rb->bulletBody()->getUserPointer());
    ENGINE_ASSERT(info && info->body, "StateOf: a Bullet body the system did not make");
    return info->body;
}

// Walks from the collider's own transform up to the root, so the closest linked body wins when
// bodies are nested. A Rigidbody without a Bullet body is passed over; null means the collider is
// static.
BodyState* PhysicsSystem::Impl::NearestBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->bulletBody()) return StateOf(rb);
    return nullptr;
}

// Builds the Bullet body outside the world, moves the colliders below it into its compound,
// applies the settings and only then adds it to the world. A second call for a linked body changes
// nothing except the change counter.
void PhysicsSystem::AddBody(Rigidbody* rb) {
    Impl& m = *impl_;
    ++m.changes;
    ENGINE_ASSERT(m.host, "AddBody: the system is not attached to a world");
    ENGINE_ASSERT(!m.stepping, "AddBody: called while Bullet steps");
    if (rb->bulletBody()) return;
    const Rigidbody::Settings set = rb->settings();
    const Vector3 startVelocity = rb->velocity();  // the pending ones while unlinked
    const Vector3 startAngular = rb->angularVelocity();
    // Held by pointer, because the Bullet body and the collider handles keep the address of this
    // state while m.bodies grows and shrinks.
    auto owned = std::make_unique<BodyState>();
    BodyState& s = *owned;
    s.rb = rb;
    s.info.kind = ObjectInfo::Kind::Body;
    s.info.body = &s;
    s.compound = std::make_unique<btCompoundShape>(true, 0);
    // Mass 1 and inertia (1, 1, 1) are placeholders; ApplyMass replaces both before the body
    // enters the world.
    btRigidBody::btRigidBodyConstructionInfo ci(1.0f, nullptr, s.compound.get(), btVector3(1, 1, 1));
    s.body = std::make_unique<btRigidBody>(ci);
    s.body->setUserPointer(&s.info);
    s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Must come before the collider loop: NearestBody sees only linked bodies, so without the link
    // no collider would be found to belong here.
    rb->LinkBody(s.body.get());
    m.bodies.push_back(std::move(owned));

    // Colliders below this body that were static or belonged to a body further up join it.
    for (Collider* c : std::vector(m.colliders)) {
        if (!c->transform()->IsChildOf(rb->transform())) continue;
        // Skips colliders that have a nearer body of their own further down, and those already
        // owned by this body.
        if (m.NearestBody(c) != &s || c->handle()->owner == &s) continue;
        // The former owner is rebuilt at once because it loses a solid. The new body waits for the
        // single RebuildCompound below, instead of one rebuild per collider.
        m.Detach(c, true);
        m.Attach(c, &s, false);
    }
    if (set.isKinematic) {
        s.body->setCollisionFlags(s.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        s.body->setActivationState(DISABLE_DEACTIVATION);
    }
    m.RebuildCompound(s);
    UpdateBodySettings(rb);
    // Comes after UpdateBodySettings, which sets the linear and angular factors: a start velocity
    // along a frozen axis is multiplied by 0. A kinematic body does not take the start velocities.
    if (!set.isKinematic) {
        s.body->setLinearVelocity(ToBt(startVelocity) * s.body->getLinearFactor());
        s.body->setAngularVelocity(ToBt(startAngular) * s.body->getAngularFactor());
    }
    m.world->addRigidBody(s.body.get(), -1, -1);
    if (!set.useGravity) s.body->setGravity(btVector3(0, 0, 0));
    m.PlaceTriggers(s);
}

// Takes the body out and hands its colliders to the next body up the hierarchy, or makes them
// static if there is none.
void PhysicsSystem::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl_;
    ++m.changes;
    ENGINE_ASSERT(!m.stepping, "RemoveBody: called while Bullet steps");
    BodyState* s = m.StateOf(rb);
    if (!s) return;
    // Saves the motion in the Rigidbody, where AddBody reads it if the body joins again.
    rb->SetPendingVelocities(FromBt(s->body->getLinearVelocity()), FromBt(s->body->getAngularVelocity()));
    // Every collider that names this body, shapeless ones (wheels) included.
    std::vector<Collider*> members;
    for (Collider* c : m.colliders)
        if (c->handle()->owner == s) members.push_back(c);
    // No rebuild, since the compound goes away with the body.
    for (Collider* c : members) m.Detach(c, false);
    m.world->removeRigidBody(s->body.get());
    // Unlinked before the colliders are attached again, so that NearestBody passes over this body
    // and looks further up.
    rb->LinkBody(nullptr);
    auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [s](const auto& p) { return p.get() == s; });
    ENGINE_ASSERT(it != m.bodies.end(), "RemoveBody: a body the system does not list");
    // Moved out of the list so the state lives until the end of this method, after the colliders
    // have found their new owners.
    std::unique_ptr<BodyState> dying = std::move(*it);
    m.bodies.erase(it);
    for (Collider* c : members) m.Attach(c, m.NearestBody(c), true);
}

// Creates the handle that marks a collider as part of the system; RemoveCollider deletes it.
// BuildShape may return null, and the collider is then listed and knows its body but has no shape
// in Bullet.
void PhysicsSystem::AddCollider(Collider* c) {
    Impl& m = *impl_;
    ++m.changes;
    ENGINE_ASSERT(m.host, "AddCollider: the system is not attached to a world");
    ENGINE_ASSERT(!m.stepping, "AddCollider: called while Bullet steps");
    if (c->handle()) return;
    auto* h = new Collider::Handle;
    h->collider = c;
    c->SetHandle(h);
    m.colliders.push_back(c);
    // The scale is stored because Attach and RebuildCompound multiply the shape centre by it
    // later; it has to be the one the shape was built with.
    h->scale = c->transform()->lossyScale();
    h->shape.reset(c->BuildShape(h->scale));
    if (h->shape) h->shape->setUserPointer(c);
    m.Attach(c, m.NearestBody(c), true);
    if (auto* w = dynamic_cast<WheelCollider*>(c)) m.wheels->Add(w);
}

void PhysicsSystem::RemoveCollider(Collider* c) {
    Impl& m = *impl_;
    ++m.changes;
    ENGINE_ASSERT(!m.stepping, "RemoveCollider: called while Bullet steps");
    if (!c->handle()) return;
    // Wheels leave first, while the handle still exists and names its body.
    if (auto* w = dynamic_cast<WheelCollider*>(c)) m.wheels->Remove(w);
    // With rebuild on, a body that loses a solid gets its mass centre and inertia computed anew.
    m.Detach(c, true);
    auto it = std::find(m.colliders.begin(), m.colliders.end(), c);
    ENGINE_ASSERT(it != m.colliders.end(), "RemoveCollider: a collider the system does not list");
    m.colliders.erase(it);
    Collider::Handle* h = c->handle();
    // The collider lets go of the handle before it is deleted; a null handle is also what marks it
    // as outside the system.
    c->SetHandle(nullptr);
    delete h;
}

void PhysicsSystem::RefreshCollider(Collider* c) {
    ++impl_->changes;
    impl_->Refresh(c);
}

// Builds the shape again from the collider's present settings and scale, under the same owner. A
// collider outside the system is ignored.
void PhysicsSystem::Impl::Refresh(Collider* c) {
    Collider::Handle* h = c->handle();
    if (!h) return;
    ENGINE_ASSERT(std::find(colliders.begin(), colliders.end(), c) != colliders.end(),
                  "Refresh: a collider with a handle the system does not list");
    // Read before Detach, which clears it.
    BodyState* owner = h->owner;
    // A trigger's or static collider's Bullet object points at the old shape, so it has to leave
    // the world before the reset below destroys that shape.
    Detach(c, false);
    h->scale = c->transform()->lossyScale();
    h->shape.reset(c->BuildShape(h->scale));
    if (h->shape) h->shape->setUserPointer(c);
    Attach(c, owner ? owner : NearestBody(c), true);
}

// Puts a detached collider into one of three places: shapeless ones only note their body, triggers
// and static colliders get a Bullet object of their own, and solids of a body become children of
// its compound. Pass rebuild as false only when the caller rebuilds the owner itself.
void PhysicsSystem::Impl::Attach(Collider* c, BodyState* owner, bool rebuild) {
    ENGINE_ASSERT(c->handle(), "Attach: a collider outside the system");
    Collider::Handle& h = *c->handle();
    ENGINE_ASSERT(!h.owner && !h.object, "Attach: a collider attached twice");
    h.owner = owner;
    h.info = ObjectInfo{};
    h.info.collider = c;
    h.info.body = owner;
    if (!h.shape) return;  // shapeless colliders only know their body
    const Vector3 center = Vector3::Scale(c->ShapeCenter(), h.scale);
    if (owner) {
        const btTransform objPose = ObjectPose(owner->rb->transform());
        // Pose of the shape in the body object's frame. Without rotation, a body at (10, 0, 0) and
        // a collider at (10, 1, 0) with centre (0, 0.5, 0) and scale 2 give the origin (0, 2, 0).
        h.local = objPose.inverse() * ObjectPose(c->transform()) * Offset(center);
    }
    // A trigger stays out of the compound even when it has a body, so it adds no mass and no
    // contact response to that body.
    if (c->isTrigger() || !owner) {
        h.info.kind = c->isTrigger() ? ObjectInfo::Kind::Trigger : ObjectInfo::Kind::Static;
        h.object = std::make_unique<btCollisionObject>();
        h.object->setCollisionShape(h.shape.get());
        h.object->setUserPointer(&h.info);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        flags |= c->isTrigger()
                     ? btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT
                     : btCollisionObject::CF_STATIC_OBJECT;
        h.object->setCollisionFlags(flags);
        // Bullet skips a pair in which neither object is active. A trigger that never sleeps is
        // still tested against sleeping bodies.
        if (c->isTrigger()) h.object->setActivationState(DISABLE_DEACTIVATION);
        if (owner) {
            owner->triggers.push_back(c);
            h.object->setWorldTransform(BodyObjectPose(*owner) * h.local);
        } else {
            h.object->setWorldTransform(ObjectPose(c->transform()) * Offset(center));
        }
        world->addCollisionObject(h.object.get(), -1, -1);
        return;
    }
    h.info.kind = ObjectInfo::Kind::Body;
    if (dynamic_cast<MeshCollider*>(c) && !owner->solids.empty())
        Debug::LogWarning("MeshCollider on '" + c->gameObject()->path() +
                          "' shares a Rigidbody with other colliders: contacts may name the wrong collider");
    owner->solids.push_back(c);
    if (rebuild) RebuildCompound(*owner);
}

// Undoes Attach and leaves the handle ready for the next one. The touching pairs are dropped
// without exit events. With rebuild off, the compound still holds the old child until the owner is
// rebuilt or destroyed.
void PhysicsSystem::Impl::Detach(Collider* c, bool rebuild) {
    ENGINE_ASSERT(c->handle(), "Detach: a collider outside the system");
    Collider::Handle& h = *c->handle();
    ForgetPairsOf(c);
    if (h.object) {
        world->removeCollisionObject(h.object.get());
        h.object.reset();
    }
    if (BodyState* owner = h.owner) {
        // Goes by the kind that Attach recorded rather than isTrigger(), which may have changed
        // since then.
        auto& list = h.info.kind == ObjectInfo::Kind::Trigger ? owner->triggers : owner->solids;
        auto it = std::find(list.begin(), list.end(), c);
        ENGINE_ASSERT(it != list.end() || !h.shape, "Detach: a collider its body does not list");
        if (it != list.end()) {
            list.erase(it);
            if (&list == &owner->solids && rebuild) RebuildCompound(*owner);
        }
    }
    // Attach asserts that owner and object are empty, so both must be cleared here.
    h.owner = nullptr;
    h.info = ObjectInfo{};
    h.childIndex = -1;
}

// Refills the compound from the solids list and recomputes every local pose, triggers included.
// Needed whenever a solid joins, leaves, or moves relative to its body.
void PhysicsSystem::Impl::RebuildCompound(BodyState& s) {
    btCompoundShape& cs = *s.compound;
    while (cs.getNumChildShapes() > 0) cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
    const btTransform objInv = ObjectPose(s.rb->transform()).inverse();
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        Collider::Handle& h = *s.solids[i]->handle();
        const Vector3 center = Vector3::Scale(s.solids[i]->ShapeCenter(), h.scale);
        h.local = objInv * ObjectPose(s.solids[i]->transform()) * Offset(center);
        // The child index equals the place in s.solids; ApplyMass relies on this order when it
        // updates the children by number.
        h.childIndex = static_cast<int>(i);
        cs.addChildShape(h.local, h.shape.get());
    }
    for (Collider* t : s.triggers) {
        Collider::Handle& h = *t->handle();
        const Vector3 center = Vector3::Scale(t->ShapeCenter(), h.scale);
        h.local = objInv * ObjectPose(t->transform()) * Offset(center);
    }
    // The children were added about the object's origin; this call shifts them to be about the
    // centre of mass.
    ApplyMass(s);
    // Cached pairs may hold collision data for the old children, so they are cleaned and Bullet
    // builds them anew. A body not yet in the world has no proxy and no pairs.
    if (s.body->getBroadphaseHandle())
        world->getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(s.body->getBroadphaseHandle(),
                                                                               dispatcher.get());
}

// Splits the mass among the solids by volume, then derives the centre of mass, the inertia and the
// Bullet pose. Mass 8 on volumes 1 and 3 gives 2 and 6; with centres at x = 0 and x = 4 the
// computed centre is x = 3. Every call also places the Bullet body from the transform, so the
// transform must hold the current pose.
void PhysicsSystem::Impl::ApplyMass(BodyState& s) {
    Rigidbody& rb = *s.rb;
    const Rigidbody::Settings set = rb.settings();
    btCompoundShape& cs = *s.compound;
    std::vector<float> volumes(s.solids.size());
    float total = 0;
    btVector3 weighted(0, 0, 0);
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        const Collider::Handle& h = *s.solids[i]->handle();
        volumes[i] = ShapeVolume(*h.shape);
        total += volumes[i];
        weighted += h.local.getOrigin() * volumes[i];
    }
    rb.SetComputedCenterOfMass(total > 0 ? FromBt(weighted / total) : Vector3::zero());
    // Read only after the computed centre has been stored in the Rigidbody.
    const btVector3 com = ToBt(rb.comOffset());

    // Children about the centre of mass; inertia summed with the parallel-axis rule (the
    // diagonal in the object's axes: the principal frame is taken as the object's).
    btVector3 inertia(0, 0, 0);
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        const Collider::Handle& h = *s.solids[i]->handle();
        // Works on a copy: h.local stays relative to the object's origin, so repeated calls do not
        // shift the children further each time.
        btTransform child = h.local;
        child.setOrigin(child.getOrigin() - com);
        // Passing false puts off the compound's bounds, which are recalculated once after the
        // loop.
        cs.updateChildTransform(static_cast<int>(i), child, false);
        const float mi = total > 0 ? set.mass * volumes[i] / total : 0.0f;
        const btVector3 li = ShapeInertia(*h.shape, mi);
        const btMatrix3x3& r = child.getBasis();
        const btVector3 d = child.getOrigin();
        for (int a = 0; a < 3; ++a) {
            float v = 0;
            // Diagonal of the shape's inertia turned into the object's axes; a quarter turn about
            // z swaps the x and y values.
            for (int k = 0; k < 3; ++k) v += r[a][k] * r[a][k] * li[k];
            // Adds mass times squared distance from each axis: 2 kg at (3, 0, 0) adds 0 about x
            // and 18 about y and z.
            v += mi * (d.length2() - d[a] * d[a]);
            inertia[a] += v;
        }
    }
    cs.recalculateLocalAabb();
    if (s.solids.empty() || !(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
        inertia = btVector3(1, 1, 1) * (0.1f * set.mass);  // a 1 m ball: a body with no volume still turns
    rb.SetInertia(FromBt(inertia));
    // Bullet treats mass 0 as immovable. The Rigidbody has still been given the inertia it would
    // have when dynamic.
    if (set.isKinematic) s.body->setMassProps(0.0f, btVector3(0, 0, 0));
    else s.body->setMassProps(set.mass, inertia);
    s.body->updateInertiaTensor();

    // Bullet's body origin is the centre of mass, so its pose is the object's pose moved by the
    // offset.
    const btTransform pose = ObjectPose(rb.transform()) * Offset(rb.comOffset());
    s.body->setWorldTransform(pose);
    // Set along with the world pose, so interpolation does not start from the old place.
    s.body->setInterpolationWorldTransform(pose);
    if (s.body->getBroadphaseHandle()) world->updateSingleAabb(s.body.get());
}

void PhysicsSystem::Impl::ApplyDamping(BodyState& s, float dt) {
    // Drag d (1/s) scales the velocity by 1 / (1 + d dt) per step; Bullet damps by
    // (1 - c)^dt, so c = 1 - (1 + d dt)^(-1/dt).
    auto coefficient = [dt](float d) {
        // Zero, negative or NaN input means no damping, and the division by dt below is never
        // reached with zero.
        if (!(d > 0) || !(dt > 0)) return 0.0f;
        // For d = 1 and dt = 0.02, c = 1 - 1.02^-50, about 0.628; Bullet's (1 - 0.628)^0.02 is
        // then about 0.98, which is 1 / 1.02.
        return static_cast<float>(1.0 - std::pow(1.0 + static_cast<double>(d) * dt, -1.0 / dt));
    };
    const Rigidbody::Settings set = s.rb->settings();
    s.body->setDamping(coefficient(set.drag), coefficient(set.angularDrag));
}

// Pushes the Rigidbody's settings into Bullet; does nothing more for a body outside the system.
void PhysicsSystem::UpdateBodySettings(Rigidbody* rb) {
    Impl& m = *impl_;
    ++m.changes;
    BodyState* s = m.StateOf(rb);
    if (!s) return;
    btRigidBody& b = *s->body;
    const Rigidbody::Settings set = rb->settings();
    m.ApplyMass(*s);
    // The coefficient depends on the step length, so the step recorded in dampingDt is used once
    // there is one, and the fixed step before that.
    m.ApplyDamping(*s, m.dampingDt > 0 ? m.dampingDt : Time::fixedDeltaTime());
    int flags = b.getFlags();
    if (set.useGravity) {
        // The flag decides whether a later change of the world's gravity reaches this body.
        b.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        if (!set.isKinematic) b.setGravity(m.world->getGravity());
    } else {
        b.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraints c = set.constraints;
    b.setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    b.setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                 HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // The factors act on later changes of velocity, so motion already present on a frozen axis is
    // removed here: (3, -2, 1) with Y frozen becomes (3, 0, 1).
    b.setLinearVelocity(b.getLinearVelocity() * b.getLinearFactor());
    b.setAngularVelocity(b.getAngularVelocity() * b.getAngularFactor());
    b.setSleepingThresholds(set.sleepLinear, set.sleepAngular);
}

// Switches a linked body between kinematic and dynamic, with its velocity reset to zero either
// way. The Rigidbody's own settings must already hold the new mode, because UpdateBodySettings
// reads them and not the argument.
void PhysicsSystem::SetBodyKinematic(Rigidbody* rb, bool kinematic) {
    Impl& m = *impl_;
    ++m.changes;
    BodyState* s = m.StateOf(rb);
    if (!s) return;
    btRigidBody& b = *s->body;
    // Taken out and added again, since Bullet sorts a body by its flags and mass when it is added.
    m.world->removeRigidBody(&b);
    // Solids that still touch afterwards are reported with a new enter, and no exit is sent for
    // the old contact.
    for (Collider* c : s->solids) m.ForgetPairsOf(c);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    if (kinematic) {
        b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced, because setActivationState does not leave DISABLE_DEACTIVATION.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
    }
    UpdateBodySettings(rb);
    m.world->addRigidBody(&b, -1, -1);
    if (!rb->useGravity()) b.setGravity(btVector3(0, 0, 0));
}

// Enough when only the centre of mass changes: the stored local poses stay valid and the pair
// cache is kept.
void PhysicsSystem::UpdateCenterOfMass(Rigidbody* rb) {
    Impl& m = *impl_;
    ++m.changes;
    if (BodyState* s = m.StateOf(rb)) m.ApplyMass(*s);
}

// For changes in where the colliders sit relative to the body; the local poses are computed again,
// and the mass with them.
void PhysicsSystem::RebuildBody(Rigidbody* rb) {
    Impl& m = *impl_;
    ++m.changes;
    if (BodyState* s = m.StateOf(rb)) m.RebuildCompound(*s);
}

}  // namespace engine
