/*
 * Turns control inputs into wheel torques and steering at each physics step, and moves the drawn
 * wheels to their colliders each frame. Inputs are public fields that either the keyboard or
 * outside code fills; FixedUpdate clamps local copies, so writers may overshoot. The controller
 * also announces itself to the scene manager as the player's vehicle, and the keyboard is read
 * only while it holds that place.
 */
#include "packages/car_physics/CarController.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiTypes.h"
#include "packages/car_physics/CarPhysicsSettings.h"
#include "packages/car_physics/FollowCamera.h"
#include "packages/car_physics/MobileControls.h"

namespace CarPhysics {

using engine::WheelCollider;

// Projects the velocity on the car's heading, so sideways sliding does not count: 10 m/s at 60
// degrees off the heading gives 5.
float CarController::speed() const {
    const engine::Rigidbody* b = body_.get();
    if (!b) return 0.0f;
    return engine::Vector3::Dot(b->velocity(), transform()->forward());
}

void CarController::Awake() {
    // The body may sit on a parent object, so the controller can live on a child of the car.
    body_ = engine::Ref<engine::Rigidbody>(GetComponentInParent<engine::Rigidbody>());
    if (playerVehicle)
        if (SceneManager* m = SceneManager::Get()) m->SetActivePlayerVehicle(this);
}

void CarController::OnDestroy() {
    SceneManager* m = SceneManager::Get();
    // Another vehicle may have taken over since Awake; it must not be cleared by this one going
    // away.
    if (m && m->activePlayerVehicle() == this) m->SetActivePlayerVehicle(nullptr);
}

void CarController::OnDisable() {
    // FixedUpdate no longer refreshes the torques once disabled, so the last values would
    // otherwise stay on the wheels. The steering angle is left as it was.
    ForEachWheel([](WheelCollider& w, bool) {
        w.motorTorque = 0.0f;
        w.brakeTorque = 0.0f;
    });
}

// Visits front wheels before rear ones, the order the wheel models rely on, and skips empty
// references.
void CarController::ForEachWheel(const std::function<void(WheelCollider&, bool front)>& fn) const {
    for (const auto& w : frontWheels)
        if (WheelCollider* c = w.get()) fn(*c, true);
    for (const auto& w : rearWheels)
        if (WheelCollider* c = w.get()) fn(*c, false);
}

void CarController::ReadKeyboard() {
    // One axis feeds two pedals: -0.4 gives gas 0 and brake 0.4, so the keyboard cannot press both
    // at once.
    const float v = engine::Input::GetAxis("Vertical");
    gasInput = std::max(0.0f, v);
    brakeInput = std::max(0.0f, -v);
    steerInput = engine::Input::GetAxis("Horizontal");
    handbrakeInput = engine::Input::GetKey("left shift") ? 1.0f : 0.0f;
    boostInput = engine::Input::GetKey("n") ? 1.0f : 0.0f;
}

void CarController::FixedUpdate() {
    const SceneManager* m = SceneManager::Get();
    // When a condition fails the inputs keep their last values; nothing here resets them to zero.
    if (m && m->settings.controllerType == ControllerType::Keyboard && m->activePlayerVehicle() == this &&
        canControl && !externallyControlled)
        ReadKeyboard();

    const float v = speed();
    const float gas = std::clamp(gasInput, 0.0f, 1.0f);
    const float brake = std::clamp(brakeInput, 0.0f, 1.0f);
    const float handbrake = std::clamp(handbrakeInput, 0.0f, 1.0f);
    const float steer = std::clamp(steerInput, -1.0f, 1.0f);
    const bool boosting = useNOS && boostInput > 0.0f;

    // Slow with the brake and no gas: the brake pedal becomes reverse.
    const bool reversing = brake > 0.0f && gas <= 0.0f && v < 1.0f;
    float drive = 0.0f;
    if (reversing) {
        // With brake 0.5 and the default torque this gives -500 N m, until the car reaches the
        // reverse limit and the drive drops to 0.
        drive = v > -maxReverseSpeed ? -brake * maxMotorTorque : 0.0f;
    } else if (v < topSpeed) {
        // Half gas with boost on gives 0.5 x 1000 x 1.6 = 800 N m per driven wheel. At or above
        // top speed the drive stays 0, boost or not.
        drive = gas * maxMotorTorque * (boosting ? boostTorqueFactor : 1.0f);
    }
    // While reversing, the pedal's value has already gone into the drive, so it must not brake the
    // same wheels too. With gas held as well, drive and brake both apply.
    const float brakeTorque = reversing ? 0.0f : brake * maxBrakeTorque;
    ForEachWheel([&](WheelCollider& w, bool front) {
        const bool driven = front ? frontWheelDrive : rearWheelDrive;
        // Undriven wheels get an explicit 0, so switching a drive flag off while running leaves no
        // old torque behind.
        w.motorTorque = driven ? drive : 0.0f;
        // The handbrake adds to the pedal: both at full give a rear wheel 3000 + 6000 = 9000 N m.
        w.brakeTorque = brakeTorque + (front ? 0.0f : handbrake * handbrakeTorque);
        if (front) w.steerAngle = steer * maxSteerAngle;
    });
}

void CarController::Update() {
    std::size_t i = 0;
    ForEachWheel([&](WheelCollider& w, bool) {
        if (i < wheelModels.size())
            if (engine::Transform* t = wheelModels[i].get()) {
                engine::Vector3 p;
                engine::Quaternion q;
                // The pose is the collider's world pose, so the model follows it wherever it hangs
                // in the hierarchy.
                w.GetWorldPose(p, q);
                t->setPosition(p);
                t->setRotation(q);
            }
        // Counts on even when a model slot is empty, so the models after it stay paired with their
        // wheels.
        ++i;
    });
}

// The strings are the field names that scenes use; renaming one here cuts it off from scenes that
// set it.
void CarController::Reflect(engine::TypeBuilder<CarController>& t) {
    using C = CarController;
    t.Field("gasInput", &C::gasInput)
        .Field("brakeInput", &C::brakeInput)
        .Field("steerInput", &C::steerInput)
        .Field("handbrakeInput", &C::handbrakeInput)
        .Field("boostInput", &C::boostInput)
        .Field("canControl", &C::canControl)
        .Field("externallyControlled", &C::externallyControlled)
        .Field("useNOS", &C::useNOS)
        .Field("playerVehicle", &C::playerVehicle)
        .Field("frontWheels", &C::frontWheels)
        .Field("rearWheels", &C::rearWheels)
        .Field("frontWheelDrive", &C::frontWheelDrive)
        .Field("rearWheelDrive", &C::rearWheelDrive)
        .Field("wheelModels", &C::wheelModels)
        .Field("maxMotorTorque", &C::maxMotorTorque)
        .Field("maxBrakeTorque", &C::maxBrakeTorque)
        .Field("handbrakeTorque", &C::handbrakeTorque)
        .Field("maxSteerAngle", &C::maxSteerAngle)
        .Field("boostTorqueFactor", &C::boostTorqueFactor)
        .Field("topSpeed", &C::topSpeed)
        .Field("maxReverseSpeed", &C::maxReverseSpeed);
}

void RegisterCarPhysicsTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterCarPhysicsTypes);
    // Null means there is nothing to register this time, which makes a repeated call harmless.
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    engine::RegisterUiTypes(r);
    r->Register<CarController>("CarPhysics.CarController");
    r->Register<FollowCamera>("CarPhysics.FollowCamera");
    r->Register<UIButton>("CarPhysics.UIButton");
    r->Register<SteeringWheel>("CarPhysics.SteeringWheel");
    r->Register<Joystick>("CarPhysics.Joystick");
}

}  // namespace CarPhysics
