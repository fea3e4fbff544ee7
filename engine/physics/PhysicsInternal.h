#pragma once
// Private to engine/physics: the Bullet side of the components and conversions.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The engine's math and Bullet's agree component for component (Hamilton quaternions, the same
// cross product), so the handedness never needs converting.
inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform MakeBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

struct BodyState;

/// What a Bullet collision object stands for (its user pointer).
struct ObjectInfo {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    BodyState* body = nullptr;     ///< Body kind, and triggers attached to a body
    Collider* collider = nullptr;  ///< Static and Trigger kinds
};

struct BodyState {
    Rigidbody* rb = nullptr;
    ObjectInfo info;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> solids;    ///< in compound child order
    std::vector<Collider*> triggers;  ///< separate objects following the body
    int layerUnion = 0;               ///< layers of its solids, bit per layer (queries' quick test)
    btVector3 preVelocity{0, 0, 0};   ///< linear velocity before the current Bullet step
    btVector3 preAngular{0, 0, 0};
    bool childrenMoved = false;  ///< a child collider's pose changed: rebuild the compound
    bool moved = false;          ///< kinematic body moved this step: write its pose back
};

/// What the engine keeps on a Bullet object (its user pointer).
inline const ObjectInfo* InfoOf(const btCollisionObject* o) {
    return static_cast<const ObjectInfo*>(o->getUserPointer());
}

}  // namespace engine

namespace engine {

struct Collider::Handle {
    Collider* collider = nullptr;
    BodyState* owner = nullptr;                 ///< attached body, or null (static)
    std::unique_ptr<btCollisionShape> shape;    ///< null for shapeless colliders
    std::unique_ptr<btCollisionObject> object;  ///< static or trigger object; null for compound solids
    ObjectInfo info;
    int childIndex = -1;                             ///< index in owner's compound (solids)
    btTransform local = btTransform::getIdentity();  ///< shape pose in the owner's object frame
    Vector3 scale = Vector3::one();                  ///< lossy scale the shape was built for
};

struct PendingEvent {
    enum class Type {
        TriggerEnter,
        TriggerStay,
        TriggerExit,
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        None
    };
    Type type;
    Ref<Collider> self;  ///< the reporting collider
    Ref<Collider> other;
    Collision collision;  ///< collision types only (pointers re-checked before dispatch)
};

/// A touching pair of colliders; `a` is the one on manifold body 0.
struct PairRecord {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
};

struct PairKey {
    const Collider* a;
    const Collider* b;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
};
inline PairKey MakeKey(const Collider* a, const Collider* b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

/// The world's physics settings (a World service, so a new world starts with the defaults): what
/// Physics:: reads and writes.
struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t collides[32];  ///< bit j of collides[i]: layers i and j collide
    PhysicsSettings() { Reset(); }
    void Reset() {
        gravity = Vector3(0.0f, -9.81f, 0.0f);
        for (auto& row : collides) row = 0xFFFFFFFFu;
    }
    bool LayersCollide(int a, int b) const { return ((collides[a & 31] >> (b & 31)) & 1u) != 0; }
};
/// The current world's settings; the defaults when no world runs.
const PhysicsSettings& Settings();
/// The current world's settings to change, or null when no world runs.
PhysicsSettings* MutableSettings();

/// Layer of a collider's object (read live).
int LayerOf(const Collider* c);

}  // namespace engine

namespace engine {

/// Bullet's dispatcher with the pair rules of PairAllowed, checked every step, and the memory of
/// settled pairs (PhysicsPairs.cpp): a pair whose last narrowphase found its contacts exactly as
/// they were, and whose inputs (poses, shapes, layers, materials, step) and contacts have not
/// changed since, keeps its contacts without running again: the run would repeat the same
/// result bit for bit. Resting bodies against the static world cost nothing that way.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    /// Bullet's near callback for every broadphase pair of a step (PhysicsPairs.cpp).
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    /// Forgets the pairs the last step did not visit (their algorithms may be gone).
    void EndStep();

private:
    struct Memo {
        const btCollisionObject* o0 = nullptr;
        const btCollisionObject* o1 = nullptr;
        btTransform t0, t1;                ///< poses at the last run
        std::uint64_t context = 0;         ///< shapes, layers, materials, step at the last run
        bool settled = false;              ///< the last run left the contacts exactly as it found them
        long stamp = -1;                   ///< step of the last visit
        std::vector<unsigned char> after;  ///< contacts as the last run left them
    };
    void Process(btBroadphasePair& pair, const btDispatcherInfo& info);
    void Snapshot(btCollisionAlgorithm* algorithm, std::vector<unsigned char>& out);

    std::unordered_map<const btCollisionAlgorithm*, Memo> memos_;
    std::vector<unsigned char> scratch_;
    btManifoldArray manifolds_;
    long step_ = 0;
};

class WheelVehicles;

struct PhysicsSystem::Impl {
    Impl();
    ~Impl();

    World* host = nullptr;                  // the world attached to, or null
    PhysicsSettings* settings = nullptr;    // host's settings
    std::unique_ptr<WheelVehicles> wheels;  // the wheel step (WheelVehicles.h)

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<PhysicsDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;

    std::vector<std::unique_ptr<BodyState>> bodies;  // in the order they joined
    std::vector<Collider*> colliders;                // every collider in the world, joining order
    std::vector<PhysicsStepListener*> listeners;
    std::vector<PairRecord> pairs;  // touching last step, in report order
    std::vector<PendingEvent> events;
    /// Pairs that began while a behaviour had not started: it gets their enter after its Start.
    struct Withheld {
        Ref<Behaviour> behaviour;
        const Collider* self;
        const Collider* other;
    };
    std::vector<Withheld> withheld;
    long steps = 0;
    /// Counts every change of what Bullet holds or where (joins, leaves, moves, steps): object
    /// lists gathered at one count are stale at the next (NearObjects).
    long changes = 0;
    bool stepping = false;    // inside Bullet's step: no body or collider may join or leave
    float dampingDt = -1.0f;  // step length the Bullet damping values were made for

    /// Takes every body and collider out of Bullet; the components stay, without bodies.
    void ReleaseAll();

    // Membership (PhysicsBodies.cpp).
    BodyState* StateOf(const Rigidbody* rb) const;
    BodyState* NearestBody(const Collider* c) const;
    void Attach(Collider* c, BodyState* owner, bool rebuild);
    void Detach(Collider* c, bool rebuild);
    void Refresh(Collider* c);
    void RebuildCompound(BodyState& s);
    void ApplyMass(BodyState& s);
    void ApplyDamping(BodyState& s, float dt);
    // Poses (PhysicsPoses.cpp).
    void PlaceTriggers(BodyState& s);
    void PlaceStatic(Collider::Handle& h);
    btTransform ObjectPose(const Transform* t) const;
    btTransform BodyObjectPose(const BodyState& s) const;  // object pose from the body's frame
    void SyncTransforms();
    void WritePoses();

    // Contacts and callbacks (PhysicsEvents.cpp).
    void CollectEvents(float dt);
    void DispatchEvents();
    /// What a behaviour gets of an event: None before its Start (the pair is remembered), an
    /// enter for the first report of a remembered pair after it, else the event itself.
    PendingEvent::Type Gate(Behaviour* b, const Collider* self, const Collider* other,
                            PendingEvent::Type type);
    void ForgetPairsOf(const Collider* c);
};

/// The collision objects in a box, from one broadphase query, kept for the rays cast inside it
/// until anything in Bullet changes (PhysicsSystem::RaycastNear).
struct NearObjects {
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};             ///< world box the list holds every object of
    long changes = -1;                              ///< PhysicsSystem::Impl::changes when gathered
    std::vector<const btCollisionObject*> objects;  ///< in the broadphase's order
    /// A leaf of a mesh's tree in the box: its quantized bounds and triangle as Bullet reads them.
    struct Leaf {
        unsigned short qmin[3], qmax[3];
        int part, triangle;
        btVector3 v[3];
    };
    /// The leaves of a mesh object's tree that meet the box, in the tree's order, gathered on the
    /// first ray that reaches the mesh.
    struct Mesh {
        const btCollisionObject* object = nullptr;
        std::vector<Leaf> leaves;
    };
    std::vector<Mesh> meshes;
};

/// The collider of a collision object; `index` picks the child of a compound.
Collider* ColliderOfObject(const btCollisionObject* obj, int index);

/// Allows a pair of collision objects: same-body pairs never; a pair needs a dynamic body, or
/// a trigger and a body; then the layers decide (checked every step, so changes count at once).
bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b, bool checkLayers);

}  // namespace engine
