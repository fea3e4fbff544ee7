#include "engine/physics/WheelVehicles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

namespace engine {

using namespace wheelmath;

namespace {

constexpr float kMinSpinInertia = 0.01f;  // kg m²: a massless wheel still spins finitely
constexpr float kTwoPi = 6.2831855f;

// Static friction of a resting tyre: the wheel's and the ground's static friction, combined by
// their rule; a null material is the default surface.
float RestFriction(const PhysicMaterial* tyre, const PhysicMaterial* ground) {
    static const PhysicMaterial defaults;
    const PhysicMaterial& a = tyre ? *tyre : defaults;
    const PhysicMaterial& b = ground ? *ground : defaults;
    return PhysicMaterial::Combine(a.staticFriction, a.frictionCombine, b.staticFriction, b.frictionCombine);
}

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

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

}  // namespace

void WheelVehicles::Add(WheelCollider* w) {
    ENGINE_ASSERT(!w->live_, "WheelVehicles::Add: the wheel is already in the step");
    live_.push_back(w);
    w->live_ = true;
    dirty_ = true;
}
void WheelVehicles::Remove(WheelCollider* w) {
    const auto it = std::find(live_.begin(), live_.end(), w);
    ENGINE_ASSERT(it != live_.end(), "WheelVehicles::Remove: a wheel the step does not list");
    if (it != live_.end()) live_.erase(it);
    w->live_ = false;
    w->body_ = nullptr;
    dirty_ = true;
    for (Group& g : groups_) {
        const auto at = std::find(g.wheels.begin(), g.wheels.end(), w);
        if (at == g.wheels.end()) continue;
        const auto i = at - g.wheels.begin();
        KeepState(*w, g.rows[static_cast<std::size_t>(i)]);
        g.wheels.erase(at);
        g.rows.erase(g.rows.begin() + i);
    }
}
// The carried state lives in the group's rows while the groups stand; the wheel keeps it
// across a regroup (and while it is out of the step).
void WheelVehicles::KeepState(WheelCollider& w, const WheelRow& r) {
    w.warmForward_ = r.warmForward;
    w.warmSideways_ = r.warmSideways;
}
Rigidbody* WheelVehicles::BodyOf(const WheelCollider* w) {
    Rigidbody* rb = w->attachedRigidbody();
    return rb && rb->bulletBody() ? rb : nullptr;
}

// Follows bodies added, removed or changed since the last call.
void WheelVehicles::Regroup() {
    for (WheelCollider* w : live_) {
        Rigidbody* rb = BodyOf(w);
        if (rb != w->body_) {
            w->body_ = rb;
            dirty_ = true;
        }
    }
    if (!dirty_) return;
    dirty_ = false;
    for (Group& g : groups_)
        for (std::size_t i = 0; i < g.wheels.size(); ++i) KeepState(*g.wheels[i], g.rows[i]);
    groups_.clear();
    for (WheelCollider* w : live_) {
        auto it =
            std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.body == w->body_; });
        if (it == groups_.end()) {
            groups_.emplace_back();
            it = groups_.end() - 1;
            it->body = w->body_;
        }
        it->wheels.push_back(w);
        WheelRow& r = it->rows.emplace_back();
        r.spin = w->spin_;
        r.warmForward = w->warmForward_;
        r.warmSideways = w->warmSideways_;
        w->group_ = static_cast<int>(it - groups_.begin());
    }
}

WheelVehicles::Group* WheelVehicles::GroupOf(const WheelCollider* w) {
    if (dirty_ || BodyOf(w) != w->body_) Regroup();
    const auto i = static_cast<std::size_t>(w->group_);
    return i < groups_.size() && groups_[i].body == w->body_ ? &groups_[i] : nullptr;
}

// Wheel top of `w` in the body object's space, and the wheel's rotation relative to it.
bool WheelVehicles::PointOnBody(const WheelCollider& w, const Transform* root, const Vector3& scale,
                                Vector3& p, Quaternion& q) {
    p = w.center;
    if (!PoseInAncestor(w.transform(), root, p, q)) return false;
    p = Vector3::Scale(scale, p);
    return true;
}

// Shares the body's mass out again when the mass, the centre of mass or a wheel moved.
void WheelVehicles::ShareMass(Group& g, const std::vector<Vector3>& points) {
    if (!g.body) {
        for (WheelCollider* w : g.wheels) w->sprungMass_ = 0.0f;
        return;
    }
    const float mass = g.body->mass();
    const Vector3 com = g.body->centerOfMass();
    bool same = g.cachedMass == mass && g.cachedCom.x == com.x && g.cachedCom.y == com.y &&
                g.cachedCom.z == com.z && g.cachedPoints.size() == points.size();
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

// Whether the group's wheel points were made from the wheels' present chains, centres and the
// body's scale (every value compared bit for bit).
bool WheelVehicles::PointsCurrent(const Group& g, const Vector3& scale) {
    if (!g.pointsValid || g.points.size() != g.wheels.size() || !SameBits(g.pointScale, scale)) return false;
    const Transform* root = g.body->transform();
    std::size_t link = 0;
    for (std::size_t i = 0; i < g.wheels.size(); ++i) {
        const WheelCollider& w = *g.wheels[i];
        if (!SameBits(g.pointCenters[i], w.center)) return false;
        for (const Transform* t = w.transform(); t != root; t = t->parent()) {
            if (!t || link >= g.pointLinks.size()) return false;
            const Group::Link& l = g.pointLinks[link++];
            if (l.t != t || l.version != t->localVersion()) return false;
        }
    }
    return link == g.pointLinks.size();
}

void WheelVehicles::UpdateSprungMasses(Group& g) {
    if (!g.body) {
        g.pointsValid = false;
        scratchPoints_.clear();
        ShareMass(g, scratchPoints_);
        return;
    }
    const Transform* root = g.body->transform();
    const Vector3 scale = root->lossyScale();
    if (!PointsCurrent(g, scale)) {
        g.points.clear();
        g.pointLinks.clear();
        g.pointCenters.clear();
        g.pointScale = scale;
        g.pointsValid = true;
        for (WheelCollider* w : g.wheels) {
            Vector3 p;
            Quaternion q;
            if (!PointOnBody(*w, root, scale, p, q)) {
                // Not below its body: the point follows world poses, made again every time.
                p = root->InverseTransformPoint(w->transform()->TransformPoint(w->center));
                g.pointsValid = false;
            }
            g.points.push_back(p);
            g.pointCenters.push_back(w->center);
            for (const Transform* t = w->transform(); t && t != root; t = t->parent())
                g.pointLinks.push_back({t, t->localVersion()});
        }
    }
    ShareMass(g, g.points);
}

void WheelVehicles::Step(float dt, PhysicsSystem& sys, const PhysicsSettings& settings) {
    if (!(dt > 0.0f)) return;
    Regroup();
    for (Group& g : groups_) StepGroup(g, dt, sys, settings);
}

float WheelVehicles::SprungMass(const WheelCollider& w) {
    Group* g = GroupOf(&w);
    if (!g) return 0.0f;
    UpdateSprungMasses(*g);
    return w.sprungMass_;
}

bool WheelVehicles::Raycast(const WheelCollider& w, PhysicsSystem& sys, const Ray& ray, float maxDistance,
                            const QueryFilter& filter, RaycastHit& hit) {
    Group* g = GroupOf(&w);
    const btRigidBody* b = g && g->body ? g->body->bulletBody() : nullptr;
    if (!b || !b->getBroadphaseHandle()) return sys.Raycast(ray, maxDistance, filter, hit);
    // The body's box, reaching down as far as its wheels' rays.
    const btBroadphaseProxy* proxy = b->getBroadphaseHandle();
    float reach = 0.0f;
    for (const WheelCollider* each : g->wheels)
        reach = std::max(reach, std::max(each->suspensionDistance, 0.0f) + std::max(each->radius, 0.0f));
    const btVector3 box[2] = {proxy->m_aabbMin - btVector3(0.0f, reach, 0.0f), proxy->m_aabbMax};
    return sys.RaycastNear(g->near, box, g->body, ray, maxDistance, filter, hit);
}

// Each wheel's settings for the solver, then its ray: its contact, the rolling frame in the
// ground plane, the compression, and the ground's motion; the hit read-outs of the wheel.
void WheelVehicles::CastWheels(Group& g, bool onMesh, PhysicsSystem& sys, const PhysicsSettings& settings) {
    for (std::size_t i = 0; i < g.wheels.size(); ++i) {
        WheelCollider& w = *g.wheels[i];
        WheelRow& r = g.rows[i];
        const QueryFilter filter{static_cast<int>(settings.collides[w.gameObject()->layer() & 31]), g.body};
        r.radius = w.radius;
        r.spinInertia = std::max(0.5f * w.mass * w.radius * w.radius, kMinSpinInertia);
        r.travel = std::max(w.suspensionDistance, 0.0f);
        r.sprungMass = w.sprungMass_;
        r.forceHeight = w.forceAppPointDistance;
        r.motorTorque = w.motorTorque;
        r.brakeTorque = w.brakeTorque;
        r.spring = w.suspensionSpring;
        r.forwardCurve = w.forwardFriction;
        r.sidewaysCurve = w.sidewaysFriction;
        r.grounded = false;
        groundBodies_[i] = nullptr;
        r.compression = r.overlap = 0.0f;
        w.hitCollider_ = nullptr;
        const float length = r.travel + r.radius;
        if (!(r.radius > 0.0f)) continue;
        RaycastHit hit;
        Ray ray;
        ray.origin = r.top;
        ray.direction = -r.up;
        if (onMesh ? !ground_.Cast(r.top, ray.direction, length, hit)
                   : !sys.Raycast(ray, length, filter, hit))
            continue;
        r.grounded = true;
        r.contactPoint = hit.point;
        const V3 n = hit.normal;
        // Rolling direction in the ground plane; facing straight into the ground, the wheel rolls
        // across its right axis instead.
        V3 f = r.forward - n * Dot(n, r.forward);
        if (f.sqrMagnitude() < 1e-8f) f = Cross(r.right, n);
        r.forwardDir = f.normalized();
        r.sidewaysDir = Cross(n, r.forwardDir);
        r.compression = std::clamp(length - hit.distance, 0.0f, r.travel);
        r.overlap = length - hit.distance - r.travel;
        r.groundVelocity = V3::zero();
        if (Rigidbody* gb = hit.rigidbody; gb && gb->bulletBody()) {
            btRigidBody* b = gb->bulletBody();
            r.groundVelocity =
                FromBt(b->getVelocityInLocalPoint(ToBt(r.contactPoint) - b->getCenterOfMassPosition()));
            if (!b->isStaticOrKinematicObject()) groundBodies_[i] = b;
        }
        r.restFriction = RestFriction(w.sharedMaterial().get(),
                                      hit.collider ? hit.collider->sharedMaterial().get() : nullptr);
        w.hitCollider_ = hit.collider;
        w.hit_.point = hit.point;
        w.hit_.normal = hit.normal;
        w.hit_.forwardDir = r.forwardDir;
        w.hit_.sidewaysDir = r.sidewaysDir;
        w.hit_.collider = hit.collider;
    }
}

// What the solver needs of the body, read from Bullet before the step (every field written:
// `body` is kept between steps).
void WheelVehicles::ReadBody(const btRigidBody* b, bool dynamic, const PhysicsSettings& settings,
                             WheelBody& body) {
    body.present = b != nullptr;
    body.dynamic = dynamic;
    body.centerOfMass = b ? FromBt(b->getCenterOfMassPosition()) : V3::zero();
    body.gravity = b ? FromBt(b->getGravity()) : settings.gravity;
    body.velocity = b ? FromBt(b->getLinearVelocity()) : V3::zero();
    body.angularVelocity = b ? FromBt(b->getAngularVelocity()) : V3::zero();
    if (dynamic) {
        body.inverseMass = b->getInvMass();
        body.inverseInertia = ToMat3(b->getInvInertiaTensorWorld());
        body.linearFactor = FromBt(b->getLinearFactor());
        body.angularFactor = FromBt(b->getAngularFactor());
        body.appliedForce = FromBt(b->getTotalForce());
        body.appliedTorque = FromBt(b->getTotalTorque());
    } else {
        body.inverseMass = 0.0f;
        body.inverseInertia = Mat3{};
        body.linearFactor = body.angularFactor = body.appliedForce = body.appliedTorque = V3::zero();
    }
}

// Wheel frames from the body's simulated pose (a wheel off the body's tree from its own
// transform), steer included; the wheel tops on the body go to scratchPoints_.
void WheelVehicles::PlaceWheels(Group& g, const btRigidBody* b) {
    const Rigidbody* rb = g.body;
    const Transform* root = rb ? rb->transform() : nullptr;
    btTransform objPose = btTransform::getIdentity();
    Vector3 scale = Vector3::one();
    if (b) {
        objPose =
            b->getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-rb->comOffset()));
        scale = root->lossyScale();
    }
    const btMatrix3x3& bodyBasis = objPose.getBasis();
    scratchPoints_.clear();
    for (std::size_t i = 0; i < g.wheels.size(); ++i) {
        const WheelCollider& w = *g.wheels[i];
        WheelRow& r = g.rows[i];
        Vector3 point;  // wheel top in the body object's space (scaled), for the sprung masses
        Quaternion q;
        btMatrix3x3 basis;
        if (b && PointOnBody(w, root, scale, point, q)) {
            r.top = FromBt(objPose * ToBt(point));
            const bool turned = q.x != 0.0f || q.y != 0.0f || q.z != 0.0f;
            basis = turned ? bodyBasis * btMatrix3x3(ToBt(q)) : bodyBasis;
        } else {
            point =
                b ? root->InverseTransformPoint(w.transform()->TransformPoint(w.center)) : Vector3::zero();
            r.top = w.transform()->TransformPoint(w.center);
            basis = btMatrix3x3(ToBt(w.transform()->rotation()));
        }
        r.right = FromBt(basis.getColumn(0));
        r.up = FromBt(basis.getColumn(1));
        r.forward = FromBt(basis.getColumn(2));
        if (w.steerAngle != 0.0f) {
            const float c = std::cos(w.steerAngle * Mathf::Deg2Rad),
                        sn = std::sin(w.steerAngle * Mathf::Deg2Rad);
            const V3 f0 = r.forward;
            r.forward = f0 * c + r.right * sn;
            r.right = r.right * c - f0 * sn;
        }
        scratchPoints_.push_back(point);
    }
}

// One ground query for all wheels when they stand on static meshes alone (and share a layer
// mask); false: each wheel casts through the physics system.
bool WheelVehicles::QueryGround(const Group& g, PhysicsSystem& sys, const PhysicsSettings& settings) {
    const int mask = static_cast<int>(settings.collides[g.wheels.front()->gameObject()->layer() & 31]);
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool sameMask = true, anyRay = false;
    for (std::size_t i = 0; i < g.wheels.size(); ++i) {
        const WheelCollider& w = *g.wheels[i];
        const WheelRow& r = g.rows[i];
        sameMask = sameMask && static_cast<int>(settings.collides[w.gameObject()->layer() & 31]) == mask;
        if (!(w.radius > 0.0f)) continue;
        const btVector3 a = ToBt(r.top),
                        e = ToBt(r.top - r.up * (std::max(w.suspensionDistance, 0.0f) + w.radius));
        lo.setMin(a), lo.setMin(e), hi.setMax(a), hi.setMax(e);
        anyRay = true;
    }
    return sameMask && anyRay && ground_.Collect(*sys.bulletWorld(), lo, hi, QueryFilter{mask, g.body});
}

// The solver's results onto the wheels (read-outs, spin) and into Bullet (the wheel forces on
// the body, their reactions on dynamic ground); the carried state stays in the rows.
void WheelVehicles::ApplyResults(const Group& g, btRigidBody* b, float dt) {
    for (std::size_t i = 0; i < g.wheels.size(); ++i) {
        WheelCollider& w = *g.wheels[i];
        const WheelRow& r = g.rows[i];
        w.grounded_ = r.grounded;
        w.compression_ = r.compression;
        if (!r.grounded) {
            w.hit_ = WheelHit{};
        } else {
            w.hit_.force = r.load;
            w.slipForward_ = r.slipForward;
            w.slipSideways_ = r.slipSideways;
            if (r.pushes) {
                b->applyForce(ToBt(r.force), ToBt(r.forceOffset));
                if (btRigidBody* ground = groundBodies_[i]) {
                    ground->applyForce(ToBt(-r.force),
                                       ToBt(r.contactPoint) - ground->getCenterOfMassPosition());
                    ground->activate();
                }
            }
        }
        w.spin_ = r.spin;
        w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt, kTwoPi);
    }
}

void WheelVehicles::StepGroup(Group& g, float dt, PhysicsSystem& sys, const PhysicsSettings& settings) {
    Rigidbody* rb = g.body;
    btRigidBody* b = rb ? rb->bulletBody() : nullptr;
    const bool dynamic = b && !b->isStaticOrKinematicObject();
    bool anyTorque = false;
    for (WheelCollider* w : g.wheels) anyTorque = anyTorque || w->motorTorque != 0.0f;
    if (dynamic) {
        // A resting car stays as it was until a motor torque asks it to move.
        if (!b->isActive() && !anyTorque) {
            for (std::size_t i = 0; i < g.wheels.size(); ++i) g.wheels[i]->spin_ = g.rows[i].spin = 0.0f;
            return;
        }
        if (anyTorque) b->activate();
    }

    const std::size_t n = g.wheels.size();
    if (groundBodies_.size() < n) groundBodies_.resize(n);
    PlaceWheels(g, b);
    ShareMass(g, scratchPoints_);
    CastWheels(g, QueryGround(g, sys, settings), sys, settings);

    WheelBody& body = body_;
    ReadBody(b, dynamic, settings, body);
    const WheelCollider& lead = *g.wheels.front();
    const int substeps = std::clamp(
        body.velocity.magnitude() < lead.substepThreshold_ ? lead.substepsBelow_ : lead.substepsAbove_, 1,
        64);
    SolveWheels(body, anyTorque, substeps, dt, g.rows.data(), n);
    ApplyResults(g, b, dt);
}

}  // namespace engine
