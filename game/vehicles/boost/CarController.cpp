/*
 * Drives a four-wheel car from one Move call per physics step. Start caches the body and sets the
 * first torque budget, so it has to run before Move: without the body, speed reads 0 and steering
 * help and the speed cap do nothing. Steps are linked through m_CurrentTorque: traction control
 * adjusts it at the end of one Move, and ApplyDrive shares it out in the next. Gear, gear factor
 * and last heading carry over in the same way.
 */
#include "game/vehicles/boost/CarController.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace KorvaStandardAssets::Vehicles::Car {

using engine::Mathf;
using engine::Vector3;
using engine::WheelCollider;
using engine::WheelHit;

namespace {
constexpr int kWheels = 4;

struct PadPush {
    const char* tag;
    float acceleration;  // m/s², along the nose
};
// OnTriggerEnter walks the whole table, so a new pad strength needs only a new row.
constexpr PadPush kPads[] = {
    {"Boost", 150.0f}, {"Boost 1", 200.0f}, {"Boost 2", 250.0f}, {"Boost 3", 300.0f}};
}  // namespace

// Built from the velocity's length, so it is not negative even in reverse, and sideways or falling
// motion counts too. 10 m/s gives about 22.4.
float CarController::CurrentSpeed() const {
    const engine::Rigidbody* body = m_Rigidbody.get();
    return body ? body->velocity().magnitude() * kMphPerMs : 0.0f;
}

// A negative i turns into a huge index, so one comparison covers both ends. A list shorter than
// four wheels gives null, which callers must test for.
WheelCollider* CarController::Wheel(int i) const {
    const auto index = static_cast<std::size_t>(i);
    return index < m_WheelColliders.size() ? m_WheelColliders[index].get() : nullptr;
}

WheelEffects* CarController::Effect(int i) const {
    const auto index = static_cast<std::size_t>(i);
    return index < m_WheelEffects.size() ? m_WheelEffects[index].get() : nullptr;
}

bool CarController::Driven(int i) const {
    switch (m_CarDriveType) {
        case CarDriveType::FrontWheelDrive: return i < 2;
        case CarDriveType::RearWheelDrive: return i >= 2;
        case CarDriveType::FourWheelDrive:
        default: return true;
    }
}

void CarController::Start() {
    if (WheelCollider* w0 = Wheel(0))
        if (engine::Rigidbody* body = w0->attachedRigidbody()) body->setCenterOfMass(m_CentreOfMassOffset);
    m_MaxHandbrakeTorque = std::numeric_limits<float>::max();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    // With a full torque of 2500 and traction control 0.2 the car starts at 2000; with 0 it starts
    // at full torque.
    m_CurrentTorque = m_FullTorqueOverAllWheels - m_TractionControl * m_FullTorqueOverAllWheels;
}

void CarController::OnTriggerEnter(engine::Collider* other) {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!other || !body) return;
    const engine::GameObject* pad = other->gameObject();
    for (const PadPush& p : kPads)
        if (pad->CompareTag(p.tag))
            body->AddForce(transform()->forward() * p.acceleration, engine::ForceMode::Acceleration);
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    for (int i = 0; i < kWheels; ++i) {
        const auto index = static_cast<std::size_t>(i);
        WheelCollider* wheel = Wheel(i);
        engine::GameObject* mesh = index < m_WheelMeshes.size() ? m_WheelMeshes[index].get() : nullptr;
        // Skips only the pose update: a wheel without a mesh is still steered and driven below.
        if (!wheel || !mesh) continue;
        Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->transform()->setPosition(position);
        mesh->transform()->setRotation(rotation);
    }

    steering = Mathf::Clamp(steering, -1.0f, 1.0f);
    AccelInput = accel = Mathf::Clamp(accel, 0.0f, 1.0f);
    // -0.4 becomes 0.4, and a positive pedal becomes 0. That lets a caller pass one axis as both
    // accel and footbrake: its positive half only drives, its negative half only brakes or
    // reverses.
    BrakeInput = footbrake = -1.0f * Mathf::Clamp(footbrake, -1.0f, 0.0f);
    handbrake = Mathf::Clamp(handbrake, 0.0f, 1.0f);

    m_SteerAngle = steering * m_MaximumSteerAngle;
    for (int i = 0; i < 2; ++i)
        if (WheelCollider* wheel = Wheel(i)) wheel->steerAngle = m_SteerAngle;

    SteerHelper();
    ApplyDrive(accel, footbrake);
    CapSpeed();

    // Has to follow ApplyDrive, which rewrites the brake torque of all wheels and would wipe out
    // an earlier handbrake.
    if (handbrake > 0.0f) {
        // handbrake is at most 1, so the product cannot overflow the largest float.
        const float torque = handbrake * m_MaxHandbrakeTorque;
        for (int i = 2; i < kWheels; ++i)
            if (WheelCollider* wheel = Wheel(i)) wheel->brakeTorque = torque;
    }

    // Revs use the gear from before this step's shift; GearChanging takes effect on them in the
    // next step.
    CalculateRevs();
    GearChanging();
    AddDownForce();
    CheckForWheelSpin();
    TractionControl();
}

// Turns the velocity along with part of the body's change of heading, so the car slides less in a
// bend. With a helper of 0.5, a turn from 90 to 92 degrees rotates the velocity by 1 degree.
void CarController::SteerHelper() {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    for (int i = 0; i < kWheels; ++i) {
        WheelHit hit;
        WheelCollider* wheel = Wheel(i);
        if (wheel) wheel->GetGroundHit(hit);
        // Leaving here keeps m_OldRotation at the last heading stored with all wheels down.
        if (hit.normal == Vector3::zero()) return;  // a wheel in the air: no assist this step
    }
    const float heading = transform()->eulerAngles().y;
    // The limit also catches the wrap of the angle: from 359 to 1 the difference is 358, and using
    // it would swing the velocity round. Such a step only stores the new heading.
    if (Mathf::Abs(m_OldRotation - heading) < 10.0f) {
        const float turn = (heading - m_OldRotation) * m_SteerHelper;
        body->setVelocity(engine::Quaternion::AngleAxis(turn, Vector3::up()) * body->velocity());
    }
    m_OldRotation = heading;
}

void CarController::ApplyDrive(float accel, float footbrake) {
    // Every wheel starts the step released and undriven: torques of earlier steps never linger.
    const int drivenCount = m_CarDriveType == CarDriveType::FourWheelDrive ? 4 : 2;
    // With a torque of 2000 and accel 0.5, four driven wheels get 250 each, two get 500 each.
    const float thrust = accel * (m_CurrentTorque / static_cast<float>(drivenCount));
    for (int i = 0; i < kWheels; ++i) {
        if (WheelCollider* wheel = Wheel(i)) {
            wheel->motorTorque = Driven(i) ? thrust : 0.0f;
            wheel->brakeTorque = 0.0f;
        }
    }

    const engine::Rigidbody* body = m_Rigidbody.get();
    const Vector3 velocity = body ? body->velocity() : Vector3::zero();
    // Speed carries no sign, so the angle to the nose is what tells rolling forward from rolling
    // backward or sliding sideways.
    const bool rollingForward =
        CurrentSpeed() > 5.0f && Vector3::Angle(transform()->forward(), velocity) < 50.0f;
    for (int i = 0; i < kWheels; ++i) {
        WheelCollider* wheel = Wheel(i);
        if (!wheel) continue;
        if (rollingForward) {
            wheel->brakeTorque = m_BrakeTorque * footbrake;
        } else if (footbrake > 0.0f) {
            wheel->brakeTorque = 0.0f;
            // Replaces the thrust set above on all four wheels, whatever the drive type.
            wheel->motorTorque = -m_ReverseTorque * footbrake;
        }
    }
}

void CarController::CapSpeed() {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    float k = 0.0f;
    switch (m_SpeedType) {
        case SpeedType::MPH: k = kMphPerMs; break;
        case SpeedType::KPH: k = kKphPerMs; break;
        default: return;
    }
    const Vector3 velocity = body->velocity();
    // Keeps the direction and shortens the length. At a cap of 180 km/h, 55 m/s is 198 km/h and is
    // cut to 180 / 3.6 = 50 m/s.
    if (velocity.magnitude() * k > m_Topspeed) body->setVelocity(velocity.normalized() * (m_Topspeed / k));
}

// Finds how far the speed is through the current gear's share of the top speed. Gear 1 of 5 spans
// 0.2 to 0.4, so 60 mph of 200 mph (0.3) aims at 0.5. The factor eases towards that, by a tenth of
// the gap in a 0.02 s step.
void CarController::CalculateGearFactor() {
    const auto gears = static_cast<float>(NoOfGears);
    const float target =
        Mathf::InverseLerp(static_cast<float>(m_GearNum) / gears, static_cast<float>(m_GearNum + 1) / gears,
                           Mathf::Abs(CurrentSpeed() / MaxSpeed()));
    m_GearFactor = Mathf::Lerp(m_GearFactor, target, engine::Time::deltaTime() * 5.0f);
}

// Blends between a low and a high rev limit that depend on the gear. In gear 1 with a boundary of
// 1, low is 1 - 0.8 * 0.8 = 0.36 and high is 1, so a factor of 0.5 gives 0.68.
void CarController::CalculateRevs() {
    CalculateGearFactor();
    const float g = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
    const float low = m_RevRangeBoundary * (1.0f - (1.0f - g) * (1.0f - g));
    const float high = (1.0f - g) * m_RevRangeBoundary + g;
    Revs = (1.0f - m_GearFactor) * low + m_GearFactor * high;
}

// Shifts by at most one gear per call and stays within 0 to NoOfGears - 1. Both comparisons are
// strict, so a speed exactly on a boundary causes no shift.
void CarController::GearChanging() {
    const float f = Mathf::Abs(CurrentSpeed() / MaxSpeed());
    const auto gears = static_cast<float>(NoOfGears);
    const float up = static_cast<float>(m_GearNum + 1) / gears;
    const float down = static_cast<float>(m_GearNum) / gears;
    if (m_GearNum > 0 && f < down) --m_GearNum;
    else if (f > up && m_GearNum < NoOfGears - 1) ++m_GearNum;
}

void CarController::AddDownForce() {
    WheelCollider* w0 = Wheel(0);
    engine::Rigidbody* body = w0 ? w0->attachedRigidbody() : nullptr;
    if (!body) return;
    // The force grows with speed: a setting of 100 gives 2000 N at 20 m/s.
    body->AddForce(-transform()->up() * m_Downforce * body->velocity().magnitude());
}

bool CarController::AnySkidSoundPlaying() const {
    for (int i = 0; i < kWheels; ++i)
        if (const WheelEffects* effect = Effect(i); effect && effect->PlayingAudio()) return true;
    return false;
}

void CarController::CheckForWheelSpin() {
    for (int i = 0; i < kWheels; ++i) {
        WheelCollider* wheel = Wheel(i);
        WheelEffects* effect = Effect(i);
        if (!wheel || !effect) continue;
        WheelHit hit;
        wheel->GetGroundHit(hit);
        if (Mathf::Abs(hit.forwardSlip) >= m_SlipLimit || Mathf::Abs(hit.sidewaysSlip) >= m_SlipLimit) {
            effect->EmitTyreSmoke();
            // One skid sound serves the whole car: while any wheel plays it, further skidding
            // wheels only smoke.
            if (!AnySkidSoundPlaying()) effect->PlayAudio();
            continue;
        }
        if (effect->PlayingAudio()) effect->StopAudio();
        effect->EndSkidTrail();
    }
}

void CarController::TractionControl() {
    for (int i = 0; i < kWheels; ++i) {
        WheelCollider* wheel = Wheel(i);
        if (!wheel || !Driven(i)) continue;
        WheelHit hit;
        wheel->GetGroundHit(hit);
        // Runs once per driven wheel, so with four driven wheels the shared torque can change four
        // times in a step.
        AdjustTorque(hit.forwardSlip);
    }
}

// With traction control 0.5 each call moves the torque by 5 N m: down on slip, otherwise up to the
// full value. The zero test comes before the subtraction, so the torque can end slightly below 0;
// the next call then raises it even if the wheel still slips.
void CarController::AdjustTorque(float forwardSlip) {
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.0f) {
        m_CurrentTorque -= 10.0f * m_TractionControl;
    } else {
        m_CurrentTorque += 10.0f * m_TractionControl;
        if (m_CurrentTorque > m_FullTorqueOverAllWheels) m_CurrentTorque = m_FullTorqueOverAllWheels;
    }
}

void CarController::Reflect(engine::TypeBuilder<CarController>& t) {
    using C = CarController;
    // Running state such as the gear and the current torque is not listed, so it comes from the
    // defaults and Start.
    t.Field("m_CarDriveType", &C::m_CarDriveType)
        .Field("m_WheelColliders", &C::m_WheelColliders)
        .Field("m_WheelMeshes", &C::m_WheelMeshes)
        .Field("m_WheelEffects", &C::m_WheelEffects)
        .Field("m_CentreOfMassOffset", &C::m_CentreOfMassOffset)
        .Field("m_MaximumSteerAngle", &C::m_MaximumSteerAngle)
        .Field("m_SteerHelper", &C::m_SteerHelper)
        .Field("m_TractionControl", &C::m_TractionControl)
        .Field("m_FullTorqueOverAllWheels", &C::m_FullTorqueOverAllWheels)
        .Field("m_ReverseTorque", &C::m_ReverseTorque)
        .Field("m_MaxHandbrakeTorque", &C::m_MaxHandbrakeTorque)
        .Field("m_Downforce", &C::m_Downforce)
        .Field("m_SpeedType", &C::m_SpeedType)
        .Field("m_Topspeed", &C::m_Topspeed)
        .Field("m_RevRangeBoundary", &C::m_RevRangeBoundary)
        .Field("m_SlipLimit", &C::m_SlipLimit)
        .Field("m_BrakeTorque", &C::m_BrakeTorque);
}

}  // namespace KorvaStandardAssets::Vehicles::Car
