// Set-up, the physics step and the frame of VehicleController, in the order the car relies on.
// Steering, the speed limit, aerodynamics, wheel sleep and poses are in VehicleControllerDriving.cpp,
// the per-wheel tire steps in VehicleControllerTires.cpp, contacts and impacts in
// VehicleControllerContacts.cpp.
#include "game/vehicles/car/VehicleController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

namespace Kelmar {

using engine::Mathf;
using engine::Physics;
using engine::Transform;
using engine::Vector3;
using engine::WheelCollider;

// ---- set-up ---------------------------------------------------------------------------------

void VehicleController::OnEnable() {
    // Clearing the bits lets each kind of warning appear once more after every enable.
    warned_ = 0;
    OnValidate();

    cachedTransform_ = transform();
    cachedRigidbody_ = GetComponent<engine::Rigidbody>();
    groundMaterialManager_ = engine::FindObjectOfType<GroundMaterialManager>();
    // The two lists run in parallel: the layer at index i belongs to the collider at index i. They
    // are rebuilt on each enable, so child colliders added while the controller was disabled are
    // picked up then.
    ownColliders_.clear();
    ownColliderLayers_.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) {
        ownColliders_.emplace_back(c);
        ownColliderLayers_.push_back(c->gameObject()->layer());
    }

    if (!cachedRigidbody_) {
        engine::Debug::LogError("VehicleController needs a Rigidbody on the same object: " +
                                gameObject()->name() + ". Component is disabled.");
        setEnabled(false);
        return;
    }
    cachedRigidbody_->setMaxAngularVelocity(14.0f);
    cachedRigidbody_->setMaxDepenetrationVelocity(8.0f);

    if (wheels.empty()) {
        engine::Debug::LogWarning(
            "The wheels property is empty. You must configure wheels and WheelColliders first. Component is "
            "disabled.");
        setEnabled(false);
        return;
    }

    // The order matters: the parametric centre of mass is placed between the axles found here, and
    // the rest heights computed in the loop below are measured from that centre of mass.
    ComputeAxleGeometry();
    ApplyCenterOfMass();

    hasHandbrakeWheels_ = false;
    // Clearing before resizing gives every entry default state, with nothing carried over from an
    // earlier enable. Entry i belongs to wheels[i].
    wheelData_.clear();
    wheelData_.resize(wheels.size());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelData& wd = wheelData_[i];
        const Wheel& wheel = wheels[i];
        WheelCollider* wc = wheel.wheelCollider.get();
        if (!wc) {
            engine::Debug::LogError("A WheelCollider is missing in the list of wheels for this vehicle: " +
                                    gameObject()->name());
            setEnabled(false);
            return;
        }
        Transform* wheelT = wheel.wheelTransform.get();
        Transform* caliperT = wheel.caliperTransform.get();
        if (wheelT && caliperT && caliperT->IsChildOf(wheelT)) {
            engine::Debug::LogWarning(
                ToString() + ": caliper (" + caliperT->name() + ") should not be child of wheel (" +
                wheelT->name() +
                ").\nVisual issues will surely appear. Either make wheel child of caliper, or "
                "put both at the same level (siblings).");
        }
        // Stays false when either transform is missing.
        wd.wheelUnderCaliper = wheelT && caliperT && wheelT->IsChildOf(caliperT);
        wd.collider = wc;
        wd.transform = wc->transform();
        if (wheel.handbrake) hasHandbrakeWheels_ = true;
        // Must come before ComputeRestHeight, which reads the spring's target position that this
        // call writes.
        SuspensionCarriesWeight(*wc);
        wd.restHeight = ComputeRestHeight(wd);
        const float localZ = cachedTransform_->InverseTransformPoint(WheelCenterPoint(*wc)).z;
        // A wheel exactly on the split counts as front, the same rule ComputeAxleGeometry uses to
        // sort wheels into axles.
        wd.frontFactor = axleGeometry_.axleSplitZ <= localZ ? 1.0f : 0.0f;
        wd.wheel = wheel;
    }

    if (WheelCollider* first = GetComponentInChildren<WheelCollider>()) {
        // Both step counts are 1, so the vehicle takes one sub-step whichever side of the
        // threshold its speed is on.
        first->ConfigureVehicleSubsteps(1000.0f, 1, 1);
    } else {
        engine::Debug::LogError("No active WheelCollider below vehicle " + gameObject()->name() +
                                ": vehicle sub-steps are not configured.");
    }

    // A missing collider has already returned from the loop above, so every entry here has one and
    // can be dereferenced.
    for (WheelData& wd : wheelData_) {
        WheelCollider& wc = *wd.collider;
        wc.forwardFriction = neutralFriction_;
        wc.sidewaysFriction = neutralFriction_;
        wc.motorTorque = kAwakeMotorTorque;
        SuspensionCarriesWeight(wc);
    }

    // A newly made material has an address no scene material shares, so comparing by instance with
    // this key fails for every real material and for null.
    contactMaterialKey_ = std::make_shared<engine::PhysicMaterial>();
}

std::string VehicleController::ToString() const {
    return gameObject()->name() + " (Kelmar.VehicleController)";
}

// Raises out-of-range settings to their lower bounds and sets no upper ones. OnEnable runs it
// before anything else uses the values. The two force-to-max-slip settings stop at 1 rather than
// 0, so neither can be zero or negative afterwards.
void VehicleController::OnValidate() {
    maxDriveSlip = Mathf::Max(maxDriveSlip, 0.0f);
    maxBrakeSlip = Mathf::Max(maxBrakeSlip, 0.0f);
    maxHandbrakeSlip = Mathf::Max(maxHandbrakeSlip, 0.0f);
    maxDriveForce = Mathf::Max(maxDriveForce, 0.0f);
    maxBrakeForce = Mathf::Max(maxBrakeForce, 0.0f);
    maxSpeedForward = Mathf::Max(maxSpeedForward, 0.0f);
    maxSpeedReverse = Mathf::Max(maxSpeedReverse, 0.0f);
    aeroDrag = Mathf::Max(aeroDrag, 0.0f);
    driveForceToMaxSlip = Mathf::Max(driveForceToMaxSlip, 1.0f);
    brakeForceToMaxSlip = Mathf::Max(brakeForceToMaxSlip, 1.0f);
}

// The collider's centre is an offset in its own local space, so it has to go through the
// collider's transform to give a world point.
Vector3 VehicleController::WheelCenterPoint(const WheelCollider& wc) const {
    return wc.transform()->TransformPoint(wc.center);
}

// Works in two passes, because wheels can be sorted into front and rear only once their mean z is
// known. Wheels at z 1.4, 1.4, -1.2 and -1.2 give a split of 0.1, a front axle at 1.4 and a rear
// axle at -1.2. Entries without a collider are skipped, since this runs before OnEnable checks for
// them; with no colliders at all every result is 0.
void VehicleController::ComputeAxleGeometry() {
    float sumZ = 0.0f, sumY = 0.0f;
    int count = 0;
    for (const Wheel& w : wheels) {
        if (const WheelCollider* wc = w.wheelCollider.get()) {
            const Vector3 local = cachedTransform_->InverseTransformPoint(WheelCenterPoint(*wc));
            sumZ += local.z;
            sumY += local.y;
            ++count;
        }
    }
    AxleGeometry g;
    g.axleSplitZ = count > 0 ? sumZ / static_cast<float>(count) : 0.0f;
    g.wheelHeight = count > 0 ? sumY / static_cast<float>(count) : 0.0f;
    float frontZ = 0.0f, rearZ = 0.0f;
    int front = 0, rear = 0;
    for (const Wheel& w : wheels) {
        if (const WheelCollider* wc = w.wheelCollider.get()) {
            const float z = cachedTransform_->InverseTransformPoint(WheelCenterPoint(*wc)).z;
            if (z >= g.axleSplitZ) {
                frontZ += z;
                ++front;
            } else {
                rearZ += z;
                ++rear;
            }
        }
    }
    g.frontAxleZ = front > 0 ? frontZ / static_cast<float>(front) : 0.0f;
    // With no wheel behind the split, both axles share one z, and the parametric centre of mass
    // sits there whatever its position setting.
    g.rearAxleZ = rear > 0 ? rearZ / static_cast<float>(rear) : g.frontAxleZ;
    axleGeometry_ = g;
}

// In parametric mode the position setting runs from the rear axle at 0 to the front axle at 1:
// with axles at -1.2 and 1.4, a setting of 0.5 gives z = 0.1. The height offset is added to the
// mean height of the wheel centres.
void VehicleController::ApplyCenterOfMass() {
    Vector3 target;
    if (centerOfMassMode == CenterOfMassMode::Parametric) {
        target =
            Vector3(0.0f, axleGeometry_.wheelHeight + centerOfMassHeightOffset,
                    Mathf::Lerp(axleGeometry_.rearAxleZ, axleGeometry_.frontAxleZ, centerOfMassPosition));
    } else if (Transform* t = centerOfMassTransform.get()) {
        // The body takes its centre of mass in local space, while the marker's position is in
        // world space.
        target = cachedTransform_->InverseTransformPoint(t->position());
    } else {
        // No marker is set, so the body keeps the centre of mass it has.
        return;
    }
    // This also runs from the physics step, so the body is written to only when the value has
    // really changed.
    if (cachedRigidbody_->centerOfMass() != target) cachedRigidbody_->setCenterOfMass(target);
}

// Sets the spring's target position to the share of travel at which it holds the wheel's weight,
// and stiffens a spring too weak to hold it within that travel. With 3000 N, a 35000 N/m spring
// and 0.2 m, the target is 3000 / 35000 / 0.2 = 0.43 and the spring stays. A 10000 N/m spring
// gives 1.5, clamped to 1, and is raised to 3000 / 0.2 = 15000; a second call then finds the same
// values again.
void VehicleController::SuspensionCarriesWeight(WheelCollider& wc) {
    if (!wc.enabled()) return;
    const float distance = wc.suspensionDistance;
    // Written as a negated test so that a NaN distance is turned away too.
    if (!(distance > 0.0f)) {
        // No travel: weight / distance has no meaning and would write an infinite spring.
        WarnOnce(kWarnSuspensionDistance, &wc,
                 "has no suspension distance; its suspension spring is left as set.");
        return;
    }
    engine::JointSpring spring = wc.suspensionSpring;
    // Gravity's y is negative when it pulls down, so the minus sign makes the weight positive.
    const float weight = -(wc.sprungMass() * Physics::gravity().y);
    float target;
    if (spring.spring == 0.0f) {
        // weight / 0 is +inf or -inf and clamps to 1 or 0; only 0 / 0 needs spelling out.
        if (weight == 0.0f)
            WarnOnce(kWarnSpringWeight, &wc,
                     "has no suspension spring and carries no weight; its target position is set to 0.");
        target = weight > 0.0f ? 1.0f : 0.0f;
    } else {
        target = Mathf::Clamp01(weight / spring.spring / distance);
    }
    spring.targetPosition = target;
    // Raised only after the target was worked out from the old stiffness. The spring never gets
    // softer here, even if the wheel later carries less.
    spring.spring = Mathf::Max(spring.spring, weight / distance);
    // `spring` is a copy, so the changes take effect only through this write.
    wc.suspensionSpring = spring;
}

// Adds up the drop from the centre of mass to the wheel, the tire radius and the travel left below
// the target position. A drop of 0.1, a radius of 0.35 and half of 0.2 m of travel give 0.55. The
// centre of mass and the suspension target must both be set before the call.
float VehicleController::ComputeRestHeight(const WheelData& wd) const {
    const WheelCollider& wc = *wd.collider;
    const float comY = cachedRigidbody_->centerOfMass().y;
    const float wheelY = cachedTransform_->InverseTransformPoint(wd.transform->position()).y;
    return comY - wheelY + wc.radius + (1.0f - wc.suspensionSpring.targetPosition) * wc.suspensionDistance;
}

// The bit stands for a kind of warning, not for a wheel: once one wheel has reported it, the same
// warning from the other wheels is dropped until the next enable. A null `wheel` leaves the
// collider's name out of the text.
void VehicleController::WarnOnce(unsigned bit, const engine::Component* wheel, const char* text) {
    if (warned_ & bit) return;
    warned_ |= bit;
    std::string message = "Vehicle " + gameObject()->name() + ": ";
    if (wheel) message += "wheel collider " + wheel->gameObject()->name() + " ";
    engine::Debug::LogWarning(message + text);
}

// ---- physics step ---------------------------------------------------------------------------

void VehicleController::ClampInputs() {
    // A comparison with NaN is false, so a clamp alone would pass a NaN on into the forces.
    auto finite = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    // Steering is only made finite here, while the other three inputs are also clamped: a throttle
    // of 1.7 becomes 1, a brake of -0.3 becomes 0, and NaN becomes 0 for all four.
    steerInput = finite(steerInput);
    throttleInput = Mathf::Clamp(finite(throttleInput), -1.0f, 1.0f);
    brakeInput = Mathf::Clamp01(finite(brakeInput));
    handbrakeInput = Mathf::Clamp01(finite(handbrakeInput));
}

void VehicleController::FixedUpdate() {
    // Covers an enable that gave up before it found a body or set up any wheels.
    if (!cachedRigidbody_ || wheelData_.empty()) return;
    engine::Rigidbody& rb = *cachedRigidbody_;
    const Transform& t = *cachedTransform_;
    const float dt = engine::Time::deltaTime();

    if (!disallowRuntimeChanges) ApplyCenterOfMass();

    ClampInputs();

    // Most wheels stood on another ground last step: measure speed against that ground now.
    if (static_cast<int>(wheelData_.size()) / 2 < candidateGroundCount_)
        referenceGroundBody_ = candidateGroundBody_;

    Vector3 v = rb.velocity();
    // Speed is relative to the ground body: at 20 m/s on a platform moving at 15 m/s the same way,
    // the car's speed counts as 5. Without a ground body it is measured against the world.
    if (engine::Rigidbody* ground = referenceGroundBody_.get()) v -= ground->velocity();
    // Negative when the car moves backwards.
    speed_ = Vector3::Dot(v, t.forward());
    // Angle has no sign of its own, so the sideways part of the velocity supplies it: equal
    // forward and rightward motion gives +45 degrees, forward and leftward -45.
    speedAngle_ = Vector3::Angle(v, t.forward()) * Mathf::Sign(Vector3::Dot(v, t.right()));

    // The weight each wheel would carry if it were shared evenly: 1200 kg at 9.81 m/s² on four
    // wheels is 2943 N. The 1 is a filler, as the value is read only when the extended data is on.
    const float staticLoad = computeExtendedTireData ? rb.mass() * Physics::gravity().magnitude() /
                                                           static_cast<float>(wheelData_.size())
                                                     : 1.0f;

    // Cleared only after the test above has used last step's count. That test needs a strict
    // majority: with four wheels, 4 / 2 = 2, so three must agree.
    candidateGroundCount_ = 0;
    // Only this pair of settings poses the wheels inside the physics step. Update tests the same
    // pair to skip its own visuals, so the two conditions must change together.
    const bool posesInStep =
        spinUpdateRate == SpinUpdateRate::OnFixedUpdate && wheelPositionMode == WheelPositionMode::Fast;
    if (posesInStep) ComputeSteerAngle();

    int groundedCount = 0;
    // Each wheel goes through the whole chain before the next one starts, and its results travel
    // from step to step in `wd`. The ground hit, contact and material come before the tire forces,
    // and those are computed before they are applied.
    for (WheelData& wd : wheelData_) {
        if (!disallowRuntimeChanges) SuspensionCarriesWeight(*wd.collider);
        if (posesInStep) SteerWheel(wd);
        UpdateWheelGroundHit(wd);
        UpdateWheelContact(wd, dt);
        UpdateWheelGroundMaterial(wd);
        ComputeTireForces(wd);
        ApplyTireForces(wd);
        UpdateWheelSleep(wd);
        if (posesInStep) UpdateWheelPose(wd, dt);
        if (computeExtendedTireData) ComputeExtendedTireData(wd, staticLoad);
        if (wd.grounded) ++groundedCount;
    }

    // Has to follow the loop, because it needs the number of grounded wheels from this step.
    UpdateAerodynamics(groundedCount);

    if (processContacts) ProcessPendingImpacts();
}

// ---- frame ----------------------------------------------------------------------------------

void VehicleController::Update() {
    if (!cachedRigidbody_ || wheelData_.empty()) return;
    ClampInputs();  // the wheel poses steer by the input a writer may have set since the step

    // With spin updates disabled the wheels still have to steer, so only the steering runs.
    // Fixed-step updates combined with fast positions need nothing here, since FixedUpdate has
    // done the work. Any other mix, such as fixed-step updates with another position mode, is
    // posed per frame.
    if (spinUpdateRate == SpinUpdateRate::Disabled) {
        ComputeSteerAngle();
        for (WheelData& wd : wheelData_) SteerWheel(wd);
    } else if (!(spinUpdateRate == SpinUpdateRate::OnFixedUpdate &&
                 wheelPositionMode == WheelPositionMode::Fast)) {
        UpdateVisualsPerFrame();
    }

    // Both vectors are zero and the drag sum is passed back as it stands, so the frame brings in
    // no new contact values and the smoothing only moves on by the frame time.
    if (processContacts)
        SmoothContactState(Vector3::zero(), Vector3::zero(), dragSurfaceSum_, engine::Time::deltaTime());
}

// ---- scene fields --------------------------------------------------------------------------

void VehicleController::Reflect(engine::TypeBuilder<VehicleController>& t) {
    using V = VehicleController;
    // The strings are the keys that scene files use, impactThreeshold included, so renaming one
    // breaks the scenes that set it. Loaded values may be out of range until OnEnable runs
    // OnValidate.
    t.Field("wheels", &V::wheels)
        .Field("centerOfMassMode", &V::centerOfMassMode)
        .Field("centerOfMassPosition", &V::centerOfMassPosition)
        .Field("centerOfMassHeightOffset", &V::centerOfMassHeightOffset)
        .Field("centerOfMassTransform", &V::centerOfMassTransform)
        .Field("maxSpeedForward", &V::maxSpeedForward)
        .Field("maxSpeedReverse", &V::maxSpeedReverse)
        .Field("tireFriction", &V::tireFriction)
        .Field("rollingResistance", &V::rollingResistance)
        .Field("antiRoll", &V::antiRoll)
        .Field("maxSteerAngle", &V::maxSteerAngle)
        .Field("aeroDrag", &V::aeroDrag)
        .Field("aeroDownforce", &V::aeroDownforce)
        .Field("driveBalance", &V::driveBalance)
        .Field("brakeBalance", &V::brakeBalance)
        .Field("tireFrictionBalance", &V::tireFrictionBalance)
        .Field("aeroBalance", &V::aeroBalance)
        .Field("handlingBias", &V::handlingBias)
        .Field("maxDriveForce", &V::maxDriveForce)
        .Field("forceCurveShape", &V::forceCurveShape)
        .Field("maxDriveSlip", &V::maxDriveSlip)
        .Field("driveForceToMaxSlip", &V::driveForceToMaxSlip)
        .Field("maxBrakeForce", &V::maxBrakeForce)
        .Field("brakeForceToMaxSlip", &V::brakeForceToMaxSlip)
        .Field("brakeMode", &V::brakeMode)
        .Field("maxBrakeSlip", &V::maxBrakeSlip)
        .Field("maxBrakeRatio", &V::maxBrakeRatio)
        .Field("handbrakeMode", &V::handbrakeMode)
        .Field("maxHandbrakeSlip", &V::maxHandbrakeSlip)
        .Field("maxHandbrakeRatio", &V::maxHandbrakeRatio)
        .Field("tractionControl", &V::tractionControl)
        .Field("tractionControlRatio", &V::tractionControlRatio)
        .Field("brakeAssist", &V::brakeAssist)
        .Field("brakeAssistRatio", &V::brakeAssistRatio)
        .Field("steeringLimit", &V::steeringLimit)
        .Field("steeringLimitRatio", &V::steeringLimitRatio)
        .Field("steeringAssist", &V::steeringAssist)
        .Field("steeringAssistRatio", &V::steeringAssistRatio)
        .Field("steerInput", &V::steerInput)
        .Field("throttleInput", &V::throttleInput)
        .Field("brakeInput", &V::brakeInput)
        .Field("handbrakeInput", &V::handbrakeInput)
        .Field("spinUpdateRate", &V::spinUpdateRate)
        .Field("wheelPositionMode", &V::wheelPositionMode)
        .Field("sleepVelocity", &V::sleepVelocity)
        .Field("defaultGroundGrip", &V::defaultGroundGrip)
        .Field("defaultGroundDrag", &V::defaultGroundDrag)
        .Field("disallowRuntimeChanges", &V::disallowRuntimeChanges)
        .Field("disableWheelHitCorrection", &V::disableWheelHitCorrection)
        .Field("disableSteerAngleCorrection", &V::disableSteerAngleCorrection)
        .Field("showCollisionGizmos", &V::showCollisionGizmos)
        .Field("processContacts", &V::processContacts)
        .Field("impactThreeshold", &V::impactThreeshold)
        .Field("impactInterval", &V::impactInterval)
        .Field("impactIntervalRandom", &V::impactIntervalRandom)
        .Field("impactMinSpeed", &V::impactMinSpeed)
        .Field("computeExtendedTireData", &V::computeExtendedTireData)
        .Field("onImpact", &V::onImpact)
        .Op("ResetVehicle", &V::ResetVehicle);
}

}  // namespace Kelmar
