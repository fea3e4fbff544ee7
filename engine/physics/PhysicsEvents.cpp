// Contact pairs after each step: enter / stay / exit per pair of colliders, then the callbacks.
#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

// Points Bullet keeps a little ahead of touching count as contacts within this distance (m):
// resting bodies hover within it. Triggers need real overlap.
constexpr float kContactDistance = 0.01f;

// One touching pair of the present step, gathered from all its contact points. Which collider is a
// depends on the first point found; contacts and impulse are kept from that side and turned round
// for the other.
struct CurrentPair {
    PairRecord rec;
    std::vector<ContactPoint> contacts;  // from a's side
    btVector3 impulse{0, 0, 0};          // on a
};

// Velocity stored in the owning body's state before the contact changed it; zero for a collider
// without a body.
Vector3 PreVelocity(const Collider* c) {
    const Collider::Handle* h = c->handle();
    if (!h || !h->owner) return Vector3::zero();
    return FromBt(h->owner->preVelocity);
}

// Describes the contact as self sees it. Contacts and impulse stay empty for the caller to fill.
Collision MakeCollision(Collider* self, Collider* other) {
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    col.transform = col.gameObject->transform();
    // Other minus self: moving at (5, 0, 0) into a static wall gives (-5, 0, 0).
    col.relativeVelocity = PreVelocity(other) - PreVelocity(self);
    return col;
}

}  // namespace

// Removes a collider from the records without sending exits. The records hold plain pointers that
// CollectEvents follows when it builds exits, so this has to run before a collider goes away.
void PhysicsSystem::Impl::ForgetPairsOf(const Collider* c) {
    pairs.erase(
        std::remove_if(pairs.begin(), pairs.end(), [c](const PairRecord& p) { return p.a == c || p.b == c; }),
        pairs.end());
    std::erase_if(withheld, [c](const Withheld& w) { return w.self == c || w.other == c; });
}

// Gathers this step's touching pairs from Bullet's manifolds, compares them with the pairs of the
// step before, and queues enter, stay and exit events for both sides. No callback runs here;
// DispatchEvents does that.
void PhysicsSystem::Impl::CollectEvents(float) {
    std::vector<CurrentPair> current;
    std::unordered_map<PairKey, std::size_t, PairKeyHash> index;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold can outlive the touch: the boxes still overlap but there are no points.
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const auto* i0 = static_cast<const ObjectInfo*>(o0->getUserPointer());
        const auto* i1 = static_cast<const ObjectInfo*>(o1->getUserPointer());
        if (!i0 || !i1) continue;
        const bool trigger = i0->kind == ObjectInfo::Kind::Trigger || i1->kind == ObjectInfo::Kind::Trigger;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A gap of 0.005 counts as contact between two solids, but not when one side is a
            // trigger.
            if (pt.getDistance() > (trigger ? 0.0f : kContactDistance)) continue;
            // One Bullet body may stand for several colliders, so the collider is looked up per
            // point from the object and the point's index.
            Collider* a = ColliderOfObject(o0, pt.m_index0);
            Collider* b = ColliderOfObject(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            const PairKey key = MakeKey(a, b);
            // Points of the same pair share one entry, even when they come from different
            // manifolds. The value is the place the new entry will take in current.
            auto [it, added] = index.try_emplace(key, current.size());
            if (added) current.push_back(CurrentPair{PairRecord{a, b, trigger}, {}, btVector3(0, 0, 0)});
            CurrentPair& cur = current[it->second];
            // Trigger pairs need only the record that they touch.
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            const float sign = cur.rec.a == a ? 1.0f : -1.0f;
            const btVector3 normal = pt.m_normalWorldOnB * sign;
            ContactPoint cp;
            // Halfway between the two surface points, so both sides get the same position.
            cp.point = FromBt((pt.m_positionWorldOnA + pt.m_positionWorldOnB) * 0.5f);
            cp.normal = FromBt(normal);
            cp.thisCollider = cur.rec.a;
            cp.otherCollider = cur.rec.b;
            cp.separation = pt.getDistance();
            cur.contacts.push_back(cp);
            cur.impulse +=
                normal * pt.getAppliedImpulse() + (pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                                                   pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2) *
                                                      sign;
        }
    }

    std::unordered_map<PairKey, std::size_t, PairKeyHash> before;
    for (std::size_t i = 0; i < pairs.size(); ++i) before.emplace(MakeKey(pairs[i].a, pairs[i].b), i);
    // Marks which old pairs were found again; those left false have ended.
    std::vector<bool> still(pairs.size(), false);

    using T = PendingEvent::Type;
    auto push = [this](T type, Collider* self, Collider* other, Collision col) {
        // Kept as Ref, since a callback may destroy a collider before its event is delivered.
        events.push_back(PendingEvent{type, Ref<Collider>(self), Ref<Collider>(other), std::move(col)});
    };
    for (CurrentPair& cur : current) {
        auto it = before.find(MakeKey(cur.rec.a, cur.rec.b));
        const bool stays = it != before.end();
        if (stays) still[it->second] = true;
        Collider* a = cur.rec.a;
        Collider* b = cur.rec.b;
        if (cur.rec.trigger) {
            const T type = stays ? T::TriggerStay : T::TriggerEnter;
            // Each side gets its own event with self and other swapped.
            push(type, a, b, {});
            push(type, b, a, {});
            continue;
        }
        const T type = stays ? T::CollisionStay : T::CollisionEnter;
        Collision forA = MakeCollision(a, b);
        forA.contacts = cur.contacts;
        forA.impulse = FromBt(cur.impulse);
        Collision forB = MakeCollision(b, a);
        // Moved rather than copied, which is possible only because forA already has its copy.
        forB.contacts = std::move(cur.contacts);
        for (ContactPoint& cp : forB.contacts) {
            // From b's side the normal points the other way and the two colliders change places.
            cp.normal = -cp.normal;
            std::swap(cp.thisCollider, cp.otherCollider);
        }
        forB.impulse = -forA.impulse;
        push(type, a, b, std::move(forA));
        push(type, b, a, std::move(forB));
    }
    // Pairs of the step before that were not found now get their exits, by the trigger flag they
    // were recorded with.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (still[i]) continue;
        const PairRecord& p = pairs[i];
        if (p.trigger) {
            push(T::TriggerExit, p.a, p.b, {});
            push(T::TriggerExit, p.b, p.a, {});
        } else {
            Collision forA = MakeCollision(p.a, p.b);
            Collision forB = MakeCollision(p.b, p.a);
            // An exit carries no contacts, no impulse and a zero relative velocity.
            forA.relativeVelocity = forB.relativeVelocity = Vector3::zero();
            push(T::CollisionExit, p.a, p.b, std::move(forA));
            push(T::CollisionExit, p.b, p.a, std::move(forB));
        }
    }
    // This step's pairs become the ones the next step compares with.
    pairs.clear();
    for (CurrentPair& cur : current) pairs.push_back(cur.rec);
}

// Decides what one behaviour gets to hear, so that it sees an enter first even if the contact
// began before it started. Example: enter before the start is withheld, the first stay after the
// start arrives as enter, and the next one as stay.
PendingEvent::Type PhysicsSystem::Impl::Gate(Behaviour* b, const Collider* self, const Collider* other,
                                             PendingEvent::Type type) {
    using T = PendingEvent::Type;
    auto it = std::find_if(withheld.begin(), withheld.end(), [&](const Withheld& w) {
        return w.behaviour.get() == b && w.self == self && w.other == other;
    });
    const bool exit = type == T::TriggerExit || type == T::CollisionExit;
    if (!b->hasStarted()) {
        // The contact ended before the behaviour started, so neither its enter nor its exit is
        // reported.
        if (exit) {
            if (it != withheld.end()) withheld.erase(it);
        } else if (it == withheld.end()) {
            // Noted once per behaviour and pair; further stays find the entry and add nothing.
            withheld.push_back(Withheld{Ref<Behaviour>(b), self, other});
        }
        return T::None;
    }
    // Nothing was held back for this pair, so the event passes unchanged.
    if (it == withheld.end()) return type;
    // Started since the pair began: its first report is the enter it has not had.
    withheld.erase(it);
    // It never received the enter, so the exit is dropped as well.
    if (exit) return T::None;
    return type == T::TriggerStay || type == T::TriggerEnter ? T::TriggerEnter : T::CollisionEnter;
}

// Delivers the queued events to the behaviours on the collider's object and on its body's object.
void PhysicsSystem::Impl::DispatchEvents() {
    std::vector<PendingEvent> batch;
    // Swapped out, so events queued while callbacks run go into a fresh list and do not disturb
    // this loop.
    batch.swap(events);
    using T = PendingEvent::Type;
    std::vector<Ref<Behaviour>> targets;
    for (PendingEvent& ev : batch) {
        Collider* self = ev.self.get();
        Collider* other = ev.other.get();
        // Either collider may have been destroyed by an earlier callback of this batch.
        if (!self || !other) continue;
        const bool trigger =
            ev.type == T::TriggerEnter || ev.type == T::TriggerStay || ev.type == T::TriggerExit;
        const std::uint32_t bit = trigger ? kCbTrigger : kCbCollision;
        targets.clear();
        // Collects the targets first and calls them later, because a callback may add or remove
        // components while the list is being walked.
        auto gather = [&](GameObject* go) {
            for (auto& comp : go->components())
                if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && (b->callbackMask() & bit))
                    targets.emplace_back(b);
        };
        GameObject* own = self->gameObject();
        gather(own);
        // The body's object is added only when it differs from the collider's, so no behaviour is
        // called twice for one event.
        if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != own)
            gather(rb->gameObject());
        for (const Ref<Behaviour>& ref : targets) {
            Behaviour* b = ref.get();
            // Checked again before every call: the callback just before may have destroyed this
            // behaviour or the other collider.
            if (!b || !World::IsLive(b) || !ev.other.get()) continue;
            T type = ev.type;
            // Gate is needed only when this behaviour has not started or some contact is still
            // withheld; otherwise its search is skipped.
            if (!b->hasStarted() || !withheld.empty()) type = Gate(b, self, other, type);
            if (type == T::None) continue;
            switch (type) {
                case T::TriggerEnter:
                    World::Guard(b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
                    break;
                case T::TriggerStay:
                    World::Guard(b, "OnTriggerStay", [&] { b->OnTriggerStay(other); });
                    break;
                case T::TriggerExit:
                    World::Guard(b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
                    break;
                case T::CollisionEnter:
                    World::Guard(b, "OnCollisionEnter", [&] { b->OnCollisionEnter(ev.collision); });
                    break;
                case T::CollisionStay:
                    World::Guard(b, "OnCollisionStay", [&] { b->OnCollisionStay(ev.collision); });
                    break;
                case T::CollisionExit:
                    World::Guard(b, "OnCollisionExit", [&] { b->OnCollisionExit(ev.collision); });
                    break;
                case T::None: break;
            }
        }
    }
    // Drops entries whose behaviour is gone, as no later event would clear them.
    std::erase_if(withheld, [](const Withheld& w) { return !w.behaviour.get(); });
}

}  // namespace engine
