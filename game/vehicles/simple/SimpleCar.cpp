/*
 * Turns stored axis values into wheel commands and copies the simulated wheel poses onto the
 * visible tyres. SetUpBody has to run before BodySpeed, which reads `body`, and ReadAxes before
 * ApplyDrive, which only sees the stored values.
 */
#include "game/vehicles/simple/SimpleCar.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace game {

void SimpleCar::SetUpBody() {
    body = GetComponent<engine::Rigidbody>();
    body->setCenterOfMass(centerOfMass->localPosition());
}

void SimpleCar::SyncWheelMeshes() {
    // The two arrays pair up by index, so both must keep the same wheel order.
    const engine::Ref<engine::WheelCollider>* wheels[] = {&wheelFL, &wheelFR, &wheelRL, &wheelRR};
    const engine::Ref<engine::Transform>* meshes[] = {&tireMeshFL, &tireMeshFR, &tireMeshRL, &tireMeshRR};
    for (int i = 0; i < 4; ++i) {
        engine::Vector3 position;
        engine::Quaternion rotation;
        (*wheels[i])->GetWorldPose(position, rotation);
        (*meshes[i])->setPosition(position);
        (*meshes[i])->setRotation(rotation);
    }
}

void SimpleCar::ReadAxes() {
    steerValue_ = engine::Input::GetAxis("Horizontal");
    throttleValue_ = engine::Input::GetAxis("Vertical");
}

// 3.6 turns m/s into km/h: 10 m/s reads as 36.
float SimpleCar::BodySpeed() const { return body->velocity().magnitude() * 3.6f; }

void SimpleCar::ApplyDrive() {
    // An axis of 0.5 gives 22.5 degrees; the limit of 60 takes effect only beyond an axis value of
    // about 1.33.
    const float steer = engine::Mathf::Clamp(steerValue_ * 45.0f, -60.0f, 60.0f);
    wheelFL->steerAngle = steer;
    wheelFR->steerAngle = steer;
    const float torque = throttleValue_ * maxTorque;
    for (engine::Ref<engine::WheelCollider>* w : {&wheelFL, &wheelFR, &wheelRL, &wheelRR})
        (*w)->motorTorque = torque;
}

}  // namespace game
