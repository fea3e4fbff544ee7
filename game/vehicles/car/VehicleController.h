#pragma once
// Car dynamics on a rigid body and its wheel colliders, with a tire model of its own: the wheel
// colliders give suspension and ground contact only (their friction is switched off when the
// controller is enabled); every tire force is computed here and applied to the body.
//
// Units: m, s, kg, N, m/s; steering and slip angles in degrees, wheel spin in radians. The
// vehicle's local frame is its transform: x right, y up, z forward.
//
// The four inputs are plain fields that any writer may set at any time (the vehicle input
// component writes them every physics step); the physics step clamps throttle to -1..1 and
// brake and handbrake to 0..1 and stores the clamped values back. Steer input is not clamped.
//
// Switching the component off stops its work (the wheel colliders keep their neutral friction and
// last motor torque); switching it on runs the whole set-up again and replaces wheelData.
//
// Traps:
// - The wheel colliders must be on the vehicle's object or below it.
// - A motor torque of exactly 0 lets a slow wheel rest; the controller relies on it for parking
//   and sets 1e-5 everywhere else to keep the wheels awake.
// - Contacts, impacts and drag (processContacts) are off by default; onImpact fires only with it.
//
// Content faults are logged and the car goes on where it can: no wheels (warning) or a wheel
// without its collider, or no Rigidbody (error) switch the component off; wheel colliders outside
// the car's hierarchy are an error. A suspension distance, spring, wheel radius, top speed or
// vertical gravity of 0 is warned about once per enable and never turns into inf or NaN.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionList.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/car/GroundMaterialManager.h"
#include "game/vehicles/car/VehicleTools.h"
#include "game/vehicles/car/WheelData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Kelmar {

struct VehicleControllerProbe;  // test access to single steps

class VehicleController : public engine::Behaviour {
public:
    enum class CenterOfMassMode : int { Transform = 0, Parametric = 1 };
    enum class BrakeMode : int { Slip = 0, Ratio = 1 };
    /// Where steering and the visual wheel poses are updated.
    enum class SpinUpdateRate : int { OnUpdate = 0, OnFixedUpdate = 1, Disabled = 2 };
    /// How the visual wheel height is found: a ray of its own (Accurate) or the contact (Fast).
    enum class WheelPositionMode : int { Accurate = 0, Fast = 1 };
    using Wheel = Kelmar::Wheel;
    /// A listener of onImpact: no arguments, no result.
    using ImpactHandler = std::function<void()>;

    /// Axle positions in the vehicle's local frame, from the wheel centre points.
    struct AxleGeometry {
        float frontAxleZ = 0.0f;
        float rearAxleZ = 0.0f;
        float wheelHeight = 0.0f;  ///< mean local y of the wheel centres
        float axleSplitZ = 0.0f;   ///< mean local z; wheels at or ahead of it are the front group
    };

    static constexpr float RpmToW = 0.10471976f;  ///< rpm to rad/s
    static constexpr float WToRpm = 9.549296f;    ///< rad/s to rpm

    // ---- settings (scene fields, same names) ----------------------------------------------
    std::vector<Wheel> wheels;  ///< in the order wheelData keeps
    CenterOfMassMode centerOfMassMode = CenterOfMassMode::Parametric;
    float centerOfMassPosition = 0.5f;      ///< Parametric: 0 rear axle .. 1 front axle
    float centerOfMassHeightOffset = 0.0f;  ///< m above the mean wheel-centre height (Parametric)
    engine::Ref<engine::Transform>
        centerOfMassTransform;        ///< Transform mode: the centre of mass; may be null
    float maxSpeedForward = 27.78f;   ///< m/s at which forward drive force ends (100 km/h)
    float maxSpeedReverse = 12.0f;    ///< m/s at which reverse drive force ends
    float tireFriction = 1.0f;        ///< tire friction coefficient
    float rollingResistance = 0.05f;  ///< share of the brake force that acts with no input
    float antiRoll = 0.2f;        ///< 0..1: sideways forces act this share of restHeight above the contact
    float maxSteerAngle = 35.0f;  ///< degrees
    float aeroDrag = 0.0f;        ///< N per (m/s)²
    float aeroDownforce = 1.0f;   ///< N per (m/s)²; moving backwards lifts
    float driveBalance = 0.5f;    ///< front share of drive force (ramp balance)
    float brakeBalance = 0.5f;    ///< front share of brake force (ramp balance)
    float tireFrictionBalance = 0.5f;     ///< front share of grip (balance)
    float aeroBalance = 0.5f;             ///< 0 rear axle .. 1 front axle: where aerodynamic forces act
    float handlingBias = 0.5f;            ///< moves the sideways force point of counter-steered wheels
    float maxDriveForce = 2000.0f;        ///< N per driven wheel
    float forceCurveShape = 0.5f;         ///< 0..1 drive force over speed (0.5 linear)
    float maxDriveSlip = 4.0f;            ///< m/s
    float driveForceToMaxSlip = 1000.0f;  ///< N of untransmitted drive force that gives maxDriveSlip
    float maxBrakeForce = 3000.0f;        ///< N per braked wheel
    float brakeForceToMaxSlip = 1000.0f;  ///< N of untransmitted brake force that gives the full brake slip
    BrakeMode brakeMode = BrakeMode::Slip;
    float maxBrakeSlip = 2.0f;   ///< m/s (Slip mode)
    float maxBrakeRatio = 0.5f;  ///< (Ratio mode)
    BrakeMode handbrakeMode = BrakeMode::Slip;
    float maxHandbrakeSlip = 10.0f;  ///< m/s
    float maxHandbrakeRatio = 1.0f;
    bool tractionControl = false;
    float tractionControlRatio = 1.0f;  ///< 0..1
    bool brakeAssist = false;
    float brakeAssistRatio = 1.0f;  ///< 0..1
    bool steeringLimit = false;
    float steeringLimitRatio = 0.5f;
    bool steeringAssist = true;
    float steeringAssistRatio = 0.5f;
    // Inputs: any component may write these. Each physics step and frame first sets a NaN or
    // infinite input to 0, then clamps throttle, brake and handbrake to their ranges.
    float steerInput = 0.0f;      ///< -1 full left .. +1 full right
    float throttleInput = 0.0f;   ///< -1..+1, negative drives backwards
    float brakeInput = 0.0f;      ///< 0..1
    float handbrakeInput = 0.0f;  ///< 0..1
    SpinUpdateRate spinUpdateRate = SpinUpdateRate::OnUpdate;
    WheelPositionMode wheelPositionMode = WheelPositionMode::Accurate;
    float sleepVelocity = 0.2f;      ///< m/s below which a braked wheel may rest
    float defaultGroundGrip = 1.0f;  ///< where the ground has no ground material
    float defaultGroundDrag = 0.0f;  ///< where the ground has no ground material
    bool disallowRuntimeChanges =
        false;  ///< skip the per-step refresh of centre of mass, suspension, rest heights
    bool disableWheelHitCorrection =
        false;  ///< keep the wheel collider's contact instead of the ray under the wheel centre
    bool disableSteerAngleCorrection =
        false;                          ///< steer colliders by the plain angle, even when tilted in the body
    bool showCollisionGizmos = false;   ///< debug lines of contacts, impacts and drag
    bool processContacts = false;       ///< collision contacts, impacts and drag
    float impactThreeshold = 0.6f;      ///< m/s
    float impactInterval = 0.2f;        ///< s
    float impactIntervalRandom = 0.4f;  ///< share of impactInterval
    float impactMinSpeed = 2.0f;        ///< m/s
    bool computeExtendedTireData = false;  ///< fills combinedSlip and loadRatio of each WheelData
    /// Raised for accumulated impacts (processContacts only), at most every impactInterval
    /// (jittered). During the call `current` is this controller and localImpactPosition(),
    /// localImpactVelocity() and isHardImpact() describe the impact; afterwards they are reset,
    /// also when a listener throws. Scene files may bind calls; code adds ImpactHandler listeners.
    engine::ActionList onImpact;

    /// Shown by the vehicle package's telemetry.
    std::string debugText;

    /// The controller raising onImpact, only during that call; otherwise null.
    static inline VehicleController* current = nullptr;

    // ---- read-outs ------------------------------------------------------------------------
    /// m/s: forward component of the velocity relative to the ground body below; negative backwards.
    float speed() const { return speed_; }
    /// Degrees, -180..180: angle of that velocity to the forward axis, positive to the right.
    float speedAngle() const { return speedAngle_; }
    /// Degrees: the steer angle of the last steering update.
    float steerAngle() const { return steerAngle_; }
    const std::vector<WheelData>& wheelData() const { return wheelData_; }
    engine::Transform* cachedTransform() const { return cachedTransform_; }
    engine::Rigidbody* cachedRigidbody() const { return cachedRigidbody_; }
    bool isHardImpact() const { return impactSurfaceSum_ >= 0; }
    bool isHardDrag() const { return dragSurfaceSum_ >= 0; }
    /// Vehicle-local. Outside onImpact: running sums of the pending batches.
    const engine::Vector3& localImpactPosition() const { return localImpactPosition_; }
    const engine::Vector3& localImpactVelocity() const { return localImpactVelocity_; }
    const engine::Vector3& localDragPosition() const { return localDragPosition_; }
    const engine::Vector3& localDragVelocity() const { return localDragVelocity_; }

    // ---- operations -------------------------------------------------------------------------
    /// Puts the car back on its wheels where it stands: heading kept, pitch and roll 0, 1.6 m
    /// higher (world up), at rest.
    void ResetVehicle();

    /// value x (front share of clamp01(2 balance), rear share of clamp01(2 (1 - balance))):
    /// balance 0.5 gives the full value to both axles, 1 to the front only, 0 to the rear only.
    static float GetRampBalancedValue(float value, float balance, float frontFactor);
    /// value x 2 x (balance for the front, 1 - balance for the rear): 0.5 gives the value to
    /// both axles, 1 twice the value to the front and nothing to the rear.
    static float GetBalancedValue(float value, float balance, float frontFactor);
    /// Where the sideways tire force of this wheel acts (world).
    engine::Vector3 GetSidewaysForceAppPoint(const WheelData& wd, const engine::Vector3& contactPoint) const;
    /// Slip of a tire combined from its local velocity and its slip (m/s).
    static float GetCombinedSlip(const engine::Vector2& localVelocity, const engine::Vector2& tireSlip);
    /// Drive force (N) for `demand` at the current speed, limited by the force curve below the
    /// speed limit and turned against the motion above it.
    float ComputeDriveForce(float demand, float maxForce);

    /// Raises the settings that must not be negative (slips, forces, speeds, aeroDrag to >= 0;
    /// driveForceToMaxSlip and brakeForceToMaxSlip to >= 1). Runs at every set-up.
    void OnValidate();

    // Lifecycle.
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<VehicleController>& t);

private:
    friend struct VehicleControllerProbe;

    /// Any non-zero motor torque keeps a wheel from resting; this one drives nothing.
    static constexpr float kAwakeMotorTorque = 1e-5f;

    // Set-up and per-step helpers.
    void ClampInputs();
    void ComputeAxleGeometry();
    void ApplyCenterOfMass();
    void SuspensionCarriesWeight(engine::WheelCollider& wc);
    float ComputeRestHeight(const WheelData& wd) const;
    engine::Vector3 WheelCenterPoint(const engine::WheelCollider& wc) const;
    void ComputeSteerAngle();
    void SteerWheel(WheelData& wd);
    void UpdateWheelSleep(WheelData& wd);
    void UpdateWheelPose(WheelData& wd, float dt);
    void UpdateAerodynamics(int groundedCount);
    void UpdateVisualsPerFrame();

    // Per-wheel tire steps, in physics-step order.
    void UpdateWheelGroundHit(WheelData& wd);
    void UpdateWheelContact(WheelData& wd, float dt);
    void UpdateWheelGroundMaterial(WheelData& wd);
    void ComputeTireForces(WheelData& wd);
    void ApplyTireForces(WheelData& wd);
    void ComputeExtendedTireData(WheelData& wd, float staticLoad);
    void GetBrakeSlipAndRatio(BrakeMode mode, float maxSlip, float maxRatio, const WheelData& wd,
                              float& brakeSlip, float& brakeRatio) const;

    // Ground materials.
    void LookupGroundMaterial(const std::shared_ptr<engine::PhysicMaterial>& material,
                              std::shared_ptr<engine::PhysicMaterial>& key,
                              std::shared_ptr<GroundMaterial>& result);

    // Contacts, impacts and drag.
    void ProcessContacts(const engine::Collision& collision, bool isFirstContact);
    void ProcessPendingImpacts();
    void SmoothContactState(const engine::Vector3& localPosition, const engine::Vector3& localVelocity,
                            int surfaceWeight, float dt);
    void ResetImpactState();

    // Faults of the content (zero sizes, zero gravity) are logged once per enable.
    enum WarnBit : unsigned {
        kWarnSuspensionDistance = 1u << 0,
        kWarnSpringWeight = 1u << 1,
        kWarnGravity = 1u << 2,
        kWarnRadius = 1u << 3,
        kWarnMaxSpeedForward = 1u << 4,
        kWarnMaxSpeedReverse = 1u << 5,
    };
    /// "Vehicle <name>: [wheel collider <name> ]<text>", at most once per bit and enable.
    void WarnOnce(unsigned bit, const engine::Component* wheel, const char* text);
    /// "Name (Kelmar.VehicleController)", the component's text form in log lines.
    std::string ToString() const;

    engine::Transform* cachedTransform_ = nullptr;
    engine::Rigidbody* cachedRigidbody_ = nullptr;
    engine::Ref<GroundMaterialManager> groundMaterialManager_;
    std::vector<WheelData> wheelData_;
    AxleGeometry axleGeometry_;
    float speed_ = 0.0f;
    float speedAngle_ = 0.0f;
    float steerAngle_ = 0.0f;
    engine::Ref<engine::Rigidbody> referenceGroundBody_;
    engine::Ref<engine::Rigidbody> candidateGroundBody_;
    int candidateGroundCount_ = 0;
    bool hasHandbrakeWheels_ = false;
    VehicleTools::BiasCache driveCurveCache_;
    std::vector<engine::Ref<engine::Collider>> ownColliders_;
    std::vector<int> ownColliderLayers_;
    engine::WheelFrictionCurve neutralFriction_{0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float lastHardContactTime_ = 0.0f;

    int impactBatchCount_ = 0;
    engine::Vector3 localImpactPosition_;
    engine::Vector3 localImpactVelocity_;
    int impactSurfaceSum_ = 0;
    float impactTimeMark_ = 0.0f;
    engine::Vector3 localDragPosition_;
    engine::Vector3 localDragVelocity_;
    int dragSurfaceSum_ = 0;
    std::shared_ptr<engine::PhysicMaterial> contactMaterialKey_ = std::make_shared<engine::PhysicMaterial>();
    std::shared_ptr<GroundMaterial> contactGroundMaterial_;

    unsigned warned_ = 0;
};

}  // namespace Kelmar
