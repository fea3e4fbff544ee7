// The car-physics package's car controller driving its wheel colliders from its inputs, and the
// keyboard controller type reading keys through the engine's input.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "packages/car_physics/CarController.h"
#include "packages/car_physics/CarPhysicsSettings.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;
using CarPhysics::CarController;

namespace {

// Builds the JSON of one child object with a wheel collider. The x and z are local to the car, and
// no comma follows the object, so the caller has to put one between wheels.
std::string Wheel(const std::string& name, float x, float z) {
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0.5, " +
           std::to_string(z) +
           R"(], "components": [ { "type": "WheelCollider", "fields": { "radius": 0.35, "suspensionDistance": 0.3,
             "suspensionSpring": { "spring": 40000, "damper": 4500, "targetPosition": 0.5 } } } ] })";
}

class CarDrive : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // The scene names its components by string, so their types have to be registered before
        // LoadScene reads it.
        CarPhysics::RegisterCarPhysicsTypes();
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
        // The controller finds its wheels by path, so "Car/FL" and the rest must match the names
        // given to the children below. Front wheels sit at z = +1.35 and rear ones at -1.35, so
        // the car drives along +z.
        ASSERT_TRUE(LoadScene(R"({"objects": [)" + GroundJson(2000.0f) + R"(,
          { "name": "Car", "position": [0, 0.1, 0], "components": [
              { "type": "Rigidbody", "fields": { "mass": 1350, "drag": 0.05, "angularDrag": 0.5, "centerOfMass": [0, 0.45, 0] } },
              { "type": "BoxCollider", "fields": { "center": [0, 0.75, 0], "size": [1.8, 0.7, 4.2] } },
              { "type": "CarPhysics.CarController", "fields": {
                  "frontWheels": ["Car/FL", "Car/FR"], "rearWheels": ["Car/RL", "Car/RR"], "useNOS": true } } ],
            "children": [ )" + Wheel("FL", -0.8f, 1.35f) +
                              "," + Wheel("FR", 0.8f, 1.35f) + "," + Wheel("RL", -0.8f, -1.35f) + "," +
                              Wheel("RR", 0.8f, -1.35f) + R"( ] } ]})"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
        Simulate(1.0f);  // settle on the suspension
    }
    CarController* car() { return Find("Car")->GetComponent<CarController>(); }
    WheelCollider* wheel(const char* name) {
        return Find(std::string("Car/") + name)->GetComponent<WheelCollider>();
    }
    Vector3 position() { return Find("Car")->transform()->position(); }

    // The input system is given this object's address in SetUp, so keys pressed here are what the
    // tests see through Input.
    ScriptInput script;
};

TEST_F(CarDrive, GasDrivesTheRearWheelsAndTheBrakeStopsTheCar) {
    EXPECT_EQ(CarPhysics::SceneManager::Get()->activePlayerVehicle(), car());
    car()->gasInput = 2.0f;  // writers may exceed 1: the drive clamps
    Simulate(4.0f);
    // A gas of 2 gives the maximum torque and not twice that, and the front wheels get none
    // because only the rear ones drive.
    EXPECT_FLOAT_EQ(wheel("RL")->motorTorque, car()->maxMotorTorque);
    EXPECT_FLOAT_EQ(wheel("FL")->motorTorque, 0.0f);
    const float fast = car()->speed();
    EXPECT_GT(fast, 8.0f);
    EXPECT_GT(position().z, 15.0f);
    EXPECT_NEAR(position().x, 0.0f, 0.5f);

    // Boost: more torque while held on a car with boost.
    car()->boostInput = 1.0f;
    Simulate(0.1f);
    EXPECT_FLOAT_EQ(wheel("RR")->motorTorque, car()->maxMotorTorque * car()->boostTorqueFactor);
    car()->boostInput = 0.0f;

    car()->gasInput = 0.0f;
    car()->brakeInput = 1.0f;
    // The brake torque is read after half a second, while the car still rolls forward. Once it has
    // stopped, the same pedal means reverse and the wheels no longer show plain braking.
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(wheel("FR")->brakeTorque, car()->maxBrakeTorque);
    Simulate(4.0f);
    // Stopped, the brake pedal drives backwards.
    EXPECT_LT(car()->speed(), -1.0f);
    // Reverse speed is negative, so the limit is a lower bound, with 0.5 to spare for overshoot.
    EXPECT_GE(car()->speed(), -car()->maxReverseSpeed - 0.5f);
}

TEST_F(CarDrive, SteeringTurnsTheFrontWheelsAndTheCar) {
    car()->gasInput = 0.6f;
    car()->steerInput = 1.5f;
    Simulate(3.0f);
    // The steer input of 1.5 lies past full lock, so an angle equal to the maximum shows the
    // clamp.
    EXPECT_FLOAT_EQ(wheel("FL")->steerAngle, car()->maxSteerAngle);
    EXPECT_FLOAT_EQ(wheel("RL")->steerAngle, 0.0f);
    EXPECT_GT(position().x, 2.0f) << "turned right";
    // A forward.x of 0.3 is a turn of about 17 degrees from the starting heading along +z.
    EXPECT_GT(Find("Car")->transform()->forward().x, 0.3f);
}

TEST_F(CarDrive, DisabledItTakesEveryTorqueOffTheWheels) {
    car()->gasInput = 1.0f;
    car()->handbrakeInput = 1.0f;
    Simulate(0.2f);
    EXPECT_FLOAT_EQ(wheel("RL")->brakeTorque, car()->handbrakeTorque);
    // No step runs between this call and the checks, so the disable itself has to clear the
    // wheels. Left to a later update, the last torques would stay on them.
    car()->setEnabled(false);
    for (const char* w : {"FL", "FR", "RL", "RR"}) {
        EXPECT_FLOAT_EQ(wheel(w)->motorTorque, 0.0f) << w;
        EXPECT_FLOAT_EQ(wheel(w)->brakeTorque, 0.0f) << w;
    }
}

TEST_F(CarDrive, TheKeyboardTypeReadsTheArrowKeys) {
    CarPhysics::SceneManager::Get()->SetControllerType(CarPhysics::ControllerType::Keyboard);
    // The press is queued for the coming frame, and the key is never released in this test.
    script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Press(KeyCode::UpArrow); });
    Simulate(2.0f);
    EXPECT_FLOAT_EQ(car()->gasInput, 1.0f);
    EXPECT_GT(car()->speed(), 3.0f);
    // Another writer's car is left alone.
    car()->canControl = false;
    // The up arrow is still held, so the gas can stay at 0 only because canControl stops the
    // keyboard from writing it.
    car()->gasInput = 0.0f;
    Simulate(0.2f);
    EXPECT_FLOAT_EQ(car()->gasInput, 0.0f);
}

}  // namespace
