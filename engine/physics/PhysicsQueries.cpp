// Ray and sphere casts, and the Physics:: statics.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// Returns a reference in either case, so callers need no null check. Writers go through
// MutableSettings, which keeps the shared defaults unchanged.
const PhysicsSettings& Settings() {
    static const PhysicsSettings defaults;
    World* w = World::current();
    return w ? w->Service<PhysicsSettings>() : defaults;
}

PhysicsSettings* MutableSettings() { return World::CurrentService<PhysicsSettings>(); }

int LayerOf(const Collider* c) { return c->gameObject()->layer(); }

namespace {

/// Broad test shared by rays and sweeps: no triggers, not the ignored body, some layer in the mask.
bool MayHit(const btCollisionObject* obj, const QueryFilter& f) {
    const ObjectInfo* info = InfoOf(obj);
    if (!info || info->kind == ObjectInfo::Kind::Trigger) return false;
    if (info->kind == ObjectInfo::Kind::Body) {
        if (f.ignoreBody && info->body->rb == f.ignoreBody) return false;
        // One solid in the mask is enough to let the whole body through. The child really hit may
        // be on another layer, so Resolve checks the mask again.
        for (const Collider* c : info->body->solids)
            if (f.layerMask & (1 << LayerOf(c))) return true;
        return false;
    }
    return (f.layerMask & (1 << LayerOf(info->collider))) != 0;
}

/// The collider behind a hit, its child pose and shape; null when it must be skipped.
struct HitPart {
    Collider* collider = nullptr;
    const btCollisionShape* shape = nullptr;
    btTransform pose;
};

// Turns Bullet's report into one collider. For a body with several solids the child index arrives
// in m_triangleIndex, and `solids` is in compound child order, so the same number picks both the
// collider and its shape. A lone solid is child 0 and needs no shapeInfo; for static objects the
// collider comes straight from the object.
HitPart Resolve(const btCollisionObject* obj, const btCollisionWorld::LocalShapeInfo* shapeInfo,
                const QueryFilter& f) {
    HitPart part;
    const ObjectInfo* info = InfoOf(obj);
    int child = 0;
    if (info->kind == ObjectInfo::Kind::Body) {
        const auto& solids = info->body->solids;
        if (solids.size() > 1) {
            if (!shapeInfo) return part;
            child = shapeInfo->m_triangleIndex;
            if (child < 0 || child >= static_cast<int>(solids.size())) return part;
        }
        if (solids.empty()) return part;
        auto* compound = static_cast<const btCompoundShape*>(obj->getCollisionShape());
        part.collider = solids[static_cast<std::size_t>(child)];
        part.shape = compound->getChildShape(child);
        part.pose = obj->getWorldTransform() * compound->getChildTransform(child);
    } else {
        part.collider = info->collider;
        part.shape = obj->getCollisionShape();
        part.pose = obj->getWorldTransform();
    }
    // With a mask for layer 3 and a body whose solids are on layers 3 and 5, MayHit accepts the
    // body, but a hit on the layer 5 child ends here with a null collider.
    if (!(f.layerMask & (1 << LayerOf(part.collider)))) part.collider = nullptr;
    return part;
}

// Takes the origin into the shape's own frame and asks the collider there. It needs a resolved
// part, so callers test part.collider first.
bool StartsInside(const HitPart& part, const btVector3& origin) {
    const btVector3 local = part.pose.invXform(origin);
    return part.collider->ContainsPoint(FromBt(local), *part.shape);
}

RaycastHit MakeHit(Collider* c, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit hit;
    hit.point = FromBt(point);
    // A zero normal is passed on unchanged, since normalizing it would divide by zero.
    hit.normal = FromBt(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    // A collider attached to a body reports the body's transform, and a static one reports its
    // own.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
    return hit;
}

// Bullet asks needsCollision about each broadphase candidate and hands hits to addSingleResult,
// whose return value becomes the new limit for hits still to come. Returning the unchanged
// m_closestHitFraction therefore refuses a hit without shortening the ray. One callback serves
// both modes: closest hit in `best`, or with collectAll the nearest hit per collider in `hits`.
struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(const btVector3& f, const btVector3& t, float len, const QueryFilter& q, bool all)
        : from(f), to(t), length(len), filter(q), collectAll(all) {
        // Meshes are one-sided for queries: a ray from inside a closed mesh leaves through its
        // back faces and hits nothing.
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!MayHit(obj, filter)) return false;
        if (obj->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // Bullet casts rays at boxes with its general convex cast, whose error grows with the
        // box: a ground box a few hundred metres wide answers tenths of a metre off or misses
        // outright. A box is a slab test in its own frame, exact at any size; Bullet skips it.
        const_cast<RayCallback*>(this)->CastBox(obj);
        return false;
    }
    void CastBox(const btCollisionObject* obj) {
        const auto* box = static_cast<const btBoxShape*>(obj->getCollisionShape());
        const btTransform& pose = obj->getWorldTransform();
        const btVector3 he = box->getHalfExtentsWithMargin();
        // btRayAabb takes the fraction as its upper limit, so starting from the closest hit so far
        // turns down boxes that begin farther along the ray.
        btScalar fraction = m_closestHitFraction;
        btVector3 normal;
        // The ray is moved into the box's frame, where the box is centred on the origin and spans
        // -he to he. The fraction along the segment is the same in both frames.
        if (!btRayAabb(pose.invXform(from), pose.invXform(to), -he, he, fraction, normal)) return;
        btVector3 outward = -normal;  // btRayAabb names the side by its inward normal
        btCollisionWorld::LocalRayResult r(obj, nullptr, outward, fraction);
        // The normal is still in the box's frame, so false asks addSingleResult to rotate it into
        // the world.
        addSingleResult(r, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const HitPart part = Resolve(r.m_collisionObject, r.m_localShapeInfo, filter);
        // Both refusals keep the limit as it was, so a collider around the ray's start does not
        // hide what lies behind it.
        if (!part.collider || StartsInside(part, from)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const btVector3 point = from.lerp(to, r.m_hitFraction);
        // A fraction of 0.25 on a 40 m segment gives a distance of 10 m.
        RaycastHit hit = MakeHit(part.collider, point, normal, r.m_hitFraction * length);
        if (collectAll) {
            // A mesh can report several triangles on one ray. Reports at 12 m and then 7 m for the
            // same collider leave one entry, at 7 m.
            auto it = std::find_if(hits.begin(), hits.end(),
                                   [&](const RaycastHit& h) { return h.collider == hit.collider; });
            if (it == hits.end()) hits.push_back(hit);
            else if (hit.distance < it->distance) *it = hit;
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        // No comparison with the previous best is needed: the limit returned from earlier hits
        // already keeps farther ones from being reported.
        best = hit;
        return r.m_hitFraction;
    }
    btVector3 from, to;
    float length;
    QueryFilter filter;
    bool collectAll;
    // Filled in closest-hit mode; meaningful once hasHit() is true.
    RaycastHit best;
    std::vector<RaycastHit> hits;
};

// The sweep's counterpart of RayCallback, with the same rule for the returned fraction. It keeps
// the closest hit, and `found` tells whether `best` holds one. Boxes get no special path here and
// go through Bullet's convex sweep.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const btVector3& f, const btVector3& t, float len, const QueryFilter& q)
        : from(f), to(t), length(len), filter(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return MayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A sphere that starts overlapping a collider does not hit it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        const HitPart part = Resolve(r.m_hitCollisionObject, r.m_localShapeInfo, filter);
        // `from` is the sphere's centre at the start, so this refuses colliders that hold the
        // centre; the fraction test above deals with those that merely overlap the sphere.
        if (!part.collider || StartsInside(part, from)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Makes the normal face the oncoming sphere: moving along +x, a reported (1, 0, 0) becomes
        // (-1, 0, 0).
        if (normal.dot(to - from) > 0) normal = -normal;
        m_closestHitFraction = r.m_hitFraction;
        // Despite its name, Bullet gives m_hitPointLocal in world space here. The distance is how
        // far the centre travels, not how far away the point is: a sphere of radius 0.5 starting
        // at x = 0 meets a wall at x = 10 after about 9.5 m.
        best = MakeHit(part.collider, r.m_hitPointLocal, normal, r.m_hitFraction * length);
        found = true;
        return r.m_hitFraction;
    }
    btVector3 from, to;
    float length;
    QueryFilter filter;
    RaycastHit best;
    bool found = false;
};

// Bullet needs a finite segment: an infinite ray is cut at this length (m).
constexpr float kMaxRayLength = 1e6f;

// Common entry check of the casts. On false the outputs are not written, so callers must return at
// once. `length` is the true length of the segment when the direction has unit length, and hit
// distances are scaled by it.
bool Segment(const Ray& ray, float maxDistance, btVector3& from, btVector3& to, float& length) {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (ray.direction.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    from = ToBt(ray.origin);
    to = ToBt(ray.origin + ray.direction * length);
    return true;
}

// Gathers the objects whose broadphase boxes overlap a box, in the broadphase's own order (the
// order its ray test visits them in).
struct Gatherer : btBroadphaseAabbCallback {
    // Takes everything the broadphase offers and applies no filter, because the list is kept for
    // later rays whose filters may differ. MayHit is asked again for each ray.
    explicit Gatherer(std::vector<const btCollisionObject*>& out) : objects(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*>& objects;
};

// Bounds are inclusive, so a ray that touches the edge of the gathered box can still use the list.
bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& boxLo, const btVector3& boxHi) {
    return lo.x() >= boxLo.x() && lo.y() >= boxLo.y() && lo.z() >= boxLo.z() && hi.x() <= boxHi.x() &&
           hi.y() <= boxHi.y() && hi.z() <= boxHi.z();
}

// Does the segment from -> to pass through the box [lo, hi]? (Slab test; a conservative answer
// near the faces is fine, the caller pads the box.)
bool SegmentMeetsBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    // t0 to t1 is the part of the segment inside every slab seen so far. On x from 0 to 10 with a
    // slab from 4 to 6 it becomes 0.4 to 0.6; if y then allows 0.7 to 0.9, t0 = 0.7 passes t1 =
    // 0.6 and the box is missed.
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        // A segment running along the slab would divide by almost zero. It is inside for its whole
        // length or not at all, so its start decides.
        if (std::abs(d) < 1e-12f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - from[i]) / d, b = (hi[i] - from[i]) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// True when no collider of the body can give the ray a hit: each one in the mask either holds
// the ray's start (a hit on it would be refused) or lies clear of the segment. The margin keeps
// clear of Bullet's convex-cast tolerance (about 1 cm).
bool BodyCannotBeHit(const BodyState& s, const btVector3& from, const btVector3& to, const QueryFilter& f) {
    constexpr float kMargin = 0.05f;  // m
    const auto* compound = s.compound.get();
    const btTransform& pose = s.body->getWorldTransform();
    for (std::size_t i = 0; i < s.solids.size(); ++i) {
        Collider* c = s.solids[i];
        if (!(f.layerMask & (1 << LayerOf(c)))) continue;
        // `solids` and the compound's children are matched by index. If a child is absent nothing
        // can be ruled out, and false sends the caller to the full ray test.
        if (static_cast<int>(i) >= compound->getNumChildShapes()) return false;
        const btTransform childPose = pose * compound->getChildTransform(static_cast<int>(i));
        const btCollisionShape* shape = compound->getChildShape(static_cast<int>(i));
        // This has to stay the same test as StartsInside. If the two disagreed, a ray could skip a
        // collider here that the full test would report.
        if (c->ContainsPoint(FromBt(childPose.invXform(from)), *shape)) continue;
        btVector3 lo, hi;
        // These bounds are axis-aligned around the posed shape and can be larger than it. That
        // errs towards false, which costs a full ray test but loses no hit.
        shape->getAabb(childPose, lo, hi);
        const btVector3 pad(kMargin, kMargin, kMargin);
        if (SegmentMeetsBox(from, to, lo - pad, hi + pad)) return false;
    }
    return true;
}

// Bullet's ray test of a mesh object, for rays inside a box whose leaves are gathered: the same
// leaves in the same order through the same triangle test and report as its tree walk, without
// walking the whole tree for every ray. A leaf is tested as the walk tests a node (quantized box,
// then the slab test); its parents pass whenever it does (their boxes hold it).
struct MeshRayReport : btTriangleRaycastCallback {
    // Takes the result's flags so that back faces are dropped as in Bullet's own test. The ray is
    // given in mesh space, and the result callback is held by reference for the length of the
    // replay.
    MeshRayReport(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
                  const btCollisionObject* object)
        : btTriangleRaycastCallback(from, to, result.m_flags),
          result_(result),
          object_(object),
          pose_(object->getWorldTransform()) {}
    btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int partId,
                       int triangleIndex) override {
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = partId;
        shapeInfo.m_triangleIndex = triangleIndex;
        // The triangle's normal is in mesh space. It is rotated here and passed with true below,
        // so addSingleResult does not rotate it a second time.
        const btVector3 normal = pose_.getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult ray(object_, &shapeInfo, normal, hitFraction);
        return result_.addSingleResult(ray, true);
    }
    btCollisionWorld::RayResultCallback& result_;
    const btCollisionObject* object_;
    btTransform pose_;
};

// Reads the scaled corners of one triangle from the mesh's raw buffers. False means an unsupported
// format or an index out of range, and `v` may then be partly filled.
bool ReadTriangle(const btStridingMeshInterface& mesh, int part, int triangle, btVector3 (&v)[3]) {
    const unsigned char* vertexBase = nullptr;
    const unsigned char* indexBase = nullptr;
    int vertices = 0, stride = 0, indexStride = 0, faces = 0;
    PHY_ScalarType type = PHY_FLOAT, indexType = PHY_INTEGER;
    mesh.getLockedReadOnlyVertexIndexBase(&vertexBase, vertices, type, stride, &indexBase, indexStride, faces,
                                          indexType, part);
    bool ok = triangle >= 0 && triangle < faces && (type == PHY_FLOAT || type == PHY_DOUBLE);
    // Strides are in bytes: triangle 5 with an index stride of 12 starts 60 bytes in. Vertices are
    // found the same way through their own stride.
    const unsigned char* face = indexBase + static_cast<std::ptrdiff_t>(triangle) * indexStride;
    const btVector3& scaling = mesh.getScaling();
    // Each corner goes to its own slot, so the winding, which decides the front face, does not
    // depend on the loop's direction. A failure clears `ok` and ends the loop rather than
    // returning, so the unlock below is still reached.
    for (int j = 2; ok && j >= 0; --j) {
        int index = 0;
        switch (indexType) {
            case PHY_INTEGER: index = static_cast<int>(reinterpret_cast<const unsigned int*>(face)[j]); break;
            case PHY_SHORT: index = reinterpret_cast<const unsigned short*>(face)[j]; break;
            case PHY_UCHAR: index = face[j]; break;
            default: ok = false; continue;
        }
        if (index < 0 || index >= vertices) {
            ok = false;
            continue;
        }
        const unsigned char* at = vertexBase + static_cast<std::ptrdiff_t>(index) * stride;
        if (type == PHY_FLOAT) {
            const auto* f = reinterpret_cast<const float*>(at);
            v[j] = btVector3(f[0] * scaling.getX(), f[1] * scaling.getY(), f[2] * scaling.getZ());
        } else {
            const auto* d = reinterpret_cast<const double*>(at);
            v[j] = btVector3(btScalar(d[0]) * scaling.getX(), btScalar(d[1]) * scaling.getY(),
                             btScalar(d[2]) * scaling.getZ());
        }
    }
    mesh.unLockReadOnlyVertexBase(part);
    return ok;
}

// The mesh object's leaves in the near box, gathered once per list; null when the mesh is not a
// quantized tree (Bullet's own ray test then).
const NearObjects::Mesh* LeavesOf(NearObjects& near, const btCollisionObject* obj) {
    for (const NearObjects::Mesh& m : near.meshes)
        if (m.object == obj) return &m;
    auto* shape = const_cast<btBvhTriangleMeshShape*>(
        static_cast<const btBvhTriangleMeshShape*>(obj->getCollisionShape()));
    btOptimizedBvh* bvh = shape->getOptimizedBvh();
    if (!bvh || !bvh->isQuantized() || !shape->getMeshInterface()) return nullptr;
    const QuantizedNodeArray& nodes = bvh->getQuantizedNodeArray();
    if (nodes.size() == 0) return nullptr;
    // The box in the mesh's space, with room to spare: more leaves only cost a test each.
    const btTransform toLocal = obj->getWorldTransform().inverse();
    // An inside-out box, so that the first corner sets both ends.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    // Each bit of k picks low or high on one axis: k = 5 gives high x, low y, high z. All eight
    // corners are needed, because after a rotation any of them can be the extreme one.
    for (int k = 0; k < 8; ++k) {
        const btVector3 corner((k & 1) ? near.hi.x() : near.lo.x(), (k & 2) ? near.hi.y() : near.lo.y(),
                               (k & 4) ? near.hi.z() : near.lo.z());
        const btVector3 p = toLocal * corner;
        lo.setMin(p);
        hi.setMax(p);
    }
    // A box 10 m wide grows by 0.02 m on each side: 0.01 from its size and 0.01 fixed.
    const btVector3 pad = (hi - lo) * 1e-3f + btVector3(0.01f, 0.01f, 0.01f);
    lo -= pad;
    hi += pad;
    unsigned short qlo[3], qhi[3];
    // The last argument rounds the low corner down and the high corner up, so quantizing cannot
    // shrink the box. Both are clamped to the tree's range.
    bvh->quantizeWithClamp(qlo, lo, 0);
    bvh->quantizeWithClamp(qhi, hi, 1);
    NearObjects::Mesh mesh;
    mesh.object = obj;
    // The root's escape index is the number of nodes beneath and including it, so it ends the
    // walk. A tree of one leaf has no escape index, hence the 1.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end && i < nodes.size();) {
        const btQuantizedBvhNode& n = nodes[i];
        const bool overlap =
            testQuantizedAabbAgainstQuantizedAabb(qlo, qhi, n.m_quantizedAabbMin, n.m_quantizedAabbMax) != 0;
        if (n.isLeafNode()) {
            if (overlap) {
                NearObjects::Leaf leaf;
                std::copy(n.m_quantizedAabbMin, n.m_quantizedAabbMin + 3, leaf.qmin);
                std::copy(n.m_quantizedAabbMax, n.m_quantizedAabbMax + 3, leaf.qmax);
                leaf.part = n.getPartId();
                leaf.triangle = n.getTriangleIndex();
                // One unreadable triangle gives up the whole mesh. Nothing has been stored yet, so
                // the caller falls back on Bullet's test instead of using a partial list.
                if (!ReadTriangle(*shape->getMeshInterface(), leaf.part, leaf.triangle, leaf.v))
                    return nullptr;
                mesh.leaves.push_back(leaf);
            }
            ++i;
        } else {
            // Nodes lie in depth-first order: a step of 1 enters the first child, while the escape
            // index jumps over the whole subtree. The minimum of 1 keeps the loop moving.
            i += overlap ? 1 : std::max(n.getEscapeIndex(), 1);
        }
    }
    // Stored even without leaves, so later rays in this box do not walk the tree again to find
    // nothing.
    near.meshes.push_back(std::move(mesh));
    return &near.meshes.back();
}

void ReplayMeshRay(const NearObjects::Mesh& mesh, const btVector3& from, const btVector3& to,
                   btCollisionWorld::RayResultCallback& cb) {
    const btCollisionObject* obj = mesh.object;
    auto* bvh = const_cast<btBvhTriangleMeshShape*>(
                    static_cast<const btBvhTriangleMeshShape*>(obj->getCollisionShape()))
                    ->getOptimizedBvh();
    const btTransform toLocal = obj->getWorldTransform().inverse();
    const btVector3 source = toLocal * from;
    const btVector3 target = toLocal * to;
    MeshRayReport report(source, target, cb, obj);
    // Starts from the closest hit among the objects already tested, so triangles behind it are not
    // reported.
    report.m_hitFraction = cb.m_closestHitFraction;

    // A ray is a swept box of no size, so adding or subtracting these extents leaves the bounds as
    // they are.
    const btVector3 zero(0, 0, 0);
    btVector3 direction = target - source;
    direction.normalize();
    // Has to be computed before the loop below, which overwrites the direction with its
    // reciprocals. It is the length of the segment in mesh space.
    const btScalar lambdaMax = direction.dot(target - source);
    for (int k = 0; k < 3; ++k)
        direction[k] =
            direction[k] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[k];
    // Tells the slab test which of the two bounds the ray meets first on each axis.
    const unsigned int sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
    btVector3 rayMin = source, rayMax = source;
    rayMin.setMin(target);
    rayMax.setMax(target);
    rayMin += zero;
    rayMax += zero;
    unsigned short qmin[3], qmax[3];
    bvh->quantizeWithClamp(qmin, rayMin, 0);
    bvh->quantizeWithClamp(qmax, rayMax, 1);
    for (const NearObjects::Leaf& leaf : mesh.leaves) {
        // The integer comparison against the ray's own bounds is cheap and drops most distant
        // leaves before their boxes are unpacked for the slab test.
        if (!testQuantizedAabbAgainstQuantizedAabb(qmin, qmax, leaf.qmin, leaf.qmax)) continue;
        btVector3 bounds[2] = {bvh->unQuantize(leaf.qmin), bvh->unQuantize(leaf.qmax)};
        bounds[0] -= zero;
        bounds[1] -= zero;
        btScalar param = 1.0;
        if (!btRayAabb2(source, direction, sign, bounds, param, 0.0f, lambdaMax)) continue;
        // processTriangle takes a pointer to non-const corners, so it gets a copy and the gathered
        // leaf stays as it was read.
        btVector3 tri[3] = {leaf.v[0], leaf.v[1], leaf.v[2]};
        report.processTriangle(tri, leaf.part, leaf.triangle);
    }
}

}  // namespace

// Gives a ray the answer of Raycast from a list shared by neighbouring rays. `box` is the region
// to gather when the list has to be renewed, and `own` may be null or name a body the rays start
// from. `hit` is written just on success.
bool PhysicsSystem::RaycastNear(NearObjects& near, const btVector3 (&box)[2], const Rigidbody* own,
                                const Ray& ray, float maxDistance, const QueryFilter& filter,
                                RaycastHit& hit) {
    btVector3 from, to;
    float length;
    if (!Segment(ray, maxDistance, from, to, length)) return false;
    Impl& m = *impl_;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    // The list is out of date once Bullet's contents have changed, or useless when the ray leaves
    // its box. The new box is joined with the ray's bounds: with `box` ending at x = 10 and a ray
    // reaching 12, it is gathered up to 12.
    if (near.changes != m.changes || !Inside(lo, hi, near.lo, near.hi)) {
        near.lo = box[0];
        near.hi = box[1];
        near.lo.setMin(lo);
        near.hi.setMax(hi);
        near.objects.clear();
        // The leaves were picked for the old box and name its objects, so they must go together
        // with the object list.
        near.meshes.clear();
        Gatherer gather(near.objects);
        m.world->getBroadphase()->aabbTest(near.lo, near.hi, gather);
        near.changes = m.changes;
    }
    // Bullet's ray test, object by object in its order, over the static meshes the ray may hit;
    // anything else it may hit sends the ray to the whole world's test.
    RayCallback cb(from, to, length, filter, false);
    // This pass settles whether the short way applies before anything is cast, so a fallback to
    // Raycast starts afresh. The caller's own body is passed over if it cannot be hit; any other
    // body that passes the filter forces the full test.
    for (const btCollisionObject* obj : near.objects) {
        if (!MayHit(obj, filter)) continue;
        const ObjectInfo* info = InfoOf(obj);
        if (info->kind == ObjectInfo::Kind::Body) {
            if (own && info->body->rb == own && BodyCannotBeHit(*info->body, from, to, filter)) continue;
            return Raycast(ray, maxDistance, filter, hit);
        }
        // Convex static shapes need the full test too: rayTestSingle does not ask needsCollision,
        // which is where boxes get their exact slab test.
        if (!obj->getCollisionShape()->isConcave()) return Raycast(ray, maxDistance, filter, hit);
    }
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    for (const btCollisionObject* obj : near.objects) {
        // A hit at the very start cannot be beaten.
        if (cb.m_closestHitFraction == 0.0f) break;
        // The list is unfiltered, so the filter runs again. A body that gets this far is `own`,
        // already shown to be out of reach.
        if (!MayHit(obj, filter) || InfoOf(obj)->kind == ObjectInfo::Kind::Body) continue;
        if (obj->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            if (const NearObjects::Mesh* mesh = LeavesOf(near, obj)) {
                ReplayMeshRay(*mesh, from, to, cb);
                continue;
            }
        }
        btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(obj),
                                        obj->getCollisionShape(), obj->getWorldTransform(), cb);
    }
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

// Finds the closest hit in the whole world. On false, whether from a refused segment or a miss,
// `hit` keeps its former value.
bool PhysicsSystem::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
    btVector3 from, to;
    float length;
    if (!Segment(ray, maxDistance, from, to, length)) return false;
    RayCallback cb(from, to, length, filter, false);
    impl_->world->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    hit = cb.best;
    return true;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Ray& ray, float maxDistance,
                                                  const QueryFilter& filter) {
    btVector3 from, to;
    float length;
    if (!Segment(ray, maxDistance, from, to, length)) return {};
    RayCallback cb(from, to, length, filter, true);
    impl_->world->rayTest(from, to, cb);
    // Hits arrive in the order Bullet visits objects. The stable sort puts the nearest first and
    // keeps that order between equal distances.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return cb.hits;
}

bool PhysicsSystem::SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                               RaycastHit& hit) {
    btVector3 from, to;
    float length;
    // A zero, negative or NaN radius gives no hit.
    if (!(radius > 0) || !Segment(ray, maxDistance, from, to, length)) return false;
    btSphereShape sphere(radius);
    SweepCallback cb(from, to, length, filter);
    // The segment is the path of the centre, so the sphere's surface reaches one radius beyond its
    // end.
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    impl_->world->convexSweepTest(&sphere, start, end, cb);
    if (!cb.found) return false;
    hit = cb.best;
    return true;
}

// ---- Physics:: -----------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter, RaycastHit& hit) {
    // The static forms below end up here or in the matching sphere and all-hits calls. Without a
    // current physics system they report no hit rather than fail.
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->Raycast(ray, maxDistance, filter, hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, const QueryFilter& filter,
                         RaycastHit& hit) {
    PhysicsSystem* s = PhysicsSystem::current();
    return s && s->SphereCast(ray, radius, maxDistance, filter, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), maxDistance, QueryFilter{layerMask, nullptr}, hit);
}

// The yes-or-no form still searches for the closest hit and then drops the details, so it costs as
// much as the full one.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray, maxDistance, QueryFilter{layerMask, nullptr}, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    PhysicsSystem* s = PhysicsSystem::current();
    if (!s) return {};
    return s->RaycastAll(ray, maxDistance, QueryFilter{layerMask, nullptr});
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask) {
    // The unscaled difference gives both the direction and the reach. If start and end coincide
    // the reach is 0, which Segment refuses, so the answer is false.
    const Vector3 d = end - start;
    return Raycast(Ray(start, d), d.magnitude(), QueryFilter{layerMask, nullptr}, hit);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask) {
    RaycastHit hit;
    return Linecast(start, end, hit, layerMask);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask) {
    return SphereCast(Ray(origin, direction), radius, maxDistance, QueryFilter{layerMask, nullptr}, hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    return SphereCast(ray, radius, maxDistance, QueryFilter{layerMask, nullptr}, hit);
}

Vector3 Physics::gravity() { return Settings().gravity; }

// The value goes into the world's settings first, so it is kept even when no physics system is
// current. Without a world the call does nothing.
void Physics::SetGravity(const Vector3& g) {
    PhysicsSettings* settings = MutableSettings();
    if (!settings) return;
    settings->gravity = g;
    PhysicsSystem* s = PhysicsSystem::current();
    if (!s) return;
    btDiscreteDynamicsWorld* w = s->bulletWorld();
    w->setGravity(ToBt(g));
    // Bullet only passes the change to awake bodies; sleeping ones get it too.
    for (int i = 0; i < w->getNumCollisionObjects(); ++i) {
        // upcast gives null for objects that are not rigid bodies, such as plain collision
        // objects.
        btRigidBody* b = btRigidBody::upcast(w->getCollisionObjectArray()[i]);
        // Bodies flagged to disable world gravity keep their own value, and static or kinematic
        // ones are not moved by forces.
        if (b && !b->isStaticOrKinematicObject() && !(b->getFlags() & BT_DISABLE_WORLD_GRAVITY)) {
            b->setGravity(ToBt(g));
            // A sleeping body would otherwise stay where it rests, even if gravity now points
            // upwards.
            b->activate(true);
        }
    }
}

namespace {
// Guards both the row index and the shift in the callers: shifting a 32-bit value by 32 or more is
// undefined. A bad layer is logged here, so callers just return.
bool ValidLayer(int layer) {
    if (layer >= 0 && layer < 32) return true;
    Debug::LogError("Layer numbers must be between 0 and 31 (got " + std::to_string(layer) + ")");
    return false;
}
}  // namespace

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsSettings* settings = MutableSettings();
    if (!settings || !ValidLayer(layerA) || !ValidLayer(layerB)) return;
    // The matrix has to stay symmetric, because LayersCollide(a, b) reads row a alone. Ignoring
    // layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. With two equal layers both lines
    // touch the same bit, which does no harm.
    auto& rows = settings->collides;
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (ignore) {
        rows[layerA] &= ~bitB;
        rows[layerB] &= ~bitA;
    } else {
        rows[layerA] |= bitB;
        rows[layerB] |= bitA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // An invalid layer is logged and answered with false, the same answer as for layers that do
    // collide.
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !Settings().LayersCollide(layerA, layerB);
}

}  // namespace engine
