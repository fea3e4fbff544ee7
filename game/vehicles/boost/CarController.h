#pragma once
// The boosted sample car: four engine wheel colliders driven by one Move call per physics step
// (CarUserControl makes it). Order inside Move: wheel meshes follow the colliders; inputs are
// clamped; front wheels steer; SteerHelper, ApplyDrive, CapSpeed; handbrake on the rear pair;
// revs, gear, downforce, wheel spin effects, traction control.
//
// One pedal: footbrake (-1..0 from the caller, 0..1 after the sign flip) brakes while the car
// rolls forward faster than 5 mph (within 50 degrees of its nose) and reverses otherwise.
// Every step sets the motor and brake torque of all four wheels: wheels this step does not
// drive or brake get 0, so a released pedal or handbrake never leaves a wheel held.
//
// Pads: entering a trigger tagged "Boost", "Boost 1", "Boost 2" or "Boost 3" adds 150, 200, 250
// or 300 m/s² along the nose for that one step (mass ignored: 5 m/s for "Boost 2" at 0.02 s).
//
// Units: CurrentSpeed is always miles per hour; m_Topspeed is in m_SpeedType's unit.
// m_MaxHandbrakeTorque is replaced by the largest float before the first frame.
//
// Scene fields: the m_* settings below, in their declaration order.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/car_samples/WheelEffects.h"

namespace KorvaStandardAssets::Vehicles::Car {

enum class CarDriveType : int { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };
enum class SpeedType : int { MPH = 0, KPH = 1 };

class CarController : public engine::Behaviour {
public:
    static constexpr int NoOfGears = 5;
    static constexpr float kMphPerMs = 2.23693629f;
    static constexpr float kKphPerMs = 3.6f;

    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    std::vector<engine::Ref<engine::WheelCollider>> m_WheelColliders;  ///< 0, 1 front (steered); 2, 3 rear
    std::vector<engine::Ref<engine::GameObject>> m_WheelMeshes;        ///< same order
    std::vector<engine::Ref<WheelEffects>> m_WheelEffects;             ///< same order
    engine::Vector3 m_CentreOfMassOffset;    ///< local centre of mass of the body (m)
    float m_MaximumSteerAngle = 0.0f;        ///< degrees at full steering
    float m_SteerHelper = 0.0f;              ///< 0..1 share of a heading change passed to the velocity
    float m_TractionControl = 0.0f;          ///< 0..1; torque change per driven wheel and step x 10
    float m_FullTorqueOverAllWheels = 0.0f;  ///< N m, total motor torque
    float m_ReverseTorque = 0.0f;            ///< N m per wheel at full reverse
    float m_MaxHandbrakeTorque = 0.0f;       ///< N m; the largest float from Start on
    float m_Downforce = 100.0f;              ///< N per m/s of speed
    SpeedType m_SpeedType = SpeedType::MPH;
    float m_Topspeed = 200.0f;  ///< speed cap, in m_SpeedType's unit
    float m_RevRangeBoundary = 1.0f;
    float m_SlipLimit = 0.0f;    ///< slip from which a wheel skids
    float m_BrakeTorque = 0.0f;  ///< N m per wheel at full brake

    // Read-outs written by Move.
    float AccelInput = 0.0f;
    float BrakeInput = 0.0f;
    float Revs = 0.0f;
    float CurrentSteerAngle() const { return m_SteerAngle; }
    float CurrentSpeed() const;  ///< mph
    float MaxSpeed() const { return m_Topspeed; }
    int gearNum() const { return m_GearNum; }
    float gearFactor() const { return m_GearFactor; }
    float currentTorque() const { return m_CurrentTorque; }

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    /// steering -1..1, accel 0..1, footbrake -1..0 (negative brakes or reverses), handbrake 0..1.
    void Move(float steering, float accel, float footbrake, float handbrake);
    /// Any of the four wheels' skid sound plays.
    bool AnySkidSoundPlaying() const;

    static void Reflect(engine::TypeBuilder<CarController>& t);

private:
    engine::WheelCollider* Wheel(int i) const;
    WheelEffects* Effect(int i) const;
    bool Driven(int i) const;
    void SteerHelper();
    void ApplyDrive(float accel, float footbrake);
    void CapSpeed();
    void CalculateGearFactor();
    void CalculateRevs();
    void GearChanging();
    void AddDownForce();
    void CheckForWheelSpin();
    void TractionControl();
    void AdjustTorque(float forwardSlip);

    float m_SteerAngle = 0.0f;
    int m_GearNum = 0;
    float m_GearFactor = 0.0f;
    float m_OldRotation = 0.0f;
    float m_CurrentTorque = 0.0f;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
};

}  // namespace KorvaStandardAssets::Vehicles::Car
