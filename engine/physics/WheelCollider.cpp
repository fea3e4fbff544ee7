#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

namespace {

constexpr float kMinSlipSpeed = 1.0f;   // m/s: slip ratios and angles never divide by less
// m/s: a tyre's give (slip per unit of force) shrinks with its speed down to this floor, so a
// slow or standing tyre grips like static friction instead of creeping.
constexpr float kGripSpeed = 0.05f;
constexpr int kIterations = 4;  // solver passes over a body's wheels per sub-step, at most
// A pass that changes no tyre impulse by more than this share of the largest wheel load (over
// the sub-step) ends the solve.
constexpr float kSettled = 1e-3f;
constexpr float kMinSpinInertia = 0.01f;  // kg m²: a massless wheel still spins finitely
constexpr float kTwoPi = 6.2831855f;

// Share of the load the curve allows at `slip` while the tyre still grips: up to the extremum
// the soft law below the cap gives the rising part, so the cap is the extremum itself.
float CapShare(const WheelFrictionCurve& c, float slip) {
    return slip <= c.extremumSlip ? c.extremumValue * c.stiffness : c.Evaluate(slip);
}
float PeakShare(const WheelFrictionCurve& c) {
    return std::max(c.extremumValue, c.asymptoteValue) * std::max(c.stiffness, 0.0f);
}
// N per unit slip per N of load on the rising part; 0 = rigid up to the cap.
float SlipStiffness(const WheelFrictionCurve& c) {
    return c.extremumSlip > 0.0f ? c.stiffness * c.extremumValue / c.extremumSlip : 0.0f;
}

// Static friction of a resting tyre: the wheel's and the ground's static friction, combined by
// their rule; a null material is the default surface.
float RestFriction(const PhysicMaterial* tyre, const PhysicMaterial* ground) {
    static const PhysicMaterial defaults;
    const PhysicMaterial& a = tyre ? *tyre : defaults;
    const PhysicMaterial& b = ground ? *ground : defaults;
    return PhysicMaterial::Combine(a.staticFriction, a.frictionCombine, b.staticFriction, b.frictionCombine);
}

// The solver's small math, on the engine's plain vectors (Bullet's carry a fourth component).
using V3 = Vector3;
constexpr float Dot(const V3& a, const V3& b) { return V3::Dot(a, b); }
constexpr V3 Cross(const V3& a, const V3& b) { return V3::Cross(a, b); }
constexpr V3 Mul(const V3& a, const V3& b) { return V3::Scale(a, b); }
struct Mat3 {
    V3 r0, r1, r2;  // rows
    constexpr V3 operator*(const V3& v) const { return {Dot(r0, v), Dot(r1, v), Dot(r2, v)}; }
};
Mat3 ToMat3(const btMatrix3x3& m) { return {FromBt(m.getRow(0)), FromBt(m.getRow(1)), FromBt(m.getRow(2))}; }

// `p` (a point of `from`'s local space) and the rotation of `from`, expressed in the local space
// of its ancestor `root` (the links' scales included, root's own pose not).
bool PoseInAncestor(const Transform* from, const Transform* root, Vector3& p, Quaternion& q) {
    q = Quaternion::identity();
    for (const Transform* t = from; t != root; t = t->parent()) {
        if (!t) return false;
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        q = t->localRotation() * q;
    }
    return true;
}

// Shares of `total` over points (x, z) so that they balance about the origin, as evenly as that
// allows: the uniform share projected onto {sum = total, sum x = 0, sum z = 0}. Dependent
// conditions (wheels in one line) drop out; negative shares (centre of mass outside the wheels)
// are cut to 0 and the rest rescaled.
void DistributeMass(const std::vector<Vector2>& xz, float total, std::vector<float>& out) {
    const std::size_t n = xz.size();
    out.assign(n, n ? total / static_cast<float>(n) : 0.0f);
    if (n < 2) return;
    std::vector<float> q[3];
    float rhs[3] = {total, 0.0f, 0.0f};
    int rows = 0;
    for (int k = 0; k < 3; ++k) {
        std::vector<float> a(n);
        for (std::size_t i = 0; i < n; ++i) a[i] = k == 0 ? 1.0f : (k == 1 ? xz[i].x : xz[i].y);
        float b = rhs[k];
        for (int j = 0; j < rows; ++j) {
            float dot = 0.0f;
            for (std::size_t i = 0; i < n; ++i) dot += a[i] * q[j][i];
            for (std::size_t i = 0; i < n; ++i) a[i] -= dot * q[j][i];
            b -= dot * rhs[j];
        }
        float norm = 0.0f;
        for (float v : a) norm += v * v;
        norm = std::sqrt(norm);
        if (norm < 1e-3f) continue;  // depends on the rows before (e.g. all wheels on one line)
        for (float& v : a) v /= norm;
        q[rows] = std::move(a);
        rhs[rows] = b / norm;
        ++rows;
    }
    std::vector<float> m(n, total / static_cast<float>(n));
    for (int k = 0; k < rows; ++k) {
        float dot = 0.0f;
        for (std::size_t i = 0; i < n; ++i) dot += q[k][i] * m[i];
        for (std::size_t i = 0; i < n; ++i) m[i] += q[k][i] * (rhs[k] - dot);
    }
    float sum = 0.0f;
    for (float& v : m) sum += (v = std::max(v, 0.0f));
    if (sum > 0.0f)
        for (std::size_t i = 0; i < n; ++i) out[i] = m[i] * (total / sum);
}

// The ground under one body's wheels. Their rays lie close together, so one broadphase query
// over the box around them, and one walk through each static mesh's tree for the triangles in
// that box, serve all of them (a mesh ray costs mostly that walk). Anything else in the box (a
// box or other closed collider, a body) sends the wheels back to the physics system's own ray
// casts, whose rules this mirrors for meshes: triggers and the own body skipped, layers by the
// mask, front faces only.
class GroundQuery : public btBroadphaseAabbCallback, public btTriangleCallback {
public:
    /// Gathers the triangles in the box [lo, hi]; false when something other than static
    /// meshes is in it (then cast with the physics system).
    bool Collect(btCollisionWorld& world, const btVector3& lo, const btVector3& hi, const QueryFilter& filter) {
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
            if (Dot(t.n, dir) >= 0.0f) continue;  // back face
            const V3 e1 = t.b - t.a, e2 = t.c - t.a;
            const V3 p = Cross(dir, e2);
            const float det = Dot(e1, p);
            if (std::abs(det) < 1e-12f) continue;
            const float inv = 1.0f / det;
            const V3 o = origin - t.a;
            const float u = Dot(o, p) * inv;
            if (u < -kEdge || u > 1.0f + kEdge) continue;
            const V3 q = Cross(o, e1);
            const float v = Dot(dir, q) * inv;
            if (v < -kEdge || u + v > 1.0f + kEdge) continue;
            const float d = Dot(e2, q) * inv;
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
        t.n = Cross(t.b - t.a, t.c - t.a);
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

}  // namespace

// ---- curve ---------------------------------------------------------------------------------

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::abs(slip);
    float v;
    if (s <= extremumSlip) {
        v = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        v = asymptoteValue;
    }
    return v * stiffness;
}

// ---- the wheels of every body, stepped together -----------------------------------------------

struct WheelVehicles {
    struct Group {
        Rigidbody* body = nullptr;  // null: wheels without a body (they only cast and spin)
        std::vector<WheelCollider*> wheels;
        // Inputs of the last sprung-mass share-out.
        float cachedMass = -1.0f;
        Vector3 cachedCom;
        std::vector<Vector3> cachedPoints;
    };
    // Per wheel and step; kept between steps so that stepping allocates nothing. World space.
    struct Row {
        Vector3 point;  // wheel top in the body object's space (scaled), for the sprung masses
        V3 top, right, up, fwd;  // wheel top (the ray's origin) and the wheel object's axes
        bool grounded = false;
        float radius = 0, inertia = 0, load = 0, compression = 0, overlap = 0;
        float restFriction = 0;  // static friction of tyre and ground, for a resting car
        V3 p, rp, ra, f, s, vGround;  // contact; offsets of it and of the force point from the centre of mass
        btRigidBody* ground = nullptr;  // dynamic ground body, or null
        V3 mF, mS, lF, lS, tF, tS;  // velocity read-out and responses of the two tyre rows
        float kF = 0, kS = 0, vgF = 0, vgS = 0;
        float capF = 0, capS = 0, softF = 0, softS = 0, brakeMax = 0, spin0 = 0;
        float lamF = 0, lamS = 0, lamB = 0, totalF = 0, totalS = 0;
    };

    static std::vector<WheelCollider*> live;  // enable order
    static std::vector<Group> groups;
    static std::vector<Row> rows;
    static std::vector<Vector3> scratchPoints;
    static GroundQuery ground;
    static bool dirty;
    static WheelCollider* stepper;  // the wheel whose physics-step call steps every wheel

    static void Add(WheelCollider* w) {
        live.push_back(w);
        w->live_ = true;
        dirty = true;
        Register();
    }
    static void Remove(WheelCollider* w) {
        live.erase(std::remove(live.begin(), live.end(), w), live.end());
        w->live_ = false;
        w->body_ = nullptr;
        dirty = true;
        for (Group& g : groups) g.wheels.erase(std::remove(g.wheels.begin(), g.wheels.end(), w), g.wheels.end());
        if (w == stepper) stepper = nullptr;
        Register();
    }
    // The first live wheel steps them all; a new one must be listed with the physics system
    // (the system lists every wheel that joins it; the others drop out at their first call).
    static void Register() {
        if (stepper || live.empty()) return;
        stepper = live.front();
        if (PhysicsSystem* s = PhysicsSystem::current()) s->AddStepListener(stepper);
    }

    static Rigidbody* BodyOf(const WheelCollider* w) {
        Rigidbody* rb = w->attachedRigidbody();
        return rb && rb->bulletBody() ? rb : nullptr;
    }

    // Follows bodies added, removed or changed since the last call.
    static void Regroup() {
        for (WheelCollider* w : live) {
            Rigidbody* rb = BodyOf(w);
            if (rb != w->body_) {
                w->body_ = rb;
                dirty = true;
            }
        }
        if (!dirty) return;
        dirty = false;
        groups.clear();
        for (WheelCollider* w : live) {
            auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.body == w->body_; });
            if (it == groups.end()) {
                groups.emplace_back();
                it = groups.end() - 1;
                it->body = w->body_;
            }
            it->wheels.push_back(w);
            w->group_ = static_cast<int>(it - groups.begin());
        }
    }

    static Group* GroupOf(const WheelCollider* w) {
        if (dirty || BodyOf(w) != w->body_) Regroup();
        const auto i = static_cast<std::size_t>(w->group_);
        return i < groups.size() && groups[i].body == w->body_ ? &groups[i] : nullptr;
    }

    // Wheel top of `w` in the body object's space, and the wheel's rotation relative to it.
    static bool PointOnBody(const WheelCollider& w, const Transform* root, const Vector3& scale, Vector3& p,
                            Quaternion& q) {
        p = w.center;
        if (!PoseInAncestor(w.transform(), root, p, q)) return false;
        p = Vector3::Scale(scale, p);
        return true;
    }

    // Shares the body's mass out again when the mass, the centre of mass or a wheel moved.
    static void ShareMass(Group& g, const std::vector<Vector3>& points) {
        if (!g.body) {
            for (WheelCollider* w : g.wheels) w->sprungMass_ = 0.0f;
            return;
        }
        const float mass = g.body->mass();
        const Vector3 com = g.body->centerOfMass();
        bool same = g.cachedMass == mass && g.cachedCom.x == com.x && g.cachedCom.y == com.y && g.cachedCom.z == com.z &&
                    g.cachedPoints.size() == points.size();
        for (std::size_t i = 0; same && i < points.size(); ++i)
            same = points[i].x == g.cachedPoints[i].x && points[i].z == g.cachedPoints[i].z;
        if (same) return;
        g.cachedMass = mass;
        g.cachedCom = com;
        g.cachedPoints = points;
        std::vector<Vector2> xz;
        for (const Vector3& p : points) xz.emplace_back(p.x - com.x, p.z - com.z);
        std::vector<float> shares;
        DistributeMass(xz, mass, shares);
        for (std::size_t i = 0; i < g.wheels.size(); ++i) g.wheels[i]->sprungMass_ = shares[i];
    }

    static void UpdateSprungMasses(Group& g) {
        scratchPoints.clear();
        if (g.body) {
            const Transform* root = g.body->transform();
            const Vector3 scale = root->lossyScale();
            for (WheelCollider* w : g.wheels) {
                Vector3 p;
                Quaternion q;
                if (!PointOnBody(*w, root, scale, p, q)) p = root->InverseTransformPoint(w->transform()->TransformPoint(w->center));
                scratchPoints.push_back(p);
            }
        }
        ShareMass(g, scratchPoints);
    }

    static void StepAll(float dt) {
        PhysicsSystem* sys = PhysicsSystem::current();
        if (!sys || !(dt > 0.0f)) return;
        Regroup();
        for (Group& g : groups) StepGroup(g, dt, *sys);
    }

    static void CastWheel(WheelCollider& w, Row& r, const QueryFilter& filter, bool onMesh, PhysicsSystem& sys);
    static void StepGroup(Group& g, float dt, PhysicsSystem& sys);
};

std::vector<WheelCollider*> WheelVehicles::live;
std::vector<WheelVehicles::Group> WheelVehicles::groups;
std::vector<WheelVehicles::Row> WheelVehicles::rows;
std::vector<Vector3> WheelVehicles::scratchPoints;
GroundQuery WheelVehicles::ground;
bool WheelVehicles::dirty = true;
WheelCollider* WheelVehicles::stepper = nullptr;

void WheelVehicles::CastWheel(WheelCollider& w, Row& r, const QueryFilter& filter, bool onMesh, PhysicsSystem& sys) {
    r.grounded = false;
    r.ground = nullptr;
    r.radius = w.radius;
    r.inertia = std::max(0.5f * w.mass * w.radius * w.radius, kMinSpinInertia);
    r.load = r.compression = r.overlap = 0.0f;
    w.hitCollider_ = nullptr;
    const float travel = std::max(w.suspensionDistance, 0.0f);
    const float length = travel + w.radius;
    if (!(w.radius > 0.0f)) return;
    RaycastHit hit;
    Ray ray;
    ray.origin = r.top;
    ray.direction = -r.up;
    if (onMesh ? !ground.Cast(r.top, ray.direction, length, hit) : !sys.Raycast(ray, length, filter, hit)) return;
    r.grounded = true;
    r.p = hit.point;
    const V3 n = hit.normal;
    // Rolling direction in the ground plane; facing straight into the ground, the wheel rolls
    // across its right axis instead.
    V3 f = r.fwd - n * Dot(n, r.fwd);
    if (f.sqrMagnitude() < 1e-8f) f = Cross(r.right, n);
    r.f = f.normalized();
    r.s = Cross(n, r.f);
    r.compression = std::clamp(length - hit.distance, 0.0f, travel);
    r.overlap = length - hit.distance - travel;  // > 0: the ground reaches above full compression
    r.vGround = V3::zero();
    if (Rigidbody* gb = hit.rigidbody; gb && gb->bulletBody()) {
        btRigidBody* b = gb->bulletBody();
        r.vGround = FromBt(b->getVelocityInLocalPoint(ToBt(r.p) - b->getCenterOfMassPosition()));
        if (!b->isStaticOrKinematicObject()) r.ground = b;
    }
    r.restFriction = RestFriction(w.sharedMaterial().get(), hit.collider ? hit.collider->sharedMaterial().get() : nullptr);
    w.hitCollider_ = hit.collider;
    w.hit_.point = hit.point;
    w.hit_.normal = hit.normal;
    w.hit_.forwardDir = r.f;
    w.hit_.sidewaysDir = r.s;
    w.hit_.collider = hit.collider;
}

void WheelVehicles::StepGroup(Group& g, float dt, PhysicsSystem& sys) {
    Rigidbody* rb = g.body;
    btRigidBody* b = rb ? rb->bulletBody() : nullptr;
    const bool dynamic = b && !b->isStaticOrKinematicObject();
    bool anyTorque = false;
    for (WheelCollider* w : g.wheels) anyTorque = anyTorque || w->motorTorque != 0.0f;
    if (dynamic) {
        // A resting car stays as it was until a motor torque asks it to move.
        if (!b->isActive() && !anyTorque) {
            for (WheelCollider* w : g.wheels) w->spin_ = 0.0f;
            return;
        }
        if (anyTorque) b->activate();
    }

    const std::size_t n = g.wheels.size();
    if (rows.size() < n) rows.resize(n);
    const Transform* root = rb ? rb->transform() : nullptr;
    btTransform objPose = btTransform::getIdentity();
    Vector3 scale = Vector3::one();
    if (b) {
        objPose = b->getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-rb->comOffset()));
        scale = root->lossyScale();
    }
    const btMatrix3x3& bodyBasis = objPose.getBasis();
    const V3 com = b ? FromBt(b->getCenterOfMassPosition()) : V3::zero();
    const V3 gravity = b ? FromBt(b->getGravity()) : Physics::gravity();
    const V3 v0 = b ? FromBt(b->getLinearVelocity()) : V3::zero();
    const V3 w0 = b ? FromBt(b->getAngularVelocity()) : V3::zero();

    // Wheel frames (from the body's simulated pose), then the sprung masses they give.
    scratchPoints.clear();
    for (std::size_t i = 0; i < n; ++i) {
        WheelCollider& w = *g.wheels[i];
        Row& r = rows[i];
        Quaternion q;
        btMatrix3x3 basis;
        if (b && PointOnBody(w, root, scale, r.point, q)) {
            r.top = FromBt(objPose * ToBt(r.point));
            const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
            basis = turned ? bodyBasis * btMatrix3x3(ToBt(q)) : bodyBasis;
        } else {
            r.point = b ? root->InverseTransformPoint(w.transform()->TransformPoint(w.center)) : Vector3::zero();
            r.top = w.transform()->TransformPoint(w.center);
            basis = btMatrix3x3(ToBt(w.transform()->rotation()));
        }
        r.right = FromBt(basis.getColumn(0));
        r.up = FromBt(basis.getColumn(1));
        r.fwd = FromBt(basis.getColumn(2));
        if (w.steerAngle != 0.0f) {
            const float c = std::cos(w.steerAngle * Mathf::Deg2Rad), sn = std::sin(w.steerAngle * Mathf::Deg2Rad);
            const V3 f0 = r.fwd;
            r.fwd = f0 * c + r.right * sn;
            r.right = r.right * c - f0 * sn;
        }
        scratchPoints.push_back(r.point);
    }
    ShareMass(g, scratchPoints);

    // One ground query for all wheels when they stand on static meshes alone.
    const int mask = static_cast<int>(Settings().collides[g.wheels.front()->gameObject()->layer() & 31]);
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool sameMask = true, anyRay = false;
    for (std::size_t i = 0; i < n; ++i) {
        const WheelCollider& w = *g.wheels[i];
        const Row& r = rows[i];
        sameMask = sameMask && static_cast<int>(Settings().collides[w.gameObject()->layer() & 31]) == mask;
        if (!(w.radius > 0.0f)) continue;
        const btVector3 a = ToBt(r.top), e = ToBt(r.top - r.up * (std::max(w.suspensionDistance, 0.0f) + w.radius));
        lo.setMin(a), lo.setMin(e), hi.setMax(a), hi.setMax(e);
        anyRay = true;
    }
    const bool onMesh = sameMask && anyRay && ground.Collect(*sys.bulletWorld(), lo, hi, QueryFilter{mask, rb});

    // Rays and suspension forces; what the suspension does to the body this step.
    bool anyGrounded = false, allSlow = true;
    V3 suspForce = V3::zero(), suspTorque = V3::zero();
    for (std::size_t i = 0; i < n; ++i) {
        WheelCollider& w = *g.wheels[i];
        Row& r = rows[i];
        const QueryFilter filter{static_cast<int>(Settings().collides[w.gameObject()->layer() & 31]), rb};
        CastWheel(w, r, filter, onMesh, sys);
        if (!r.grounded) continue;
        anyGrounded = true;
        r.rp = r.p - com;
        r.ra = w.forceAppPointDistance != 0.0f ? r.rp + r.up * w.forceAppPointDistance : r.rp;
        r.vgF = Dot(r.vGround, r.f);
        r.vgS = Dot(r.vGround, r.s);
        const V3 vRel = (b ? v0 + Cross(w0, r.rp) : V3::zero()) - r.vGround;
        if (std::abs(Dot(vRel, r.f)) >= WheelCollider::kRestSpeed || std::abs(Dot(vRel, r.s)) >= WheelCollider::kRestSpeed)
            allSlow = false;

        const float travel = std::max(w.suspensionDistance, 0.0f);
        const float sm = w.sprungMass_;
        const float closing = -Dot(vRel, r.up);  // m/s, compressing
        const JointSpring& js = w.suspensionSpring;
        float force = js.spring * (r.compression - std::clamp(js.targetPosition, 0.0f, 1.0f) * travel) +
                      sm * std::max(-Dot(gravity, r.up), 0.0f);
        float damping = js.damper * closing;
        // The damper never reverses the motion within one step (a stiff damper would explode).
        if (sm > 0.0f) damping = std::clamp(damping, -sm * std::abs(closing) / dt, sm * std::abs(closing) / dt);
        force += damping;
        // Bump stop: with the ground above full compression the approach stops within the step.
        if (r.overlap > 0.0f && closing > 0.0f) force += sm * closing / dt;
        r.load = std::isfinite(force) ? std::max(force, 0.0f) : 0.0f;
        suspForce += r.up * r.load;
        suspTorque += Cross(r.ra, r.up * r.load);
    }
    const bool rest = dynamic && anyGrounded && allSlow && !anyTorque;

    // Body velocity at the end of the step without the tyres (gravity, forces added this step,
    // suspension): what the tyres have to correct. Impulses follow Bullet's own rules
    // (linear and angular factors, world inverse inertia).
    V3 v = v0, av = w0, dv = V3::zero(), dw = V3::zero(), linF = V3::zero(), angF = V3::zero();
    Mat3 invI{};
    float invM = 0.0f;
    if (dynamic) {
        invM = b->getInvMass();
        invI = ToMat3(b->getInvInertiaTensorWorld());
        linF = FromBt(b->getLinearFactor());
        angF = FromBt(b->getAngularFactor());
        dv = (FromBt(b->getTotalForce()) * invM + Mul(gravity, linF) + Mul(suspForce, linF) * invM) * dt;
        dw = invI * (FromBt(b->getTotalTorque()) + Mul(suspTorque, angF)) * dt;
    }

    // Tyre rows, solved together for all wheels of the body (sequential impulses, soft below
    // the curves' extremum, capped by them), sub-stepped for the wheel spin.
    for (std::size_t i = 0; i < n; ++i) {
        Row& r = rows[i];
        r.totalF = r.totalS = 0.0f;
        if (!r.grounded || !dynamic) continue;
        r.mF = Cross(r.rp, r.f);
        r.mS = Cross(r.rp, r.s);
        r.lF = Mul(r.f, linF) * invM;
        r.lS = Mul(r.s, linF) * invM;
        r.tF = invI * Mul(Cross(r.ra, Mul(r.f, linF)), angF);
        r.tS = invI * Mul(Cross(r.ra, Mul(r.s, linF)), angF);
        r.kF = Dot(r.f, r.lF) + Dot(r.mF, r.tF);
        r.kS = Dot(r.s, r.lS) + Dot(r.mS, r.tS);
    }
    const WheelCollider& lead = *g.wheels.front();
    const int steps = std::clamp(v0.magnitude() < lead.substepThreshold_ ? lead.substepsBelow_ : lead.substepsAbove_, 1, 64);
    const float h = dt / static_cast<float>(steps);
    for (int step = 0; step < steps; ++step) {
        v += dv / static_cast<float>(steps);
        av += dw / static_cast<float>(steps);
        float settled = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            WheelCollider& w = *g.wheels[i];
            Row& r = rows[i];
            const bool held = rest && r.grounded;
            r.spin0 = w.spin_ + (held ? 0.0f : w.motorTorque * h / r.inertia);
            r.brakeMax = held ? 0.0f : std::max(w.brakeTorque, 0.0f) * h;
            r.lamF = r.lamS = 0.0f;
            // The brake alone, as in the air; a tyre row below may lock the wheel instead.
            r.lamB = std::clamp(-r.spin0 * r.inertia, -r.brakeMax, r.brakeMax);
            r.capF = r.capS = 0.0f;
            if (!r.grounded || !dynamic || !(r.load > 0.0f)) continue;
            settled = std::max(settled, r.load);
            const float u = Dot(v, r.f) + Dot(av, r.mF) - r.vgF;
            const float lat = Dot(v, r.s) + Dot(av, r.mS) - r.vgS;
            if (held) {
                // Resting tyres hold by the curves' peak; curves of zero (the vehicle makes its
                // own tyre forces) leave the hold to the surfaces' static friction.
                const float peakF = PeakShare(w.forwardFriction), peakS = PeakShare(w.sidewaysFriction);
                r.capF = r.load * (peakF > 0.0f ? peakF : r.restFriction) * h;
                r.capS = r.load * (peakS > 0.0f ? peakS : r.restFriction) * h;
                r.softF = r.softS = 0.0f;
            } else {
                const WheelFrictionCurve& fc = w.forwardFriction;
                const WheelFrictionCurve& sc = w.sidewaysFriction;
                const float denom = std::max(std::abs(u), kMinSlipSpeed);
                const float slipRatio = std::abs(u - r.spin0 * r.radius) / denom;
                // tan(angle) >= angle: within the extremum's tangent no arc tangent is needed.
                const float tanAngle = std::abs(lat) / denom;
                const float slipAngle = tanAngle <= sc.extremumSlip ? tanAngle : std::atan(tanAngle);
                r.capF = r.load * std::max(CapShare(fc, slipRatio), 0.0f) * h;
                r.capS = r.load * std::max(CapShare(sc, slipAngle), 0.0f) * h;
                const float kf = SlipStiffness(fc), ks = SlipStiffness(sc);
                const float give = std::max(std::abs(u), kGripSpeed) / (r.load * h);
                r.softF = kf > 0.0f ? give / kf : 0.0f;
                r.softS = ks > 0.0f ? give / ks : 0.0f;
            }
            // Start from the last sub-step's tyre forces (within this one's caps): a steady car
            // then needs a pass instead of a solve from nothing.
            r.lamF = std::clamp(w.warmForward_ * h, -r.capF, r.capF);
            r.lamS = std::clamp(w.warmSideways_ * h, -r.capS, r.capS);
            if (r.capF > 0.0f && r.capS > 0.0f) {
                const float e = (r.lamF / r.capF) * (r.lamF / r.capF) + (r.lamS / r.capS) * (r.lamS / r.capS);
                if (e > 1.0f) r.lamF /= std::sqrt(e), r.lamS /= std::sqrt(e);
            }
            v += r.lF * r.lamF + r.lS * r.lamS;
            av += r.tF * r.lamF + r.tS * r.lamS;
            if (!held) r.lamB = std::clamp(r.lamF * r.radius - r.spin0 * r.inertia, -r.brakeMax, r.brakeMax);
        }
        settled *= kSettled * h;
        for (int it = 0; it < kIterations; ++it) {
            float largest = 0.0f;  // N s, the largest change of this pass
            for (std::size_t i = 0; i < n; ++i) {
                Row& r = rows[i];
                const bool held = rest && r.grounded;
                if (r.capF > 0.0f) {
                    // The wheel's spin is solved with the row: a brake that can hold the wheel
                    // locks it and the row pushes the body alone (a light wheel between them
                    // would pass the force on only slowly); otherwise the wheel turns under
                    // the brake's full torque.
                    const float u = Dot(v, r.f) + Dot(av, r.mF) - r.vgF;
                    float acc = std::clamp(r.lamF - (u + r.softF * r.lamF) / (r.kF + r.softF), -r.capF, r.capF);
                    if (!held) {
                        const float lock = acc * r.radius - r.spin0 * r.inertia;
                        r.lamB = std::clamp(lock, -r.brakeMax, r.brakeMax);
                        if (r.lamB != lock) {
                            const float spin = r.spin0 + (r.lamB - r.lamF * r.radius) / r.inertia;
                            const float k = r.kF + r.radius * r.radius / r.inertia;
                            acc = std::clamp(r.lamF - (u - spin * r.radius + r.softF * r.lamF) / (k + r.softF), -r.capF,
                                             r.capF);
                        }
                    }
                    const float d = acc - r.lamF;
                    r.lamF = acc;
                    v += r.lF * d;
                    av += r.tF * d;
                    largest = std::max(largest, std::abs(d));
                }
                if (r.capS > 0.0f) {
                    const float c = Dot(v, r.s) + Dot(av, r.mS) - r.vgS;
                    const float acc = std::clamp(r.lamS - (c + r.softS * r.lamS) / (r.kS + r.softS), -r.capS, r.capS);
                    const float d = acc - r.lamS;
                    r.lamS = acc;
                    v += r.lS * d;
                    av += r.tS * d;
                    largest = std::max(largest, std::abs(d));
                }
                // Both directions share one grip: keep the pair inside the ellipse of the caps.
                if (r.capF > 0.0f && r.capS > 0.0f) {
                    const float e = (r.lamF / r.capF) * (r.lamF / r.capF) + (r.lamS / r.capS) * (r.lamS / r.capS);
                    if (e > 1.0f) {
                        const float k = 1.0f / std::sqrt(e) - 1.0f;
                        const float dF = r.lamF * k, dS = r.lamS * k;
                        r.lamF += dF;
                        r.lamS += dS;
                        v += r.lF * dF + r.lS * dS;
                        av += r.tF * dF + r.tS * dS;
                        largest = std::max(largest, std::max(std::abs(dF), std::abs(dS)));
                    }
                }
            }
            if (largest < settled) break;
        }
        for (std::size_t i = 0; i < n; ++i) {
            WheelCollider& w = *g.wheels[i];
            Row& r = rows[i];
            r.totalF += r.lamF;
            r.totalS += r.lamS;
            w.warmForward_ = r.lamF / h;
            w.warmSideways_ = r.lamS / h;
            if (!(rest && r.grounded)) w.spin_ = r.spin0 + (r.lamB - r.lamF * r.radius) / r.inertia;
        }
    }

    // Forces for Bullet's step, their reactions, and the read-outs.
    for (std::size_t i = 0; i < n; ++i) {
        WheelCollider& w = *g.wheels[i];
        Row& r = rows[i];
        w.grounded_ = r.grounded;
        w.compression_ = r.compression;
        if (!r.grounded) {
            w.hit_ = WheelHit{};
        } else {
            const V3 vb = dynamic ? v + Cross(av, r.rp) : v0 + Cross(w0, r.rp);
            const V3 vRel = vb - r.vGround;
            const float u = Dot(vRel, r.f);
            if (rest) w.spin_ = u / r.radius;
            w.hit_.force = r.load;
            w.slipForward_ = u;
            w.slipSideways_ = Dot(vRel, r.s);
            if (dynamic) {
                const V3 force = r.up * r.load + (r.f * r.totalF + r.s * r.totalS) / dt;
                if (std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z)) {
                    b->applyForce(ToBt(force), ToBt(r.ra));
                    if (r.ground) {
                        r.ground->applyForce(ToBt(-force), ToBt(r.p) - r.ground->getCenterOfMassPosition());
                        r.ground->activate();
                    }
                }
            }
        }
        if (!std::isfinite(w.spin_)) w.spin_ = 0.0f;
        w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt, kTwoPi);
    }
}

// ---- component -------------------------------------------------------------------------------

WheelCollider::~WheelCollider() {
    if (live_) WheelVehicles::Remove(this);
}

void WheelCollider::OnEnable() {
    Collider::OnEnable();
    WheelVehicles::Add(this);
    // A resting car skips its wheels: a change of wheels must be seen.
    if (Rigidbody* rb = attachedRigidbody()) rb->WakeUp();
}

void WheelCollider::OnDisable() {
    if (Rigidbody* rb = attachedRigidbody()) rb->WakeUp();
    WheelVehicles::Remove(this);
    grounded_ = false;
    hit_ = WheelHit{};
    hitCollider_ = nullptr;
    compression_ = 0.0f;
    sprungMass_ = 0.0f;
    Collider::OnDisable();
}

void WheelCollider::OnPhysicsStep(float dt) {
    if (this == WheelVehicles::stepper) {
        WheelVehicles::StepAll(dt);
        return;
    }
    // The physics system lists every wheel; one of them steps them all, the others drop out.
    if (auto* s = PhysicsSystem::current()) s->RemoveStepListener(this);
}

float WheelCollider::rpm() const { return spin_ * 9.549296f; }

float WheelCollider::sprungMass() const {
    if (!live_) return 0.0f;
    WheelVehicles::Group* g = WheelVehicles::GroupOf(this);
    if (!g) return 0.0f;
    WheelVehicles::UpdateSprungMasses(*g);
    return sprungMass_;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    const float travel = std::max(suspensionDistance, 0.0f);
    position = t->TransformPoint(center) - (q * Vector3::up()) * (travel - (grounded_ ? compression_ : 0.0f));
    rotation = q * Quaternion::Euler(spinAngle_ * Mathf::Rad2Deg, steerAngle, 0.0f);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) {
        hit = WheelHit{};
        return false;
    }
    hit = hit_;
    hit.collider = hitCollider_.get();
    const float denom = std::max(std::abs(slipForward_), kMinSlipSpeed);
    hit.forwardSlip = (slipForward_ - spin_ * radius) / denom;
    hit.sidewaysSlip = std::atan2(slipSideways_, denom);
    return true;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
    const int below = std::max(stepsBelowThreshold, 1);
    const int above = std::max(stepsAboveThreshold, 1);
    Rigidbody* rb = attachedRigidbody();
    for (WheelCollider* w : WheelVehicles::live) {
        if (w != this && (!rb || w->attachedRigidbody() != rb)) continue;
        w->substepThreshold_ = speedThreshold;
        w->substepsBelow_ = below;
        w->substepsAbove_ = above;
    }
    substepThreshold_ = speedThreshold;
    substepsBelow_ = below;
    substepsAbove_ = above;
}

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Field("center", &WheelCollider::center)
        .Field("radius", &WheelCollider::radius)
        .Field("mass", &WheelCollider::mass)
        .Field("suspensionDistance", &WheelCollider::suspensionDistance)
        .Field("suspensionSpring", &WheelCollider::suspensionSpring)
        .Field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
        .Field("forwardFriction", &WheelCollider::forwardFriction)
        .Field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .Field("motorTorque", &WheelCollider::motorTorque)
        .Field("brakeTorque", &WheelCollider::brakeTorque)
        .Field("steerAngle", &WheelCollider::steerAngle);
}

void RegisterWheelColliderType(TypeRegistry* registry) {
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterWheelColliderType);
    if (!r) return;
    RegisterPhysicsTypes(r);
    r->Register<WheelCollider, Collider>("WheelCollider");
}

// ---- scene-file values -------------------------------------------------------------------------

namespace {
struct NamedFloat {
    const char* key;
    float* value;
};
bool ReadFloatObject(const nlohmann::json& v, const char* type, NamedFloat* fields, int count, std::string& err) {
    if (!v.is_object()) {
        err = std::string("expected ") + type + " (an object)";
        return false;
    }
    for (auto it = v.begin(); it != v.end(); ++it) {
        NamedFloat* f = std::find_if(fields, fields + count, [&](const NamedFloat& nf) { return it.key() == nf.key; });
        if (f == fields + count) {
            err = std::string(type) + ": unknown key '" + it.key() + "'";
            return false;
        }
        if (!it.value().is_number()) {
            err = std::string(type) + "." + it.key() + ": expected number";
            return false;
        }
        *f->value = it.value().get<float>();
    }
    return true;
}
}  // namespace

bool FieldCodec<JointSpring>::Read(const nlohmann::json& v, JointSpring& out, LinkResolver&, std::string& err) {
    JointSpring s = out;
    NamedFloat fields[] = {{"spring", &s.spring}, {"damper", &s.damper}, {"targetPosition", &s.targetPosition}};
    if (!ReadFloatObject(v, "JointSpring", fields, 3, err)) return false;
    out = s;
    return true;
}

bool FieldCodec<WheelFrictionCurve>::Read(const nlohmann::json& v, WheelFrictionCurve& out, LinkResolver&,
                                          std::string& err) {
    WheelFrictionCurve c = out;
    NamedFloat fields[] = {{"extremumSlip", &c.extremumSlip},
                           {"extremumValue", &c.extremumValue},
                           {"asymptoteSlip", &c.asymptoteSlip},
                           {"asymptoteValue", &c.asymptoteValue},
                           {"stiffness", &c.stiffness}};
    if (!ReadFloatObject(v, "WheelFrictionCurve", fields, 5, err)) return false;
    out = c;
    return true;
}

}  // namespace engine
