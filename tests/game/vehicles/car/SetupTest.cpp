// Set-up faults with their exact log texts, and settings that must not push inf or NaN into
// the forces.
#include <cmath>
#include <functional>
#include <string>

#include "CarTestSupport.h"

namespace cartest {
namespace {

using Kelmar::WheelData;

// Returns the JSON of one child object with a wheel collider. `position` is pasted in as array
// text such as "[0, 0.5, 1]", and no comma is added, so callers join the pieces themselves.
std::string WheelObject(const std::string& name, const std::string& position) {
    return R"({ "name": ")" + name + R"(", "position": )" + position +
           R"(, "components": [ { "type": "WheelCollider", "fields": { "radius": 0.35 } } ] })";
}

/// A car named "Rig" with a body and the given wheel entries and children.
std::string Rig(const std::string& wheels, const std::string& children,
                const std::string& extraObjects = "") {
    // The three arguments are pasted in unchecked. `wheels` fills an empty array and starts
    // without a comma; `children` and `extraObjects` follow an existing element, so they must be
    // empty or begin with one. The ground box is 1 m high and centred at -0.5, which puts its top
    // at y = 0.
    return R"({ "objects": [
      { "name": "Ground", "position": [0, -0.5, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [40, 1, 40] } } ] },
      { "name": "Rig", "position": [0, 0.2, 0], "components": [
          { "type": "Rigidbody", "fields": { "mass": 1000 } },
          { "type": "VehicleController", "fields": { "wheels": [ )" +
           wheels + R"( ] } } ],
        "children": [ { "name": "Body", "position": [0, 0.8, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [1.6, 0.6, 4] } } ] } )" +
           children + R"( ] } )" + extraObjects + R"( ] })";
}

// Loads nothing by itself: each test brings its own scene, because the faults have to be there
// when the car is set up.
class CarSetup : public CarTest {};

TEST_F(CarSetup, NoWheelsWarnsAndSwitchesOff) {
    Load(Rig("", ""));
    auto* car = Find("Rig")->GetComponent<VehicleController>();
    EXPECT_FALSE(car->enabled());
    EXPECT_TRUE(
        HasLog("The wheels property is empty. You must configure wheels and WheelColliders first. "
               "Component is disabled.",
               LogType::Warning));
    // Physics runs on after the switch-off to show that the disabled car doesn't throw later
    // either.
    Simulate(0.5f);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(CarSetup, MissingWheelColliderIsAnErrorBeforeAnyFrictionChanges) {
    // The valid wheel comes first on purpose. If checking and changing went wheel by wheel, A
    // would already be altered by the time the null entry is found.
    Load(Rig(R"({ "wheelCollider": "Rig/A" }, { "wheelCollider": null })",
             "," + WheelObject("A", "[0, 0.5, 1]")));
    auto* car = Find("Rig")->GetComponent<VehicleController>();
    EXPECT_FALSE(car->enabled());
    EXPECT_TRUE(
        HasLog("A WheelCollider is missing in the list of wheels for this vehicle: Rig", LogType::Error));
    // WheelObject sets no friction, so 1.0 is the untouched value.
    EXPECT_EQ(Find("Rig/A")->GetComponent<WheelCollider>()->forwardFriction.stiffness, 1.0f);
    Simulate(0.5f);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(CarSetup, CaliperUnderItsWheelWarnsAndWorksOn) {
    // Only A has the faulty pair. B names no transforms at all, which must be accepted as well.
    Load(Rig(
        R"({ "wheelCollider": "Rig/A", "wheelTransform": "Rig/Wheel", "caliperTransform": "Rig/Wheel/Caliper" },
                { "wheelCollider": "Rig/B" })",
        "," + WheelObject("A", "[0, 0.5, 1]") + "," + WheelObject("B", "[0, 0.5, -1]") +
            R"(, { "name": "Wheel", "children": [ { "name": "Caliper" } ] })"));
    auto* car = Find("Rig")->GetComponent<VehicleController>();
    EXPECT_TRUE(car->enabled());
    EXPECT_TRUE(HasLog(
        "Rig (Kelmar.VehicleController): caliper (Caliper) should not be child of wheel (Wheel).\n"
        "Visual issues will surely appear. Either make wheel child of caliper, or put both at the same "
        "level (siblings).",
        LogType::Warning));
    Simulate(0.5f);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(CarSetup, WheelCollidersOutsideTheCarAreAnErrorNotACrash) {
    // Both references resolve, so the check for missing colliders passes. The fault is only that
    // the colliders hang below another object.
    Load(Rig(R"({ "wheelCollider": "Elsewhere/A" }, { "wheelCollider": "Elsewhere/B" })", "",
             R"(, { "name": "Elsewhere", "children": [ )" + WheelObject("A", "[0, 0.5, 1]") + "," +
                 WheelObject("B", "[0, 0.5, -1]") + " ] }"));
    EXPECT_TRUE(HasLog("No active WheelCollider below vehicle Rig", LogType::Error));
    Simulate(0.5f);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

// Settings that divide by zero in the formulas: each is clamped or skipped with a warning, and
// nothing that reaches the body or the read-outs turns into inf or NaN.
TEST_F(CarSetup, ZeroSizesGravityAndSpeedsStayFinite) {
    struct Row {
        const char* name;
        // Applied while the car is disabled, so that the next enable meets the changed values.
        std::function<void(VehicleController&)> change;
        // A fragment of the expected text, without the part that names the object.
        const char* warning;
    };
    const Row rows[] = {
        {"suspension distance 0",
         [](VehicleController& c) {
             for (auto& w : c.wheels) w.wheelCollider->suspensionDistance = 0;
         },
         "has no suspension distance"},
        {"spring 0 without weight",
         [](VehicleController& c) {
             // Both have to go: with gravity left on, the wheels would still carry weight and this
             // would be a different case.
             Physics::SetGravity(Vector3::zero());
             for (auto& w : c.wheels) w.wheelCollider->suspensionSpring.spring = 0;
         },
         "has no suspension spring and carries no weight"},
        {"gravity y 0", [](VehicleController&) { Physics::SetGravity(Vector3(0, 0, 0)); },
         "gravity has no vertical component"},
        {"maximum speed forward 0", [](VehicleController& c) { c.maxSpeedForward = 0; },
         "maxSpeedForward is 0"},
        {"maximum speed reverse 0", [](VehicleController& c) { c.maxSpeedReverse = 0; },
         "maxSpeedReverse is 0"},
        {"wheel radius 0",
         [](VehicleController& c) {
             // Rim speed is spin rate times radius, so getting the spin rate back means dividing
             // by this value.
             for (auto& w : c.wheels) w.wheelCollider->radius = 0;
         },
         "has no radius"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        RestartWorld();
        LoadTestDrive();
        Simulate(0.5f);
        VehicleController* car = Car();
        car->computeExtendedTireData = true;
        car->setEnabled(false);
        // Cleared after the normal run and before the change, so that a warning found below can
        // only come from the changed setting.
        ClearLogs();
        r.change(*car);
        car->setEnabled(true);
        // Full throttle forwards and then in reverse, so that both maximum speeds come into play;
        // the steering input covers the steer angle.
        Inputs(0.5f, 1, 0, 0);
        Simulate(1.0f);
        Inputs(0, -1, 0, 0);
        Simulate(1.0f);
        EXPECT_TRUE(HasLog(r.warning, LogType::Warning));
        EXPECT_EQ(CountLogs(LogType::Exception), 0);
        // Checking at the end is enough for the body: once a velocity or position is NaN, adding
        // to it keeps it NaN.
        EXPECT_TRUE(Finite(CarBody()->velocity()) && Finite(CarBody()->angularVelocity()));
        EXPECT_TRUE(Finite(car->transform()->position()));
        EXPECT_TRUE(std::isfinite(car->speed()) && std::isfinite(car->steerAngle()));
        for (const WheelData& wd : car->wheelData()) {
            EXPECT_TRUE(Finite(wd.tireForce) && Finite(wd.rollingDrag) && Finite(wd.stickForce) &&
                        Finite(wd.tireSlip));
            EXPECT_TRUE(std::isfinite(wd.spinRate) && std::isfinite(wd.suspensionCompression) &&
                        std::isfinite(wd.loadRatio) && std::isfinite(wd.combinedSlip));
            // The collider's own spring values are checked too, since a bad number there would
            // reach the body through the suspension.
            EXPECT_TRUE(std::isfinite(wd.collider->suspensionSpring.spring) &&
                        std::isfinite(wd.collider->suspensionSpring.targetPosition));
        }
    }
}

}  // namespace
}  // namespace cartest
