#include "engine/physics/WheelVehicles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

using namespace wheelmath;

namespace {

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
    live_.push_back(w);
    w->live_ = true;
    dirty_ = true;
}
void WheelVehicles::Remove(WheelCollider* w) {
    live_.erase(std::remove(live_.begin(), live_.end(), w), live_.end());
    w->live_ = false;
    w->body_ = nullptr;
    dirty_ = true;
    for (Group& g : groups_) g.wheels.erase(std::remove(g.wheels.begin(), g.wheels.end(), w), g.wheels.end());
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
    groups_.clear();
    for (WheelCollider* w : live_) {
        auto it = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.body == w->body_; });
        if (it == groups_.end()) {
            groups_.emplace_back();
            it = groups_.end() - 1;
            it->body = w->body_;
        }
        it->wheels.push_back(w);
        w->group_ = static_cast<int>(it - groups_.begin());
    }
}

WheelVehicles::Group* WheelVehicles::GroupOf(const WheelCollider* w) {
    if (dirty_ || BodyOf(w) != w->body_) Regroup();
    const auto i = static_cast<std::size_t>(w->group_);
    return i < groups_.size() && groups_[i].body == w->body_ ? &groups_[i] : nullptr;
}

// Wheel top of `w` in the body object's space, and the wheel's rotation relative to it.
bool WheelVehicles::PointOnBody(const WheelCollider& w, const Transform* root, const Vector3& scale, Vector3& p,
                        Quaternion& q) {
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

void WheelVehicles::UpdateSprungMasses(Group& g) {
    scratchPoints_.clear();
    if (g.body) {
        const Transform* root = g.body->transform();
        const Vector3 scale = root->lossyScale();
        for (WheelCollider* w : g.wheels) {
            Vector3 p;
            Quaternion q;
            if (!PointOnBody(*w, root, scale, p, q)) p = root->InverseTransformPoint(w->transform()->TransformPoint(w->center));
            scratchPoints_.push_back(p);
        }
    }
    ShareMass(g, scratchPoints_);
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
    if (onMesh ? !ground_.Cast(r.top, ray.direction, length, hit) : !sys.Raycast(ray, length, filter, hit)) return;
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

void WheelVehicles::StepGroup(Group& g, float dt, PhysicsSystem& sys, const PhysicsSettings& settings) {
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
    if (rows_.size() < n) rows_.resize(n);
    const Transform* root = rb ? rb->transform() : nullptr;
    btTransform objPose = btTransform::getIdentity();
    Vector3 scale = Vector3::one();
    if (b) {
        objPose = b->getCenterOfMassTransform() * btTransform(btQuaternion::getIdentity(), ToBt(-rb->comOffset()));
        scale = root->lossyScale();
    }
    const btMatrix3x3& bodyBasis = objPose.getBasis();
    const V3 com = b ? FromBt(b->getCenterOfMassPosition()) : V3::zero();
    const V3 gravity = b ? FromBt(b->getGravity()) : settings.gravity;
    const V3 v0 = b ? FromBt(b->getLinearVelocity()) : V3::zero();
    const V3 w0 = b ? FromBt(b->getAngularVelocity()) : V3::zero();

    // Wheel frames (from the body's simulated pose), then the sprung masses they give.
    scratchPoints_.clear();
    for (std::size_t i = 0; i < n; ++i) {
        WheelCollider& w = *g.wheels[i];
        Row& r = rows_[i];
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
        scratchPoints_.push_back(r.point);
    }
    ShareMass(g, scratchPoints_);

    // One ground query for all wheels when they stand on static meshes alone.
    const int mask = static_cast<int>(settings.collides[g.wheels.front()->gameObject()->layer() & 31]);
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool sameMask = true, anyRay = false;
    for (std::size_t i = 0; i < n; ++i) {
        const WheelCollider& w = *g.wheels[i];
        const Row& r = rows_[i];
        sameMask = sameMask && static_cast<int>(settings.collides[w.gameObject()->layer() & 31]) == mask;
        if (!(w.radius > 0.0f)) continue;
        const btVector3 a = ToBt(r.top), e = ToBt(r.top - r.up * (std::max(w.suspensionDistance, 0.0f) + w.radius));
        lo.setMin(a), lo.setMin(e), hi.setMax(a), hi.setMax(e);
        anyRay = true;
    }
    const bool onMesh = sameMask && anyRay && ground_.Collect(*sys.bulletWorld(), lo, hi, QueryFilter{mask, rb});

    // Rays and suspension forces; what the suspension does to the body this step.
    bool anyGrounded = false, allSlow = true;
    V3 suspForce = V3::zero(), suspTorque = V3::zero();
    for (std::size_t i = 0; i < n; ++i) {
        WheelCollider& w = *g.wheels[i];
        Row& r = rows_[i];
        const QueryFilter filter{static_cast<int>(settings.collides[w.gameObject()->layer() & 31]), rb};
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
        // Bump stop: with the ground_ above full compression the approach stops within the step.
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

    // Tyre rows_, solved together for all wheels of the body (sequential impulses, soft below
    // the curves' extremum, capped by them), sub-stepped for the wheel spin.
    for (std::size_t i = 0; i < n; ++i) {
        Row& r = rows_[i];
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
            Row& r = rows_[i];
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
                Row& r = rows_[i];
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
            Row& r = rows_[i];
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
        Row& r = rows_[i];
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

}  // namespace engine
