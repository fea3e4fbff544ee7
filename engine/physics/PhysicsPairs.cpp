// Narrowphase of the broadphase pairs, one step at a time. Pairs the filter turns down lose their
// contacts; the rest run Bullet's narrowphase unless they have settled (PhysicsInternal.h): a
// pair whose last run changed none of its contacts, and whose inputs and contacts are still as
// that run left them, would only repeat it.
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    template <typename T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) {
            value ^= b;
            value *= 1099511628211ull;
        }
    }
};

// What a collider brings to a pair's run besides its pose: layer (and its row of the layer
// matrix) for the pair rules, material values for the contacts' friction and bounce.
void AddCollider(Fnv& h, const Collider* c) {
    h.Add(c);
    if (!c) return;
    const int layer = LayerOf(c);
    h.Add(layer);
    h.Add(Settings().collides[layer & 31]);
    const PhysicMaterial* m = c->sharedMaterial().get();
    h.Add(m);
    if (m) {
        h.Add(m->dynamicFriction);
        h.Add(m->staticFriction);
        h.Add(m->bounciness);
        h.Add(m->frictionCombine);
        h.Add(m->bounceCombine);
    }
}

void AddObject(Fnv& h, const btCollisionObject* o) {
    const btCollisionShape* shape = o->getCollisionShape();
    h.Add(shape);
    h.Add(o->getCollisionFlags());
    if (shape && shape->isCompound()) h.Add(static_cast<const btCompoundShape*>(shape)->getUpdateRevision());
    const ObjectInfo* info = InfoOf(o);
    if (!info) return;
    h.Add(info->kind);
    if (info->kind == ObjectInfo::Kind::Body && info->body) {
        for (const Collider* c : info->body->solids) AddCollider(h, c);
    } else {
        AddCollider(h, info->collider);
    }
}

std::uint64_t Context(const btCollisionObject* o0, const btCollisionObject* o1,
                      const btDispatcherInfo& info) {
    Fnv h;
    h.Add(info.m_timeStep);
    AddObject(h, o0);
    AddObject(h, o1);
    return h.value;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof(btTransform)) == 0;
}

}  // namespace

void PhysicsDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    static_cast<PhysicsDispatcher&>(dispatcher).Process(pair, info);
}

void PhysicsDispatcher::EndStep() {
    std::erase_if(memos_, [this](const auto& entry) { return entry.second.stamp != step_; });
    ++step_;
}

// Every manifold of the pair and its points, byte for byte; a point's age is left out (it grows
// with each run and nothing reads it).
void PhysicsDispatcher::Snapshot(btCollisionAlgorithm* algorithm, std::vector<unsigned char>& out) {
    out.clear();
    manifolds_.resize(0);
    algorithm->getAllContactManifolds(manifolds_);
    auto append = [&out](const void* p, std::size_t n) {
        const auto* bytes = static_cast<const unsigned char*>(p);
        out.insert(out.end(), bytes, bytes + n);
    };
    for (int i = 0; i < manifolds_.size(); ++i) {
        const btPersistentManifold* m = manifolds_[i];
        const void* ids[3] = {m, m->getBody0(), m->getBody1()};
        append(ids, sizeof ids);
        const int n = m->getNumContacts();
        append(&n, sizeof n);
        for (int j = 0; j < n; ++j) {
            btManifoldPoint pt = m->getContactPoint(j);
            pt.m_lifeTime = 0;
            append(&pt, sizeof pt);
        }
    }
}

void PhysicsDispatcher::Process(btBroadphasePair& pair, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!needsCollision(o0, o1)) {
        // Pairs the filter turns down keep no contacts: Bullet would otherwise solve the stale
        // points of a pair that stopped colliding (a layer change).
        if (pair.m_algorithm) {
            manifolds_.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds_);
            for (int i = 0; i < manifolds_.size(); ++i) manifolds_[i]->clearManifold();
        }
        return;
    }

    const std::uint64_t context = Context(o0, o1, info);
    Memo* memo = nullptr;
    if (pair.m_algorithm) {
        auto it = memos_.find(pair.m_algorithm);
        if (it != memos_.end() && it->second.o0 == o0 && it->second.o1 == o1) memo = &it->second;
    }
    const bool sameInputs = memo && memo->context == context && SamePose(memo->t0, o0->getWorldTransform()) &&
                            SamePose(memo->t1, o1->getWorldTransform());
    if (sameInputs) {
        Snapshot(pair.m_algorithm, scratch_);
        if (memo->settled && scratch_ == memo->after) {
            memo->stamp = step_;
            return;
        }
    }

    const btCollisionAlgorithm* before = pair.m_algorithm;
    btCollisionDispatcher::defaultNearCallback(pair, *this, info);
    if (!pair.m_algorithm) return;

    // Points between colliders of a compound whose layers do not collide go.
    const ObjectInfo* i0 = InfoOf(o0);
    const ObjectInfo* i1 = InfoOf(o1);
    const bool multi0 = i0->kind == ObjectInfo::Kind::Body && i0->body->solids.size() > 1;
    const bool multi1 = i1->kind == ObjectInfo::Kind::Body && i1->body->solids.size() > 1;
    if (multi0 || multi1) {
        manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds_);
        for (int i = 0; i < manifolds_.size(); ++i) {
            btPersistentManifold* m = manifolds_[i];
            for (int j = m->getNumContacts() - 1; j >= 0; --j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                const Collider* a = ColliderOfObject(m->getBody0(), pt.m_index0);
                const Collider* b = ColliderOfObject(m->getBody1(), pt.m_index1);
                if (!a || !b || !Settings().LayersCollide(LayerOf(a), LayerOf(b))) m->removeContactPoint(j);
            }
        }
    }

    // A run with unchanged inputs that found the contacts as they were has settled the pair.
    const bool fresh = pair.m_algorithm != before;
    Memo& m = memos_[pair.m_algorithm];
    Snapshot(pair.m_algorithm, m.after);
    m.settled = sameInputs && !fresh && m.after == scratch_;
    m.o0 = o0;
    m.o1 = o1;
    m.t0 = o0->getWorldTransform();
    m.t1 = o1->getWorldTransform();
    m.context = context;
    m.stamp = step_;
}

}  // namespace engine
