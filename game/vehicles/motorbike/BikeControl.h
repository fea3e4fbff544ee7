#pragma once
// A two-wheeled motorbike on the engine's physics. At creation it makes one wheel collider per
// wheel (objects "<wheel name>WheelCollider" under the bike, centred on its middle plane). Each
// physics step: speed (2.7 x |velocity|), crash constraints, input, brake lights, the automatic
// gearbox, reverse, engine rpm, per wheel (drive rpm sum, crash colliders, brakes and slip, rear
// friction, nitro, spin, axle suspension with the ground effects), the engine rpm band, drive and
// steer, engine sound. Each frame: manual gear keys, visual steer, lean, handlebar, wheelie, and
// the rigid body's roll taken out (MoveRotation): the lean shows on MainBody only.
//
// Gearbox: manual reverse (gear 0) <-> neutral (gear 0 + NeutralGear) <-> 1 <-> ... <-> last;
// automatic 0 (reverse) <-> 1 ... with no neutral. An up-shift holds every shift off for 1 s,
// a down-shift for 0.1 s, counted in time since the level was loaded. A shift that does not
// happen plays no sound.
//
// Choices where the rules leave a gap or would break:
//  - The wheelie angle is clamped to 0..maxWheelie before and after its rise (a single clamp
//    before the rise let it pass maxWheelie for a frame). The rise divides by speed / 50: at
//    speed 0 the rise is skipped (warned once).
//  - Divisions that can meet 0 never make NaN: the steering divisor uses 1 when maxSteerAngle is
//    not above 0, the rear friction keeps its stiffness while slipFactor is not above 0, the
//    engine pitch keeps its value when shiftUpRPM equals idleRPM; each is warned once.
//  - An empty gears list: no drive and no gear changes (warned once); the gear index is kept
//    inside the list.
//  - The rigid body's centre of mass, constraints and angular drag are written only when they
//    change (the same values as writing them every step, without the per-step mass update).
//  - Kept as written: the crash sound plays on every collision enter (the contact does not set
//    crash), and the roll freeze is the body's z rotation constraint plus the frame's roll
//    removal from the bike's local Euler z angle.
//  - There is no scene editor here: showNormalGizmos is read from scenes and otherwise unused.
//
// The motorbike package's components work on the public fields: the chase camera's hooks write
// accelFwd, accelBack, steerAmount, brake and shift (touch mode); its display reads currentGear,
// NeutralGear, automaticGear, speed and motorRPM; the rider animation sets crash; the bike switch
// sets activeControl.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/motorbike/BikeTypes.h"
#include "packages/motorbike/SkidMarks.h"

namespace engine {
class Rigidbody;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class BikeControl : public engine::Behaviour {
public:
    /// One wheel of the bike, made at creation.
    struct WheelComponent {
        engine::Ref<engine::Transform> wheel;  ///< wheel model
        engine::Ref<engine::Transform> axle;
        engine::Ref<engine::WheelCollider> collider;
        engine::Vector3 axleRestPosition;  ///< the axle's local position at creation
        float spinAngle = 0.0f;            ///< degrees, 0..360
        float maxSteer = 0.0f;             ///< degrees: maxSteerAngle front, 0 rear
        bool drive = false;                ///< rear only
    };

    static constexpr int kTorqueBands = 22;
    static constexpr std::array<float, kTorqueBands> kTorqueCurve = {
        0.6f, 0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f, 1.0f, 0.95f, 0.8f,
        0.7f, 0.6f,  0.5f, 0.45f, 0.4f, 0.36f, 0.33f, 0.3f, 0.2f, 0.1f,  0.05f};

    // ---- settings and the fields the package's components share ---------------------------
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = false;  ///< input is taken only while set (the bike switch)
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    BikeSetting bikeSetting;
    bool grounded = true;       ///< the last wheel handled in the step (the rear) touched ground
    bool crash = false;         ///< set and cleared by the rider animation
    float steer = 0.0f;         ///< -1..1, smoothed steering input
    bool brake = false;         ///< brake held (touch mode: the brake hook)
    bool Backward = false;      ///< reversing in gear 0
    float steer2 = 0.0f;        ///< degrees, visual steering angle
    float curTorque = 100.0f;   ///< torque factor in use
    float powerShift = 100.0f;  ///< nitro tank, 0..100
    bool shift = false;         ///< nitro held (touch mode: the nitro hook)
    float speed = 0.0f;         ///< 2.7 x |velocity| of the rigid body
    int currentGear = 0;        ///< index into bikeSetting.gears
    bool NeutralGear = true;    ///< neutral engaged (manual gearbox)
    float motorRPM = 0.0f;
    float accelFwd = 0.0f;     ///< forward throttle from the touch hook
    float accelBack = 0.0f;    ///< back throttle from the touch hook
    float steerAmount = 0.0f;  ///< steering target from the touch hook

    void ShiftUp();
    void ShiftDown();

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // ---- read-outs for the package's components and tests ---------------------------------
    const std::array<WheelComponent, 2>& wheelComponents() const { return wheels_; }
    float throttle() const { return accel_; }  ///< the throttle of the last step, after reverse
    float slipFactor() const { return slipFactor_; }
    float wheelieAngle() const { return wheelieAngle_; }
    bool wheelieUp() const { return wheelieUp_; }
    bool shiftReady() const { return shiftReady_; }
    float enginePitch() const { return enginePitch_; }
    float leanAngle() const { return leanAngle_; }
    engine::GameObject* wheelParticle(int k) const {
        return wheelParticles_[static_cast<std::size_t>(k)].get();
    }

    static void Reflect(engine::TypeBuilder<BikeControl>& t);

private:
    WheelComponent CreateWheelCollider(engine::Transform* wheel, engine::Transform* axle, bool drive,
                                       float maxSteer);
    void ReadInput();
    void AutomaticGearbox();
    void WheelStep(int k, float& rpmSum, int& rpmCount);
    void DriveAndSteer();
    float Gear(int index) const;
    void SetBodyCentre(const engine::Vector3& centre);
    void SetBodyAngularDrag(float drag);
    void WarnOnce(bool& flag, const char* what);

    // The steps of the lights, nitro, ground effects and engine sound (BikeControlEffects.cpp).
    void UpdateBrakeLights();
    void UpdateNitro();
    void UpdateGroundEffects(WheelComponent& w, int k, const engine::WheelHit& hit);
    void UpdateEngineSound();

    // Components found on objects the bike does not own, looked up again only when that
    // object's component list changes size (the step runs without searching).
    template <class T>
    struct Lookup {
        engine::Ref<T> found;
        std::size_t seen = static_cast<std::size_t>(-1);
        T* Get(engine::GameObject* on);
    };
    struct WheelLinks {
        Lookup<engine::Collider> modelCollider;         // on the wheel model
        Lookup<Motorbike::SkidMarks> skidMarks;         // on the wheel collider's object
        engine::Ref<engine::ParticleSystem> particles;  // of the wheel particle object
        engine::Ref<engine::AudioSource> sound;
    };

    engine::Ref<engine::Rigidbody> bikeRigidbody_;
    std::array<WheelLinks, 2> links_{};
    std::array<WheelComponent, 2> wheels_{};
    std::array<engine::Ref<engine::GameObject>, 4> wheelParticles_{};
    engine::Quaternion steerRestRotation_ = engine::Quaternion::identity();
    float leanAngle_ = 0.0f;
    float slipFactor_ = 0.0f;
    float accel_ = 0.0f;
    bool shiftReady_ = false;
    float flipAngle_ = 0.0f;
    float rpmStep_ = 250.0f;
    float nextShiftTime_ = 0.0f;
    float enginePitch_ = 0.0f;
    float lastEnginePitch_ = 0.0f;
    float shiftBlend_ = 0.0f;
    float wantedRPM_ = 0.0f;
    float lockedWheelAngle_ = 0.0f;
    bool wheelieUp_ = false;
    float wheelieAngle_ = 0.0f;
    engine::Quaternion bodyRotation_ = engine::Quaternion::identity();
    engine::Quaternion uprightRotation_ = engine::Quaternion::identity();
    bool built_ = false;

    bool warnedSteerDivisor_ = false;
    bool warnedSlip_ = false;
    bool warnedPitch_ = false;
    bool warnedGears_ = false;
    bool warnedWheelie_ = false;
    bool warnedLinks_ = false;
};

}  // namespace game
