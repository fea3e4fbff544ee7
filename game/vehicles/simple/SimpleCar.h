#pragma once
// What the two simple cars share: four engine wheel colliders driven straight from the engine
// axes "Horizontal" and "Vertical" while canDrive is set, and tyre meshes that follow them.
//
// Drive step (while canDrive): the steer angle of the front pair is clamp(steer x 45, -60, 60)
// degrees and every wheel gets throttle x maxTorque. Above maxSpeed (km/h) the throttle is cut to
// a hundredth: with maxSpeed 0, the default, any motion cuts it. The wheels keep what was applied
// last when driving stops.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

class SimpleCar : public engine::Behaviour {
public:
    float maxTorque = 450.0f;                     ///< N m per wheel at full throttle
    engine::Ref<engine::Transform> centerOfMass;  ///< its local position is the body's centre of mass
    engine::Ref<engine::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
    engine::Ref<engine::Transform> tireMeshFL, tireMeshFR, tireMeshRL, tireMeshRR;
    float speed = 0.0f;     ///< km/h, updated every physics step (cDriver0: only while driving)
    float maxSpeed = 0.0f;  ///< km/h above which the throttle is cut to 1/100
    bool canDrive = false;

    float throttleValue() const { return throttleValue_; }
    float steerValue() const { return steerValue_; }

protected:
    /// Body found, centre of mass placed.
    void SetUpBody();
    void SyncWheelMeshes();
    /// Reads both axes into steerValue / throttleValue.
    void ReadAxes();
    /// km/h of the body.
    float BodySpeed() const;
    /// The steer angle of the front pair and the motor torque of all four wheels.
    void ApplyDrive();

    template <class T>
    static void ReflectShared(engine::TypeBuilder<T>& t);

    engine::Ref<engine::Rigidbody> body;
    float throttleValue_ = 0.0f;
    float steerValue_ = 0.0f;
};

template <class T>
void SimpleCar::ReflectShared(engine::TypeBuilder<T>& t) {
    t.Field("maxTorque", &T::maxTorque)
        .Field("centerOfMass", &T::centerOfMass)
        .Field("wheelFL", &T::wheelFL)
        .Field("wheelFR", &T::wheelFR)
        .Field("wheelRL", &T::wheelRL)
        .Field("wheelRR", &T::wheelRR)
        .Field("tireMeshFL", &T::tireMeshFL)
        .Field("tireMeshFR", &T::tireMeshFR)
        .Field("tireMeshRL", &T::tireMeshRL)
        .Field("tireMeshRR", &T::tireMeshRR)
        .Field("speed", &T::speed)
        .Field("maxSpeed", &T::maxSpeed)
        .Field("canDrive", &T::canDrive);
}

}  // namespace game
