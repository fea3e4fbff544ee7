#pragma once
// Fixture for the car tests: a headless world with physics, the types of the TestDrive scene
// registered, and a scripted driver that writes the controller's four inputs every physics step
// in place of the player's input (which it switches off).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/RenderTypes.h"
#include "game/console/ConsoleTypes.h"
#include "game/vehicles/boost/BoostTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/cameras/UtilityCameraTypes.h"
#include "game/vehicles/car/CarTypes.h"
#include "game/vehicles/car/VehicleController.h"
#include "game/vehicles/car/VehicleStandardInput.h"
#include "game/vehicles/police/PoliceLights.h"
#include "game/vehicles/simple/SimpleCarTypes.h"
#include "tests/support/PhysicsFixture.h"
#include "tests/support/PoseHash.h"

namespace Kelmar {

/// Reaches the controller's private steps and state, so that the tables can drive one step at
/// a time.
struct VehicleControllerProbe {
    static void SetMotion(VehicleController& c, float speed, float speedAngle) {
        c.speed_ = speed;
        c.speedAngle_ = speedAngle;
    }
    static void ComputeSteerAngle(VehicleController& c) { c.ComputeSteerAngle(); }
    static WheelData& Wheel(VehicleController& c, std::size_t i) { return c.wheelData_.at(i); }
    static void ComputeTireForces(VehicleController& c, WheelData& wd) { c.ComputeTireForces(wd); }
    static void UpdateWheelContact(VehicleController& c, WheelData& wd, float dt) {
        c.UpdateWheelContact(wd, dt);
    }
    static void SuspensionCarriesWeight(VehicleController& c, engine::WheelCollider& wc) {
        c.SuspensionCarriesWeight(wc);
    }
    static void Lookup(VehicleController& c, const std::shared_ptr<engine::PhysicMaterial>& material,
                       std::shared_ptr<engine::PhysicMaterial>& key,
                       std::shared_ptr<GroundMaterial>& result) {
        c.LookupGroundMaterial(material, key, result);
    }
    static void ProcessContacts(VehicleController& c, const engine::Collision& col, bool first) {
        c.ProcessContacts(col, first);
    }
    static void ProcessPendingImpacts(VehicleController& c) { c.ProcessPendingImpacts(); }
    static void SmoothContactState(VehicleController& c, const engine::Vector3& p, const engine::Vector3& v,
                                   int w, float dt) {
        c.SmoothContactState(p, v, w, dt);
    }
    static int impactBatchCount(const VehicleController& c) { return c.impactBatchCount_; }
    static float lastHardContactTime(const VehicleController& c) { return c.lastHardContactTime_; }
    static int dragSurfaceSum(const VehicleController& c) { return c.dragSurfaceSum_; }
};

}  // namespace Kelmar

namespace cartest {

using namespace engine;
using Kelmar::VehicleController;
using Kelmar::VehicleControllerProbe;

/// Writes the four inputs of the controller on its object every physics step, before the
/// controller's own step.
class ScriptedDriver : public Behaviour {
public:
    float steer = 0, throttle = 0, brake = 0, handbrake = 0;
    void FixedUpdate() override {
        auto* c = GetComponent<VehicleController>();
        c->steerInput = steer;
        c->throttleInput = throttle;
        c->brakeInput = brake;
        c->handbrakeInput = handbrake;
    }
    static void Reflect(TypeBuilder<ScriptedDriver>& t) { t.ExecutionOrder(-100); }
};

inline void RegisterCarTestTypes() {
    RegisterRenderTypes();  // the test scenes carry cameras, lights and renderers
    Kelmar::RegisterCarTypes();
    game::RegisterConsoleTypes();  // the test scenes include the developer console
    // TestDrive is a drivable scene: the player's input, the camera rig and the light bar.
    Kelmar::RegisterVehicleInputTypes();
    Kelmar::RegisterCameraTypes();
    game::RegisterPoliceTypes();
    // Its boost lane, the boosted sample car, the simple car to get into and the touch bridge.
    game::RegisterBoostTypes();
    game::RegisterSimpleCarTypes();
    game::RegisterUtilityCameraTypes();
    TypeRegistry& r = TypeRegistry::Get();
    if (!r.Find("ScriptedDriver")) r.Register<ScriptedDriver>("ScriptedDriver");
}

inline std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/" + relative);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

class CarTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        RegisterCarTestTypes();
    }

    void Load(const std::string& json) {
        ASSERT_TRUE(LoadScene(json)) << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    /// TestDrive as the player gets it, with the game's axes, so that the player's input reads
    /// named axes that exist (no key is ever held without an input system).
    void LoadTestDrive() {
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
        ASSERT_TRUE(LoadScene(ReadAsset("scenes/TestDrive.json"), "TestDrive"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
    }

    VehicleController* Car() const {
        GameObject* go = GameObject::FindWithTag("Player");
        return go ? go->GetComponent<VehicleController>() : nullptr;
    }
    Rigidbody* CarBody() const { return Car()->GetComponent<Rigidbody>(); }
    /// The scripted driver on the car, added on first use. It runs before the player's input,
    /// which would overwrite its inputs, so that input is switched off while it drives.
    ScriptedDriver* Driver() {
        auto* go = Car()->gameObject();
        if (auto* player = go->GetComponent<Kelmar::VehicleStandardInput>()) player->setEnabled(false);
        auto* d = go->GetComponent<ScriptedDriver>();
        return d ? d : go->AddComponent<ScriptedDriver>();
    }
    void Inputs(float steer, float throttle, float brake, float handbrake) {
        ScriptedDriver* d = Driver();
        d->steer = steer;
        d->throttle = throttle;
        d->brake = brake;
        d->handbrake = handbrake;
    }
    /// Teleports the car (body and transform) and sets its velocity; the next step takes it.
    void PlaceCar(const Vector3& position, const Quaternion& rotation,
                  const Vector3& velocity = Vector3::zero()) {
        Transform* t = Car()->transform();
        t->setPosition(position);
        t->setRotation(rotation);
        CarBody()->setVelocity(velocity);
        CarBody()->setAngularVelocity(Vector3::zero());
    }
    /// Bits of the car's pose and velocity, folded (testsupport::PoseHash).
    std::uint64_t PoseHash() const {
        const Transform* t = Car()->transform();
        return testsupport::PoseHash().Add(t->position()).Add(t->rotation()).Add(CarBody()->velocity()).value;
    }
};

/// The TestDrive car, set up and then switched off, so that its own physics step does not
/// overwrite what a test puts in: only the calls a test makes run.
class SwitchedOffCarTest : public CarTest {
protected:
    void SetUp() override {
        CarTest::SetUp();
        LoadTestDrive();
        Step(1);
        car = Car();
        ASSERT_NE(car, nullptr);
        car->setEnabled(false);
    }
    VehicleController* car = nullptr;
};

}  // namespace cartest
