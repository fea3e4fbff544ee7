// Poses of PhysicsSystem: transforms written since the last step move their bodies and colliders;
// after the step the bodies write their transforms.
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
// Walks from `t` up through its parents and stops before `stop`, so a collider checked against its
// body's transform reports a move relative to the body, not a move of the body itself. With a null
// `stop` the walk goes through the root.
bool ChainChanged(const Transform* t, const Transform* stop) {
    for (; t && t != stop; t = t->parent())
        if (t->hasChanged) return true;
    return false;
}
void ClearChain(Transform* t) {
    for (; t; t = t->parent()) t->hasChanged = false;
}
}  // namespace

btTransform PhysicsSystem::Impl::ObjectPose(const Transform* t) const {
    return MakeBt(t->position(), t->rotation());
}

// The body's frame is shifted from the object's by comOffset, so the shift is undone in the body's
// own axes. An unrotated body at (0, 5, 0) with offset (0, 1, 0) puts the object at (0, 4, 0).
btTransform PhysicsSystem::Impl::BodyObjectPose(const BodyState& s) const {
    return s.body->getWorldTransform() * Offset(-s.rb->comOffset());
}

void PhysicsSystem::Impl::PlaceTriggers(BodyState& s) {
    if (s.triggers.empty()) return;
    const btTransform objPose = BodyObjectPose(s);
    for (Collider* c : s.triggers) {
        Collider::Handle& h = *c->handle();
        if (h.object) h.object->setWorldTransform(objPose * h.local);
    }
}

void PhysicsSystem::Impl::PlaceStatic(Collider::Handle& h) {
    if (!h.object) return;
    const Vector3 center = Vector3::Scale(h.collider->ShapeCenter(), h.scale);
    h.object->setWorldTransform(ObjectPose(h.collider->transform()) * Offset(center));
    // The broadphase keeps its own copy of the bounds, so without this queries and pairs would
    // still find the object at its old place.
    world->updateSingleAabb(h.object.get());
}

void PhysicsSystem::Impl::SyncTransforms() {
    // Colliders whose scale changed get new shapes; the rest only move.
    std::vector<Collider*> rescaled;
    for (Collider* c : colliders) {
        ENGINE_ASSERT(c->handle(), "SyncTransforms: a listed collider without a handle");
        Collider::Handle& h = *c->handle();
        const Transform* bodyT = h.owner ? h.owner->rb->transform() : nullptr;
        const bool moved = ChainChanged(c->transform(), bodyT);
        // When just the body's chain changed, the collider keeps its place in the compound, but a
        // scale set on the body or above still reaches its shape, so the scale test below must
        // run.
        if (!moved && !(bodyT && ChainChanged(bodyT, nullptr))) continue;
        if (!(c->transform()->lossyScale() == h.scale)) rescaled.push_back(c);
        else if (!moved) continue;
        else if (!h.owner) PlaceStatic(h);
        else h.owner->childrenMoved = true;
    }
    for (Collider* c : rescaled) Refresh(c);

    for (auto& sp : bodies) {
        BodyState& s = *sp;
        Rigidbody& rb = *s.rb;
        btRigidBody& b = *s.body;
        // The flag gathers all the moved children of a body into one rebuild.
        if (s.childrenMoved) {
            s.childrenMoved = false;
            RebuildCompound(s);
        }
        if (ChainChanged(rb.transform(), nullptr)) {
            const btTransform pose = ObjectPose(rb.transform()) * Offset(rb.comOffset());
            b.setWorldTransform(pose);
            // Moving both poses makes this a teleport: no velocity is derived from the jump.
            b.setInterpolationWorldTransform(pose);
            b.activate(true);
            world->updateSingleAabb(&b);
        }
        if (Rigidbody::MoveTargets move; rb.TakeMoveTargets(move)) {
            const btTransform current = BodyObjectPose(s);
            // A target that sets just one half takes the other from the body, which already holds
            // a transform written above.
            const Vector3 p = move.hasPosition ? move.position : FromBt(current.getOrigin());
            const Quaternion q = move.hasRotation ? move.rotation : FromBt(current.getRotation());
            const btTransform pose = MakeBt(p, q) * Offset(rb.comOffset());
            b.setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose: Bullet makes the step's
            // velocity from the difference, and that velocity pushes what it meets.
            if (!b.isKinematicObject()) b.setInterpolationWorldTransform(pose);
            b.activate(true);
            world->updateSingleAabb(&b);
            s.moved = true;
        }
    }
    // Flags are cleared after both loops, because colliders and bodies can share parents: clearing
    // earlier would hide a parent's move from those still to be visited.
    for (Collider* c : colliders) ClearChain(c->transform());
    for (auto& s : bodies) ClearChain(s->rb->transform());
}

void PhysicsSystem::Impl::WritePoses() {
    for (auto& sp : bodies) {
        BodyState& s = *sp;
        btRigidBody& b = *s.body;
        Rigidbody& rb = *s.rb;
        const bool kinematic = b.isKinematicObject();
        if (kinematic ? !s.moved : !b.isActive()) continue;
        s.moved = false;
        if (!kinematic) {
            const btVector3 w = b.getAngularVelocity();
            const float max = rb.settings().maxAngularVelocity;
            // Keeps the axis and shortens the spin: at 20 rad/s with a limit of 7 the factor is
            // 0.35. The test guarantees a nonzero length to divide by.
            if (w.length2() > max * max) b.setAngularVelocity(w * (max / w.length()));
        }
        const btTransform pose = BodyObjectPose(s);
        Transform* t = rb.transform();
        t->setPosition(FromBt(pose.getOrigin()));
        t->setRotation(FromBt(pose.getRotation()));
        // Otherwise the next SyncTransforms would take the simulation's own write for a move from
        // outside and teleport the body.
        t->hasChanged = false;
    }
}

}  // namespace engine
