#pragma once
// Private to engine/physics: one query for the ground under all wheels of a body.
#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/WheelMath.h"

namespace engine {

// The ground under one body's wheels. Their rays lie close together, so one broadphase query
// over the box around them, and one walk through each static mesh's tree for the triangles in
// that box, serve all of them (a mesh ray costs mostly that walk). Anything else in the box (a
// box or other closed collider, a body) sends the wheels back to the physics system's own ray
// casts, whose rules this mirrors for meshes: triggers and the own body skipped, layers by the
// mask, front faces only.
class GroundQuery : public btBroadphaseAabbCallback, public btTriangleCallback {
    using V3 = wheelmath::V3;

public:
    /// Gathers the triangles in the box [lo, hi]; false when something other than static
    /// meshes is in it (then cast with the physics system).
    bool Collect(btCollisionWorld& world, const btVector3& lo, const btVector3& hi,
                 const QueryFilter& filter) {
        tris_.clear();
        filter_ = filter;
        lo_ = lo;
        hi_ = hi;
        other_ = false;
        world.getBroadphase()->aabbTest(lo, hi, *this);
        return !other_;
    }
    /// The closest front face along the ray (unit direction) within `length` m.
    bool Cast(const V3& origin, const V3& dir, float length, RaycastHit& hit) const {
        constexpr float kEdge = 1e-5f;  // shared edges must not let a ray slip between triangles
        float best = length;
        const Triangle* found = nullptr;
        for (const Triangle& t : tris_) {
            if (wheelmath::Dot(t.n, dir) >= 0.0f) continue;  // back face
            const V3 e1 = t.b - t.a, e2 = t.c - t.a;
            const V3 p = wheelmath::Cross(dir, e2);
            const float det = wheelmath::Dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            const float inv = 1.0f / det;
            const V3 o = origin - t.a;
            const float u = wheelmath::Dot(o, p) * inv;
            if (u < -kEdge || u > 1.0f + kEdge) continue;
            const V3 q = wheelmath::Cross(o, e1);
            const float v = wheelmath::Dot(dir, q) * inv;
            if (v < -kEdge || u + v > 1.0f + kEdge) continue;
            const float d = wheelmath::Dot(e2, q) * inv;
            if (d < 0.0f || d > best) continue;
            best = d;
            found = &t;
        }
        if (!found) return false;
        hit.point = origin + dir * best;
        hit.normal = found->n.normalized();
        hit.distance = best;
        hit.collider = found->collider;
        hit.rigidbody = nullptr;
        hit.transform = found->collider->transform();
        return true;
    }

private:
    struct Triangle {
        V3 a, b, c, n;  // world; n = cross(b - a, c - a), the front side
        Collider* collider;
    };
    bool process(const btBroadphaseProxy* proxy) override {
        if (other_) return false;
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ObjectInfo*>(obj->getUserPointer());
        if (!info || info->kind == ObjectInfo::Kind::Trigger) return true;
        if (info->kind == ObjectInfo::Kind::Body) {
            if (filter_.ignoreBody && info->body->rb == filter_.ignoreBody) return true;
            other_ = true;
            return false;
        }
        if (!(filter_.layerMask & (1 << LayerOf(info->collider)))) return true;
        const btCollisionShape* shape = obj->getCollisionShape();
        if (!shape->isConcave()) {
            other_ = true;
            return false;
        }
        pose_ = obj->getWorldTransform();
        collider_ = info->collider;
        btVector3 lo, hi;
        btTransformAabb(lo_, hi_, 0.0f, pose_.inverse(), lo, hi);
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(this, lo, hi);
        return true;
    }
    void processTriangle(btVector3* tri, int, int) override {
        Triangle t;
        t.a = FromBt(pose_ * tri[0]);
        t.b = FromBt(pose_ * tri[1]);
        t.c = FromBt(pose_ * tri[2]);
        t.n = wheelmath::Cross(t.b - t.a, t.c - t.a);
        t.collider = collider_;
        tris_.push_back(t);
    }

    std::vector<Triangle> tris_;
    QueryFilter filter_;
    btVector3 lo_, hi_;
    btTransform pose_;
    Collider* collider_ = nullptr;
    bool other_ = false;
};

}  // namespace engine
