// The vehicle input's case table and its reset requests, on a controller that is switched off so
// that the table can put in any speed.
#include <string>

#include "VehicleInputTestSupport.h"

namespace vehicleinput {
namespace {

using Mode = VehicleStandardInput::ThrottleAndBrakeInputMode;

// A car body that stays where it is put: kinematic, no gravity, no wheels; the controller is
// off, so speed is whatever the row sets and nothing overwrites the inputs.
constexpr const char* kStandingCar = R"({"objects": [
  {"name": "Car", "tag": "Player", "components": [
    {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
    {"type": "BoxCollider", "fields": {"size": [1.8, 0.7, 4.2]}},
    {"type": "VehicleController", "enabled": false},
    {"type": "VehicleStandardInput"}
  ]},
  {"name": "Bystander", "components": [ {"type": "VehicleStandardInput"} ]}
]})";

class VehicleStandardInputTest : public VehicleInputTest {
protected:
    void SetUp() override {
        VehicleInputTest::SetUp();
        Load(kStandingCar);
        Step(1);
        car = Find("Car")->GetComponent<VehicleController>();
        input = Find("Car")->GetComponent<VehicleStandardInput>();
        ASSERT_NE(car, nullptr);
        ASSERT_NE(input, nullptr);
    }
    float Height() const { return car->transform()->position().y; }

    VehicleController* car = nullptr;
    VehicleStandardInput* input = nullptr;
};

TEST_F(VehicleStandardInputTest, FindsTheControllerOnItsObjectOrStaysEmpty) {
    EXPECT_EQ(input->target.get(), car);
    EXPECT_EQ(Find("Bystander")->GetComponent<VehicleStandardInput>()->target.get(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(VehicleStandardInputTest, CaseTable) {
    struct Row {
        const char* what;
        Mode mode;
        bool continuous;
        bool control;       // left Control held
        float pedal;        // on-screen "Vertical" (SingleAxis)
        bool fire2, fire3;  // keys of the engine axes "Fire2" / "Fire3" (SeparateAxes)
        float speed;        // m/s
        float steerAxis, handbrakeAxis;
        float throttle, brake, steer, handbrake;
    };
    constexpr Mode kOne = Mode::SingleAxis, kTwo = Mode::SeparateAxes;
    // clang-format off
    const Row rows[] = {
        // what                                      mode  cont   ctrl   pedal   fire2  fire3  speed  steer  hand   throttle brake steer hand
        {"standing, back: reverse",                  kOne, true,  false, -1,     false, false, 0,     0,     0,     -1,    0,     0,    0},
        {"forwards, back: brake",                    kOne, true,  false, -1,     false, false, 5,     0,     0,     0,     1,     0,    0},
        {"rolling back, forward: brake",             kOne, true,  false, 0.6f,   false, false, -3,    0,     0,     0,     0.6f,  0,    0},
        {"rolling back, back: keeps reversing",      kOne, true,  false, -1,     false, false, -3,    0,     0,     -1,    0,     0,    0},
        {"standing, forward: drive",                 kOne, true,  false, 0.8f,   false, false, 0,     0,     0,     0.8f,  0,     0,    0},
        {"dead zone forward at rest",                kOne, true,  false, 0.05f,  false, false, 0,     0,     0,     0,     0,     0,    0},
        {"dead zone back at rest",                   kOne, true,  false, -0.05f, false, false, 0,     0,     0,     0,     0,     0,    0},
        {"no dead zone when moving",                 kOne, true,  false, 0.05f,  false, false, 2,     0,     0,     0.05f, 0,     0,    0},
        {"no dead zone when moving, back",           kOne, true,  false, -0.05f, false, false, 2,     0,     0,     0,     0.05f, 0,    0},
        {"0.1 m/s counts as standing",               kOne, true,  false, -1,     false, false, 0.1f,  0,     0,     -1,    0,     0,    0},
        {"-0.1 m/s is not rolling back",             kOne, true,  false, 0.6f,   false, false, -0.1f, 0,     0,     0.6f,  0,     0,    0},
        {"pedal exactly 0.1 is dead at rest",        kOne, true,  false, 0.1f,   false, false, 0,     0,     0,     0,     0,     0,    0},
        {"idle",                                     kOne, true,  false, 0,      false, false, 3,     0,     0,     0,     0,     0,    0},
        {"not continuous, Control: reverse",         kOne, false, true,  -0.7f,  false, false, 4,     0,     0,     -0.7f, 0,     0,    0},
        {"not continuous: brake",                    kOne, false, false, -0.7f,  false, false, -4,    0,     0,     0,     0.7f,  0,    0},
        {"not continuous, Control: forward dropped", kOne, false, true,  0.5f,   false, false, 0,     0,     0,     0,     0,     0,    0},
        {"separate axes, both at speed",             kTwo, true,  false, 0,      true,  true,  10,    0,     0,     1,     1,     0,    0},
        {"separate axes, brake at rest: reverse",    kTwo, true,  false, 0,      false, true,  0,     0,     0,     -1,    0,     0,    0},
        {"separate axes ignore the on-screen pedal", kTwo, true,  false, -1,     false, false, 0,     0,     0,     0,     0,     0,    0},
        {"steer and handbrake clamped high",         kOne, true,  false, 0,      false, false, 0,     1.7f,  3,     0,     0,     1,    1},
        {"steer clamped low, handbrake not below 0", kOne, true,  false, 0,      false, false, 0,     -2.5f, -0.5f, 0,     0,     -1,   0},
        {"steer and handbrake in range",             kOne, true,  false, 0,      false, false, 0,     -0.3f, 0.4f,  0,     0,     -0.3f, 0.4f},
    };
    // clang-format on
    const auto holdIf = [this](bool held, KeyCode key) { held ? Hold(key) : Let(key); };

    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        input->throttleAndBrakeInput = r.mode;
        input->continuousForwardAndReverse = r.continuous;
        holdIf(r.control, KeyCode::LeftControl);
        holdIf(r.fire2, KeyCode::LeftAlt);    // "Fire2"
        holdIf(r.fire3, KeyCode::LeftShift);  // "Fire3"
        OnScreenInput::SetAxis("Vertical", r.pedal);
        OnScreenInput::SetAxis("Horizontal", r.steerAxis);
        OnScreenInput::SetAxis("Jump", r.handbrakeAxis);
        Step(1);  // keys are seen and the engine axes reach their ends
        VehicleControllerProbe::SetMotion(*car, r.speed, 0);
        car->steerInput = car->throttleInput = car->brakeInput = car->handbrakeInput = 99;
        Step(1);
        EXPECT_FLOAT_EQ(car->throttleInput, r.throttle);
        EXPECT_FLOAT_EQ(car->brakeInput, r.brake);
        EXPECT_FLOAT_EQ(car->steerInput, r.steer);
        EXPECT_FLOAT_EQ(car->handbrakeInput, r.handbrake);
    }
}

TEST_F(VehicleStandardInputTest, RequestsBeforeOneStepGiveOneReset) {
    // Paused: frames go on (the reset key is watched every frame) but no physics step runs.
    Time::SetTimeScale(0);
    Tap(KeyCode::Return);
    Tap(KeyCode::Return);
    input->ResetCar();
    ASSERT_TRUE(input->resetRequested());
    EXPECT_FLOAT_EQ(Height(), 0.0f);

    Time::SetTimeScale(1);
    Step(10);
    EXPECT_FALSE(input->resetRequested());
    EXPECT_NEAR(Height(), 1.6f, 1e-4f);  // one reset: 1.6 m up, once
}

TEST_F(VehicleStandardInputTest, APendingResetWaitsForAController) {
    input->target = nullptr;
    Tap(KeyCode::Return);  // no target: the key is ignored
    EXPECT_FALSE(input->resetRequested());

    input->ResetCar();  // a scene button: kept until a controller is there
    Step(5);
    EXPECT_TRUE(input->resetRequested());
    EXPECT_FLOAT_EQ(Height(), 0.0f);

    input->target = car;
    Step(5);
    EXPECT_FALSE(input->resetRequested());
    EXPECT_NEAR(Height(), 1.6f, 1e-4f);
}

}  // namespace
}  // namespace vehicleinput
