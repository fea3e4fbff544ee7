#include "engine/physics/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"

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

// The body's velocity while the tyres are solved: m/s at the centre of mass, and rad/s.
struct Motion {
    V3 linear, angular;
};

// What the suspension of all wheels does to the body this step.
struct Suspension {
    bool anyGrounded = false;
    bool allSlow = true;     // every grounded contact slower than the rest speed
    V3 force = V3::zero();   // N, sum over the wheels
    V3 torque = V3::zero();  // N m about the centre of mass
};

// Suspension force of one grounded wheel (N, along up): spring about the target position plus
// the wheel's weight share, plus the damper on the closing speed, plus the bump stop.
void SpringDamper(WheelRow& r, const WheelBody& body, float dt, Suspension& s) {
    r.contactOffset = r.contactPoint - body.centerOfMass;
    r.forceOffset = r.forceHeight != 0.0f ? r.contactOffset + r.up * r.forceHeight : r.contactOffset;
    r.groundSpeedForward = Dot(r.groundVelocity, r.forwardDir);
    r.groundSpeedSideways = Dot(r.groundVelocity, r.sidewaysDir);
    const V3 vRel =
        (body.present ? body.velocity + Cross(body.angularVelocity, r.contactOffset) : V3::zero()) -
        r.groundVelocity;
    if (std::abs(Dot(vRel, r.forwardDir)) >= WheelCollider::kRestSpeed ||
        std::abs(Dot(vRel, r.sidewaysDir)) >= WheelCollider::kRestSpeed)
        s.allSlow = false;

    const float sm = r.sprungMass;
    const float closing = -Dot(vRel, r.up);  // m/s, compressing
    float force =
        r.spring.spring * (r.compression - std::clamp(r.spring.targetPosition, 0.0f, 1.0f) * r.travel) +
        sm * std::max(-Dot(body.gravity, r.up), 0.0f);
    float damping = r.spring.damper * closing;
    // The damper never reverses the motion within one step (a stiff damper would explode).
    if (sm > 0.0f) damping = std::clamp(damping, -sm * std::abs(closing) / dt, sm * std::abs(closing) / dt);
    force += damping;
    // Bump stop: with the ground above full compression the approach stops within the step.
    if (r.overlap > 0.0f && closing > 0.0f) force += sm * closing / dt;
    r.load = std::isfinite(force) ? std::max(force, 0.0f) : 0.0f;
    s.force += r.up * r.load;
    s.torque += Cross(r.forceOffset, r.up * r.load);
}

// The rows' Jacobians and responses: how a unit tyre impulse at the contact (applied at the
// force point) changes the body's velocity, following Bullet's rules (linear and angular
// factors, world inverse inertia).
void PrepareTyreRows(WheelRow& r, const WheelBody& body) {
    r.forwardLever = Cross(r.contactOffset, r.forwardDir);
    r.sidewaysLever = Cross(r.contactOffset, r.sidewaysDir);
    r.forwardLinearResponse = Mul(r.forwardDir, body.linearFactor) * body.inverseMass;
    r.sidewaysLinearResponse = Mul(r.sidewaysDir, body.linearFactor) * body.inverseMass;
    r.forwardAngularResponse =
        body.inverseInertia *
        Mul(Cross(r.forceOffset, Mul(r.forwardDir, body.linearFactor)), body.angularFactor);
    r.sidewaysAngularResponse =
        body.inverseInertia *
        Mul(Cross(r.forceOffset, Mul(r.sidewaysDir, body.linearFactor)), body.angularFactor);
    r.forwardInverseMass =
        Dot(r.forwardDir, r.forwardLinearResponse) + Dot(r.forwardLever, r.forwardAngularResponse);
    r.sidewaysInverseMass =
        Dot(r.sidewaysDir, r.sidewaysLinearResponse) + Dot(r.sidewaysLever, r.sidewaysAngularResponse);
}

// Contact speeds of the body along the two rows, relative to the ground (m/s). Inlined: they run
// in the innermost loop.
[[gnu::always_inline]] inline float ForwardSpeed(const WheelRow& r, const Motion& m) {
    return Dot(m.linear, r.forwardDir) + Dot(m.angular, r.forwardLever) - r.groundSpeedForward;
}
[[gnu::always_inline]] inline float SidewaysSpeed(const WheelRow& r, const Motion& m) {
    return Dot(m.linear, r.sidewaysDir) + Dot(m.angular, r.sidewaysLever) - r.groundSpeedSideways;
}

// Caps (N s) and softness of a rolling tyre for a sub-step of h s: the curves at the current
// slip ratio and slip angle, the soft rise below the extremum scaled by the tyre's speed.
void TyreLimits(WheelRow& r, const Motion& m, float h) {
    const float u = ForwardSpeed(r, m);
    const float lat = SidewaysSpeed(r, m);
    const WheelFrictionCurve& fc = r.forwardCurve;
    const WheelFrictionCurve& sc = r.sidewaysCurve;
    const float denom = std::max(std::abs(u), kMinSlipSpeed);
    const float slipRatio = std::abs(u - r.startSpin * r.radius) / denom;
    // tan(angle) >= angle: within the extremum's tangent no arc tangent is needed.
    const float tanAngle = std::abs(lat) / denom;
    const float slipAngle = tanAngle <= sc.extremumSlip ? tanAngle : std::atan(tanAngle);
    r.forwardCap = r.load * std::max(CapShare(fc, slipRatio), 0.0f) * h;
    r.sidewaysCap = r.load * std::max(CapShare(sc, slipAngle), 0.0f) * h;
    const float kf = SlipStiffness(fc), ks = SlipStiffness(sc);
    const float give = std::max(std::abs(u), kGripSpeed) / (r.load * h);
    r.forwardSoftness = kf > 0.0f ? give / kf : 0.0f;
    r.sidewaysSoftness = ks > 0.0f ? give / ks : 0.0f;
}

// Caps of a resting tyre: the curves' peak, or, for curves of zero (the vehicle makes its own
// tyre forces), the surfaces' static friction; rigid up to them.
void HoldLimits(WheelRow& r, float h) {
    const float peakF = PeakShare(r.forwardCurve), peakS = PeakShare(r.sidewaysCurve);
    r.forwardCap = r.load * (peakF > 0.0f ? peakF : r.restFriction) * h;
    r.sidewaysCap = r.load * (peakS > 0.0f ? peakS : r.restFriction) * h;
    r.forwardSoftness = r.sidewaysSoftness = 0.0f;
}

// Start of a sub-step for one wheel: the motor's push on the spin, the brake's limit, the
// tyre's caps, and the warm start from the last sub-step's forces. Returns the wheel's load
// when its tyre takes part (0 otherwise).
float StartSubstep(WheelRow& r, bool held, bool dynamic, Motion& m, float h) {
    r.startSpin = r.spin + (held ? 0.0f : r.motorTorque * h / r.spinInertia);
    r.brakeLimit = held ? 0.0f : std::max(r.brakeTorque, 0.0f) * h;
    r.forwardImpulse = r.sidewaysImpulse = 0.0f;
    // The brake alone, as in the air; a tyre row below may lock the wheel instead.
    r.brakeImpulse = std::clamp(-r.startSpin * r.spinInertia, -r.brakeLimit, r.brakeLimit);
    r.forwardCap = r.sidewaysCap = 0.0f;
    if (!r.grounded || !dynamic || !(r.load > 0.0f)) return 0.0f;
    if (held) HoldLimits(r, h);
    else TyreLimits(r, m, h);
    // Start from the last sub-step's tyre forces (within this one's caps): a steady car then
    // needs a pass instead of a solve from nothing.
    r.forwardImpulse = std::clamp(r.warmForward * h, -r.forwardCap, r.forwardCap);
    r.sidewaysImpulse = std::clamp(r.warmSideways * h, -r.sidewaysCap, r.sidewaysCap);
    if (r.forwardCap > 0.0f && r.sidewaysCap > 0.0f) {
        const float e = (r.forwardImpulse / r.forwardCap) * (r.forwardImpulse / r.forwardCap) +
                        (r.sidewaysImpulse / r.sidewaysCap) * (r.sidewaysImpulse / r.sidewaysCap);
        if (e > 1.0f) r.forwardImpulse /= std::sqrt(e), r.sidewaysImpulse /= std::sqrt(e);
    }
    m.linear += r.forwardLinearResponse * r.forwardImpulse + r.sidewaysLinearResponse * r.sidewaysImpulse;
    m.angular += r.forwardAngularResponse * r.forwardImpulse + r.sidewaysAngularResponse * r.sidewaysImpulse;
    if (!held)
        r.brakeImpulse = std::clamp(r.forwardImpulse * r.radius - r.startSpin * r.spinInertia, -r.brakeLimit,
                                    r.brakeLimit);
    return r.load;
}

// One pass of sequential impulses over one wheel's two rows and their shared grip; returns the
// largest impulse change (N s).
float RelaxWheel(WheelRow& r, bool held, Motion& m) {
    float largest = 0.0f;
    if (r.forwardCap > 0.0f) {
        // The wheel's spin is solved with the row: a brake that can hold the wheel locks it
        // and the row pushes the body alone (a light wheel between them would pass the force
        // on only slowly); otherwise the wheel turns under the brake's full torque.
        const float u = ForwardSpeed(r, m);
        float acc = std::clamp(r.forwardImpulse - (u + r.forwardSoftness * r.forwardImpulse) /
                                                      (r.forwardInverseMass + r.forwardSoftness),
                               -r.forwardCap, r.forwardCap);
        if (!held) {
            const float lock = acc * r.radius - r.startSpin * r.spinInertia;
            r.brakeImpulse = std::clamp(lock, -r.brakeLimit, r.brakeLimit);
            if (r.brakeImpulse != lock) {
                const float spin =
                    r.startSpin + (r.brakeImpulse - r.forwardImpulse * r.radius) / r.spinInertia;
                const float k = r.forwardInverseMass + r.radius * r.radius / r.spinInertia;
                acc = std::clamp(
                    r.forwardImpulse - (u - spin * r.radius + r.forwardSoftness * r.forwardImpulse) /
                                           (k + r.forwardSoftness),
                    -r.forwardCap, r.forwardCap);
            }
        }
        const float d = acc - r.forwardImpulse;
        r.forwardImpulse = acc;
        m.linear += r.forwardLinearResponse * d;
        m.angular += r.forwardAngularResponse * d;
        largest = std::max(largest, std::abs(d));
    }
    if (r.sidewaysCap > 0.0f) {
        const float c = SidewaysSpeed(r, m);
        const float acc = std::clamp(r.sidewaysImpulse - (c + r.sidewaysSoftness * r.sidewaysImpulse) /
                                                             (r.sidewaysInverseMass + r.sidewaysSoftness),
                                     -r.sidewaysCap, r.sidewaysCap);
        const float d = acc - r.sidewaysImpulse;
        r.sidewaysImpulse = acc;
        m.linear += r.sidewaysLinearResponse * d;
        m.angular += r.sidewaysAngularResponse * d;
        largest = std::max(largest, std::abs(d));
    }
    // Both directions share one grip: keep the pair inside the ellipse of the caps.
    if (r.forwardCap > 0.0f && r.sidewaysCap > 0.0f) {
        const float e = (r.forwardImpulse / r.forwardCap) * (r.forwardImpulse / r.forwardCap) +
                        (r.sidewaysImpulse / r.sidewaysCap) * (r.sidewaysImpulse / r.sidewaysCap);
        if (e > 1.0f) {
            const float k = 1.0f / std::sqrt(e) - 1.0f;
            const float dF = r.forwardImpulse * k, dS = r.sidewaysImpulse * k;
            r.forwardImpulse += dF;
            r.sidewaysImpulse += dS;
            m.linear += r.forwardLinearResponse * dF + r.sidewaysLinearResponse * dS;
            m.angular += r.forwardAngularResponse * dF + r.sidewaysAngularResponse * dS;
            largest = std::max(largest, std::max(std::abs(dF), std::abs(dS)));
        }
    }
    return largest;
}

// One sub-step of h s over all wheels: start, relax until settled, then keep the impulses as
// the next sub-step's warm start and turn the wheels.
void Substep(WheelRow* rows, std::size_t n, bool rest, bool dynamic, Motion& m, float h) {
    float settled = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        settled = std::max(settled, StartSubstep(rows[i], rest && rows[i].grounded, dynamic, m, h));
    settled *= kSettled * h;
    for (int it = 0; it < kIterations; ++it) {
        float largest = 0.0f;  // N s, the largest change of this pass
        for (std::size_t i = 0; i < n; ++i)
            largest = std::max(largest, RelaxWheel(rows[i], rest && rows[i].grounded, m));
        if (largest < settled) break;
    }
    for (std::size_t i = 0; i < n; ++i) {
        WheelRow& r = rows[i];
        r.forwardImpulseTotal += r.forwardImpulse;
        r.sidewaysImpulseTotal += r.sidewaysImpulse;
        r.warmForward = r.forwardImpulse / h;
        r.warmSideways = r.sidewaysImpulse / h;
        if (!(rest && r.grounded))
            r.spin = r.startSpin + (r.brakeImpulse - r.forwardImpulse * r.radius) / r.spinInertia;
    }
}

// The step's results of one wheel: slip speeds at the end of the step, the force for Bullet
// (suspension plus the tyre impulses over the step), and a resting wheel rolling with the body.
void Results(WheelRow& r, const WheelBody& body, const Motion& m, bool rest, float dt) {
    r.pushes = false;
    if (r.grounded) {
        const V3 vb = body.dynamic ? m.linear + Cross(m.angular, r.contactOffset)
                                   : body.velocity + Cross(body.angularVelocity, r.contactOffset);
        const V3 vRel = vb - r.groundVelocity;
        const float u = Dot(vRel, r.forwardDir);
        if (rest) r.spin = u / r.radius;
        r.slipForward = u;
        r.slipSideways = Dot(vRel, r.sidewaysDir);
        if (body.dynamic) {
            r.force = r.up * r.load +
                      (r.forwardDir * r.forwardImpulseTotal + r.sidewaysDir * r.sidewaysImpulseTotal) / dt;
            r.pushes = std::isfinite(r.force.x) && std::isfinite(r.force.y) && std::isfinite(r.force.z);
        }
    }
    if (!std::isfinite(r.spin)) r.spin = 0.0f;
}

}  // namespace

void SolveWheels(const WheelBody& body, bool anyTorque, int substeps, float dt, WheelRow* rows,
                 std::size_t n) {
    ENGINE_ASSERT(dt > 0.0f && substeps >= 1 && substeps <= 64,
                  "SolveWheels: dt must be > 0, substeps 1..64");
    Suspension susp;
    for (std::size_t i = 0; i < n; ++i) {
        WheelRow& r = rows[i];
        if (!r.grounded) {
            r.load = 0.0f;
            continue;
        }
        susp.anyGrounded = true;
        SpringDamper(r, body, dt, susp);
    }
    const bool rest = body.dynamic && susp.anyGrounded && susp.allSlow && !anyTorque;

    // Body velocity at the end of the step without the tyres (gravity, forces added this step,
    // suspension): what the tyres have to correct.
    Motion m{body.velocity, body.angularVelocity};
    V3 dv = V3::zero(), dw = V3::zero();
    if (body.dynamic) {
        dv = (body.appliedForce * body.inverseMass + Mul(body.gravity, body.linearFactor) +
              Mul(susp.force, body.linearFactor) * body.inverseMass) *
             dt;
        dw = body.inverseInertia * (body.appliedTorque + Mul(susp.torque, body.angularFactor)) * dt;
    }

    // Tyre rows, solved together for all wheels of the body (sequential impulses, soft below
    // the curves' extremum, capped by them), sub-stepped for the wheel spin.
    for (std::size_t i = 0; i < n; ++i) {
        WheelRow& r = rows[i];
        r.forwardImpulseTotal = r.sidewaysImpulseTotal = 0.0f;
        if (r.grounded && body.dynamic) PrepareTyreRows(r, body);
    }
    const float h = dt / static_cast<float>(substeps);
    for (int step = 0; step < substeps; ++step) {
        m.linear += dv / static_cast<float>(substeps);
        m.angular += dw / static_cast<float>(substeps);
        Substep(rows, n, rest, body.dynamic, m, h);
    }
    for (std::size_t i = 0; i < n; ++i) Results(rows[i], body, m, rest, dt);
}

}  // namespace engine
