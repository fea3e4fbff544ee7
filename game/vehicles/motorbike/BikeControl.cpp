/*
 * Simulates a two-wheeled bike with a Rigidbody and two wheel colliders, and poses its models.
 * Awake checks the links, builds the colliders and sets built_ last; until then FixedUpdate and
 * Update return at once. FixedUpdate turns input into a throttle, picks the gear, runs WheelStep
 * for the front and then the rear wheel, and ends with drive torque and steering. Update handles
 * what is seen per frame: lean, handlebar, wheelie and the upright correction. The steps share
 * accel_, brake, slipFactor_ and wantedRPM_, so their order matters.
 */
#include "game/vehicles/motorbike/BikeControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::WheelCollider;

namespace {
constexpr float kSpeedFactor = 2.7f;        // speed per m/s of velocity
constexpr float kWantedRPMScale = 5500.0f;  // rpm aimed at by full throttle
constexpr float kRPMCeiling = 5500.0f;      // above it the engine falls back to kRPMCutBack
constexpr float kRPMCutBack = 5200.0f;
constexpr float kIdleBrake = 3000.0f;   // N m on a wheel with no throttle
constexpr float kLimitBrake = 2000.0f;  // N m on the rear wheel at a speed limit
const Vector3 kAirCentre(0.0f, 0.2f, 0.0f);
// WheelStep adds this force for each wheel it handles while both are off the ground, so an
// airborne bike can get it twice in a physics step, 20000 N in total.
const Vector3 kAirForce(0.0f, -10000.0f, 0.0f);

}  // namespace

// The cache remembers a component count, not the object, so one Lookup must be used with the same
// object on every call. The starting count of -1 cast to size_t matches no real list, which forces
// the first search.
template <class T>
T* BikeControl::Lookup<T>::Get(engine::GameObject* on) {
    if (!on) return nullptr;
    if (on->components().size() != seen) {
        found = on->GetComponent<T>();
        seen = on->components().size();
    }
    return found.get();
}

void BikeControl::WarnOnce(bool& flag, const char* what) {
    if (flag) return;
    flag = true;
    engine::Debug::LogWarning("BikeControl on " + gameObject()->name() + ": " + what);
}

// An index outside the list takes the nearest end: with four gears, index 6 reads gears[3]. An
// empty list gives ratio 0, which makes the drive torque 0 as well.
float BikeControl::Gear(int index) const {
    const auto& gears = bikeSetting.gears;
    if (gears.empty()) return 0.0f;
    return gears[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(gears.size()) - 1))];
}

void BikeControl::Awake() {
    const BikeSetting& s = bikeSetting;
    // NeutralGear starts as true and the automatic gearbox has no step that leaves neutral, so
    // without this line DriveAndSteer would hold the motor torque at 0.
    if (s.automaticGear) NeutralGear = false;
    bikeRigidbody_ = gameObject()->GetComponent<engine::Rigidbody>();
    if (Transform* steerModel = s.bikeSteer.get()) steerRestRotation_ = steerModel->localRotation();

    const ConnectWheel& links = bikeWheels.wheels;
    // These links are used later without further null checks, which is why one missing link stops
    // the whole setup.
    if (!bikeRigidbody_ || !links.wheelFront || !links.wheelBack || !links.AxleFront || !links.AxleBack ||
        !s.MainBody) {
        WarnOnce(warnedLinks_,
                 "needs a Rigidbody, bikeWheels.wheels (all four) and bikeSetting.MainBody; "
                 "the bike stays still");
        return;
    }
    if (s.gears.empty()) WarnOnce(warnedGears_, "bikeSetting.gears is empty: no drive and no gear changes");

    // Slot 0 must be the front wheel and slot 1 the rear: WheelStep takes k == 1 as the rear, and
    // the handlebar follows slot 0.
    wheels_[0] = CreateWheelCollider(links.wheelFront.get(), links.AxleFront.get(), false, s.maxSteerAngle);
    wheels_[1] = CreateWheelCollider(links.wheelBack.get(), links.AxleBack.get(), true, 0.0f);
    const WheelSetting& ws = bikeWheels.setting;
    for (WheelComponent& w : wheels_) {
        // Both colliders on the bike's middle plane.
        Transform* t = w.collider->transform();
        Vector3 p = t->localPosition();
        p.x = 0.0f;
        t->setLocalPosition(p);

        WheelCollider& c = *w.collider;
        c.suspensionDistance = ws.Distance;
        c.suspensionSpring.spring = s.springs;
        c.suspensionSpring.damper = s.dampers;
        c.radius = ws.Radius;
        c.mass = ws.Weight;
        c.forwardFriction.asymptoteValue = 0.5f;
        c.forwardFriction.extremumSlip = 0.4f;
        c.forwardFriction.asymptoteSlip = 0.8f;
        // This is the base grip of both wheels. WheelStep later rescales it on the rear wheel from
        // the slip factor.
        c.forwardFriction.stiffness = s.stiffness;
        c.sidewaysFriction.asymptoteValue = 0.75f;
        c.sidewaysFriction.extremumSlip = 0.2f;
        c.sidewaysFriction.asymptoteSlip = 0.5f;
        c.sidewaysFriction.stiffness = s.stiffness;
    }
    built_ = true;
}

// The collider gets an object of its own under the bike, placed at the wheel model and turned like
// the bike. The spin that WheelStep puts on the model therefore never turns the collider.
BikeControl::WheelComponent BikeControl::CreateWheelCollider(Transform* wheel, Transform* axle, bool drive,
                                                             float maxSteer) {
    auto* go = new engine::GameObject(wheel->gameObject()->name() + "WheelCollider");
    Transform* t = go->transform();
    t->SetParent(transform(), true);
    t->setPosition(wheel->position());
    t->setEulerAngles(transform()->eulerAngles());
    WheelComponent w;
    w.wheel = wheel;
    w.axle = axle;
    w.collider = go->AddComponent<WheelCollider>();
    w.axleRestPosition = axle->localPosition();
    w.maxSteer = maxSteer;
    w.drive = drive;
    return w;
}

// In manual mode, reverse goes up to neutral and then to gear 1, with currentGear staying 0 for
// the first of these shifts. The automatic gearbox goes from 0 straight to 1.
void BikeControl::ShiftUp() {
    const float t = engine::Time::timeSinceLevelLoad();
    const int count = static_cast<int>(bikeSetting.gears.size());
    // For an empty list count - 1 is -1, so even gear 0 counts as the top gear and the shift is
    // refused.
    if (t < nextShiftTime_ || currentGear >= count - 1) return;
    if (engine::AudioSource* sound = bikeSounds.switchGear.get()) sound->Play();
    if (bikeSetting.automaticGear || currentGear != 0) {
        ++currentGear;
    } else if (NeutralGear) {
        NeutralGear = false;
        currentGear = 1;
    } else {
        NeutralGear = true;
    }
    shiftBlend_ = 1.0f;
    nextShiftTime_ = t + 1.0f;
}

void BikeControl::ShiftDown() {
    const float t = engine::Time::timeSinceLevelLoad();
    // Gear 0 without neutral is reverse, the lowest position. The automatic gearbox relies on this
    // test to keep currentGear from dropping below 0, since Awake has cleared NeutralGear.
    if (t < nextShiftTime_ || (currentGear <= 0 && !NeutralGear) || bikeSetting.gears.empty()) return;
    if (engine::AudioSource* sound = bikeSounds.switchGear.get()) sound->Play();
    if (bikeSetting.automaticGear) {
        --currentGear;
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (currentGear == 1) {
        if (!NeutralGear) {
            NeutralGear = true;
            currentGear = 0;
        }
    } else {
        --currentGear;
    }
    shiftBlend_ = 2.0f;
    nextShiftTime_ = t + 0.1f;
}

void BikeControl::SetBodyCentre(const Vector3& centre) {
    if (bikeRigidbody_->centerOfMass() != centre) bikeRigidbody_->setCenterOfMass(centre);
}

void BikeControl::SetBodyAngularDrag(float drag) {
    if (bikeRigidbody_->angularDrag() != drag) bikeRigidbody_->setAngularDrag(drag);
}

void BikeControl::ReadInput() {
    // A bike that is not being driven gets no throttle and no brake, and WheelStep then holds its
    // wheels with kIdleBrake.
    if (!activeControl) {
        steer = 0.0f;
        accel_ = 0.0f;
        shift = false;
        brake = false;
        return;
    }
    switch (controlMode) {
        case ControlMode::touch:
            // The forward throttle wins when both are pressed. brake and shift are left alone here
            // because the touch hooks write them directly.
            accel_ = accelFwd != 0.0f ? accelFwd : accelBack;
            // The change is per physics step, not per second: from the centre, full steer takes 15
            // steps here and 10 in simple mode. A different step length changes how quick the
            // steering feels.
            steer = Mathf::MoveTowards(steer, steerAmount, 0.07f);
            break;
        case ControlMode::simple:
            shift = false;
            accel_ = 0.0f;
            brake = false;
            if (crash) {
                steer = 0.0f;
            } else {
                steer = Mathf::MoveTowards(steer, engine::Input::GetAxis("Horizontal"), 0.1f);
                accel_ = engine::Input::GetAxis("Vertical");
                brake = engine::Input::GetButton("Jump");
                shift = engine::Input::GetKey(engine::KeyCode::LeftShift) ||
                        engine::Input::GetKey(engine::KeyCode::RightShift);
            }
            break;
        default: break;
    }
}

// Works on the raw throttle and on the motorRPM of the previous step. It has to run before
// FixedUpdate flips the throttle for reverse; otherwise a back throttle held in gear 0 would read
// as forward and shift up to 1.
void BikeControl::AutomaticGearbox() {
    const BikeSetting& s = bikeSetting;
    // The first rule whose condition holds is taken, whether or not it shifts.
    if (currentGear == 1 && accel_ < 0.0f) {
        // The bike has to be almost at rest before reverse engages. At speed 8 a back throttle in
        // gear 1 just brakes.
        if (speed < 1.0f) ShiftDown();
    } else if (currentGear == 0 && accel_ > 0.0f) {
        if (speed < 5.0f) ShiftUp();
    } else if (motorRPM > s.shiftUpRPM && accel_ > 0.0f && speed > 10.0f && !brake) {
        ShiftUp();
    } else if (motorRPM < s.shiftDownRPM && currentGear >= 2) {
        ShiftDown();
    }
}

void BikeControl::FixedUpdate() {
    if (!built_) return;
    engine::Rigidbody& body = *bikeRigidbody_;
    speed = kSpeedFactor * body.velocity().magnitude();

    if (crash) {
        if (body.constraints() != engine::RigidbodyConstraints::None)
            body.setConstraints(engine::RigidbodyConstraints::None);
        // A crashed bike may fall over freely, so the roll freeze is lifted and the centre of mass
        // goes back to the origin.
        SetBodyCentre(Vector3::zero());
    } else {
        if (body.constraints() != engine::RigidbodyConstraints::FreezeRotationZ)
            body.setConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
        // Set again in every step, which also undoes the airborne centre that WheelStep may have
        // set in the step before.
        SetBodyCentre(bikeSetting.shiftCentre);
    }

    ReadInput();
    UpdateBrakeLights();
    if (bikeSetting.automaticGear) AutomaticGearbox();

    // Reverse: a back throttle in gear 0 becomes a forward push on the negative ratio.
    if (speed < 1.0f) Backward = true;
    // In gear 0 a throttle of -1 becomes 1, and the negative ratio turns it into a backward push,
    // while a forward throttle becomes negative and brakes. With ratio -10 the flip stops at speed
    // 100; from there a back throttle stays negative and WheelStep brakes.
    if (currentGear != 0) Backward = false;
    else if (Backward && speed < -10.0f * Gear(0)) accel_ = -accel_;

    // A tenth of the new target is mixed in per step: full throttle from rest gives 550, then
    // 1045, and closes in on 5500.
    wantedRPM_ = 0.1f * (accel_ * kWantedRPMScale) + 0.9f * wantedRPM_;

    float rpmSum = 0.0f;
    int rpmCount = 0;
    // The rear wheel goes last, so its result is what remains in grounded and, while rolling
    // freely, in lockedWheelAngle_.
    for (int k = 0; k < 2; ++k) WheelStep(k, rpmSum, rpmCount);

    const float m = rpmCount >= 2 ? rpmSum / static_cast<float>(rpmCount) : rpmSum;
    // The absolute value is needed because the reverse ratio is negative. With a wheel at 300 rpm
    // and ratio 10, an engine at 1000 moves to 950 + 150 = 1100.
    motorRPM = 0.95f * motorRPM + 0.05f * std::abs(m * Gear(currentGear));
    if (motorRPM > kRPMCeiling) motorRPM = kRPMCutBack;

    // Runs after the wheel steps because it needs the new motorRPM and may replace the brake
    // torque they have just set.
    DriveAndSteer();
    UpdateEngineSound();
}

void BikeControl::WheelStep(int k, float& rpmSum, int& rpmCount) {
    WheelComponent& w = wheels_[static_cast<std::size_t>(k)];
    WheelCollider& c = *w.collider;
    const BikeSetting& s = bikeSetting;
    const bool rear = k == 1;

    if (w.drive) {
        float r = 0.0f;
        // In neutral the engine follows the throttle instead of the wheel: with idleRPM 500, full
        // throttle feeds in 1000. With the brake held in gear 0 or 1 it also follows the throttle,
        // so a stopped wheel does not drag the revs to 0.
        if (NeutralGear) r = 2.0f * s.idleRPM * accel_;
        else if (brake && currentGear < 2) r = accel_ * s.idleRPM;
        else r = c.rpm();
        rpmSum += r;
        ++rpmCount;
    }

    WheelLinks& links = links_[static_cast<std::size_t>(k)];
    // In a crash the wheel colliders are swapped for the solid colliders on the wheel models, if
    // they have one, and back again afterwards.
    c.setEnabled(!crash);
    if (engine::Collider* model = links.modelCollider.Get(w.wheel->gameObject())) model->setEnabled(crash);

    // Brakes and slip; slipFactor and lockedWheelAngle are one value for the bike.
    const bool brakes = accel_ < 0.0f || (brake && rear);
    // A negative throttle brakes both wheels, the brake control the rear one alone. The slip
    // factor moves toward slipBrake under brake plus forward throttle, and otherwise toward 1,
    // more slowly while the bike is moving.
    if (brakes) {
        if (brake && accel_ > 0.0f) slipFactor_ = Mathf::Lerp(slipFactor_, s.slipBrake, 0.01f * accel_);
        else if (speed > 1.0f) slipFactor_ = Mathf::Lerp(slipFactor_, 1.0f, 0.002f);
        else slipFactor_ = Mathf::Lerp(slipFactor_, 1.0f, 0.02f);
        // Clearing the target cuts the motor torque while the wheel still turns, and makes the
        // throttle build up from 0 after braking.
        wantedRPM_ = 0.0f;
        c.brakeTorque = s.brakePower;
        // Putting back the last free-rolling angle in each braking step makes the wheel look
        // locked. Both wheels share that angle.
        w.spinAngle = lockedWheelAngle_;
    } else if (!brake) {
        c.brakeTorque = accel_ == 0.0f ? kIdleBrake : 0.0f;
        slipFactor_ = Mathf::Lerp(slipFactor_, 1.0f, 0.02f);
        lockedWheelAngle_ = w.spinAngle;
    }
    // (brake held with a forward throttle: the front wheel keeps its brake torque)

    if (rear) {
        if (slipFactor_ > 0.0f) {
            // A larger slip factor means less grip: at 2 the rear wheel has half its stiffness, so
            // the back slides out.
            c.forwardFriction.stiffness = s.stiffness / slipFactor_;
            c.sidewaysFriction.stiffness = s.stiffness / slipFactor_;
        } else {
            WarnOnce(warnedSlip_, "slip factor at 0: the rear wheel keeps its friction stiffness");
        }
    }

    // This call sits in the wheel step, so it runs twice per physics step. Amounts changed per
    // call add up accordingly.
    UpdateNitro();

    const float dt = engine::Time::deltaTime();
    // At 120 rpm and a step of 0.02 s the wheel turns 14.4 degrees. Repeat keeps the angle in
    // range for backward spin too.
    w.spinAngle = Mathf::Repeat(w.spinAngle + dt * c.rpm() * 360.0f / 60.0f, 360.0f);
    w.wheel->setLocalRotation(Quaternion::Euler(w.spinAngle, 0.0f, 0.0f));

    Transform& axle = *w.axle;
    const Vector3 a = axle.localPosition();
    const float travel = bikeWheels.setting.Distance;
    // Without ground contact the axle hangs at the lower end of its travel.
    float newY = w.axleRestPosition.y - travel;

    engine::WheelHit hit;
    // During a wheelie the front wheel counts as off the ground even if its collider still reports
    // a hit.
    const bool touching = c.GetGroundHit(hit) && (rear || wheelieAngle_ == 0.0f);
    Motorbike::SkidMarks* skid = links.skidMarks.Get(c.gameObject());
    if (touching) {
        UpdateGroundEffects(w, k, hit);
        // d is the wheel's height above the contact along the bike's up axis. With radius 0.3 and
        // d 0.35 the axle drops by 0.05, within the suspension travel on both sides of its rest
        // height.
        const float d = Vector3::Dot(w.wheel->position() - hit.point, transform()->up());
        newY =
            Mathf::Clamp(a.y - (d - c.radius), w.axleRestPosition.y - travel, w.axleRestPosition.y + travel);
        SetBodyAngularDrag(crash ? 0.0f : 10.0f);
        grounded = true;
        if (skid) skid->setEnabled(true);
    } else {
        grounded = false;
        if (skid) skid->setEnabled(false);
        if (engine::ParticleSystem* ps = links.particles.get()) ps->emission.enabled = false;
        // A front wheel lifted in a wheelie also gets here, so both colliders are asked before the
        // bike is treated as airborne.
        if (!wheels_[0].collider->isGrounded() && !wheels_[1].collider->isGrounded()) {
            SetBodyCentre(kAirCentre);
            SetBodyAngularDrag(1.0f);
            bikeRigidbody_->AddForce(kAirForce, engine::ForceMode::Force);
        }
    }
    axle.setLocalPosition(Vector3(a.x, newY, a.z));
}

void BikeControl::DriveAndSteer() {
    const BikeSetting& s = bikeSetting;
    // Bands are 250 rpm wide: 2000 rpm falls in band 8 with factor 1.0, 3000 in band 12 with 0.6.
    // At 5500 the division gives 22, one past the table, and the clamp brings it back to 21.
    const int band = std::clamp(static_cast<int>(motorRPM / rpmStep_), 0, kTorqueBands - 1);
    const float driveBase = curTorque * Gear(currentGear) * kTorqueCurve[static_cast<std::size_t>(band)];

    float divisor = 1.0f;
    // With maxSteerAngle 30 the divisor is 1 up to speed 30. At speed 90 it is 3, so full steer
    // turns the front wheel 10 degrees.
    if (s.maxSteerAngle > 0.0f) divisor = Mathf::Clamp(speed / s.maxSteerAngle, 1.0f, s.maxSteerAngle);
    else WarnOnce(warnedSteerDivisor_, "maxSteerAngle is not above 0: steering is not slowed with speed");

    for (WheelComponent& w : wheels_) {
        WheelCollider& c = *w.collider;
        if (w.drive) {
            // A wheel already turning faster than the smoothed target gets no torque and coasts.
            if (std::abs(c.rpm()) > std::abs(wantedRPM_)) {
                c.motorTorque = 0.0f;
            } else if (brake || accel_ == 0.0f || NeutralGear || s.gears.empty()) {
                c.motorTorque = 0.0f;
            } else if ((speed < s.LimitForwardSpeed && currentGear > 0) ||
                       (speed < s.LimitBackwardSpeed && currentGear == 0)) {
                // Nine tenths of the last torque carry over, so steady throttle builds up step by
                // step toward ten times driveBase.
                c.motorTorque = driveBase + 0.9f * c.motorTorque;
            } else {
                c.motorTorque = 0.0f;
                // At a speed limit this replaces the 0 that WheelStep wrote for an open throttle.
                // The next wheel step sets the brake torque afresh.
                c.brakeTorque = kLimitBrake;
            }
        }
        c.steerAngle = steer * w.maxSteer / divisor;
    }
}

void BikeControl::Update() {
    if (!built_) return;
    const BikeSetting& s = bikeSetting;
    const float dt = engine::Time::deltaTime();

    if (activeControl && !s.automaticGear) {
        if (engine::Input::GetKeyDown(engine::KeyCode::PageUp)) ShiftUp();
        if (engine::Input::GetKeyDown(engine::KeyCode::PageDown)) ShiftDown();
    }
    steer2 = Mathf::LerpAngle(steer2, -steer * s.maxSteerAngle, 10.0f * dt);
    // Lean grows with speed up to 100: with steer2 at -30, maxTurn 1.5 and speed 50 it heads for
    // -22.5 degrees.
    leanAngle_ = Mathf::LerpAngle(leanAngle_, steer2 * s.maxTurn * Mathf::Clamp(speed / 100.0f, 0.0f, 1.0f),
                                  5.0f * dt);
    // The handlebar shows the collider's real angle, already reduced for speed, on top of the rest
    // rotation taken in Awake.
    if (Transform* handlebar = s.bikeSteer.get())
        handlebar->setLocalRotation(steerRestRotation_ *
                                    Quaternion::Euler(0.0f, wheels_[0].collider->steerAngle, 0.0f));

    // The early return also skips MoveRotation below, which would otherwise pull the fallen bike
    // upright in every frame.
    if (crash) {
        s.MainBody->setLocalRotation(Quaternion::identity());
        wheelieAngle_ = 0.0f;
        return;
    }

    const float worldRoll = transform()->eulerAngles().z;
    // A bike lying upside down is levelled to 180 degrees of roll, so the correction does not whip
    // it through half a turn.
    flipAngle_ = worldRoll > 90.0f && worldRoll < 270.0f ? 180.0f : 0.0f;

    wheelieAngle_ = Mathf::Clamp(wheelieAngle_, 0.0f, s.maxWheelie);
    if (wheelieUp_) {
        // The front rises more slowly at higher speed: speedWheelie degrees per second at speed
        // 50, half of that at 100.
        if (speed > 0.0f) wheelieAngle_ += s.speedWheelie * dt / (speed / 50.0f);
        else WarnOnce(warnedWheelie_, "wheelie at speed 0: the front is not raised");
    } else {
        wheelieAngle_ = Mathf::MoveTowards(wheelieAngle_, 0.0f, 2.0f * s.speedWheelie * dt * 1.3f);
    }
    wheelieAngle_ = Mathf::Clamp(wheelieAngle_, 0.0f, s.maxWheelie);

    const float localRoll = transform()->localEulerAngles().z;
    // Both rotations cancel the bike's local roll, but wheelie and lean go into the model's
    // rotation alone, so neither tips the rigid body.
    bodyRotation_ = Quaternion::Euler(-wheelieAngle_, 0.0f, flipAngle_ - localRoll + leanAngle_);
    uprightRotation_ = Quaternion::Euler(0.0f, 0.0f, flipAngle_ - localRoll);
    bikeRigidbody_->MoveRotation(bikeRigidbody_->rotation() * uprightRotation_);
    s.MainBody->setLocalRotation(bodyRotation_);
}

void BikeControl::OnCollisionEnter(const engine::Collision&) {
    if (engine::AudioSource* sound = bikeSounds.lowCrash.get()) sound->Play();
}

void BikeControl::Reflect(engine::TypeBuilder<BikeControl>& t) {
    using B = BikeControl;
    // The list mixes settings with running state such as speed and motorRPM, so both can be
    // reached by name. A member added to the class stays out of reach there until it is listed
    // here.
    t.Field("controlMode", &B::controlMode)
        .Field("activeControl", &B::activeControl)
        .Field("bikeWheels", &B::bikeWheels)
        .Field("bikeLights", &B::bikeLights)
        .Field("bikeSounds", &B::bikeSounds)
        .Field("bikeParticles", &B::bikeParticles)
        .Field("bikeSetting", &B::bikeSetting)
        .Field("grounded", &B::grounded)
        .Field("crash", &B::crash)
        .Field("steer", &B::steer)
        .Field("brake", &B::brake)
        .Field("Backward", &B::Backward)
        .Field("steer2", &B::steer2)
        .Field("curTorque", &B::curTorque)
        .Field("powerShift", &B::powerShift)
        .Field("shift", &B::shift)
        .Field("speed", &B::speed)
        .Field("currentGear", &B::currentGear)
        .Field("NeutralGear", &B::NeutralGear)
        .Field("motorRPM", &B::motorRPM)
        .Field("accelFwd", &B::accelFwd)
        .Field("accelBack", &B::accelBack)
        .Field("steerAmount", &B::steerAmount)
        .Op("ShiftUp", &B::ShiftUp)
        .Op("ShiftDown", &B::ShiftDown);
}

}  // namespace game
