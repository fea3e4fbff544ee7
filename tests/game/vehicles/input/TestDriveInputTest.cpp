// A drive on the TestDrive scene, loaded from the build list, through the player's controls:
// keys held in the input script feed "Vertical" and "Horizontal" through the on-screen layer into
// the vehicle input, the main camera follows the car with the smooth-follow mode and C cycles
// the rig's modes, and the light bar on the roof flashes with its siren.
#include <cmath>
#include <string>

#include "VehicleInputTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "game/vehicles/cameras/VehicleCameraController.h"
#include "game/vehicles/police/PoliceLights.h"

namespace vehicleinput {
namespace {

using Kelmar::VehicleCameraController;
using Mode = VehicleCameraController::Mode;

float HeadingOf(const Vector3& v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

class DriveWithControls : public VehicleInputTest {
protected:
    void SetUp() override {
        VehicleInputTest::SetUp();
        ASSERT_TRUE(LoadSceneFile("TestDrive"))
            << (lastLoadError ? lastLoadError->ToString() : std::string());
        rig = Find("Main Camera")->GetComponent<VehicleCameraController>();
        ASSERT_NE(rig, nullptr);
        Simulate(1.0f);  // settle on the wheels
    }

    /// Car's aim point to camera, horizontal; the camera should sit behind the car.
    Vector3 CameraFromCar() const {
        Vector3 d = rig->transform()->position() - Car()->cachedRigidbody()->worldCenterOfMass();
        d.y = 0;
        return d;
    }
    /// How far the camera sits behind the car along the car's horizontal heading (m).
    float CameraBehind() const {
        Vector3 f = Car()->transform()->forward();
        f.y = 0;
        return -Vector3::Dot(CameraFromCar(), f.normalized());
    }

    /// One of the bar's lights, by name ("Red1", "Blue2").
    Light* BarLight(const std::string& name) const {
        return Car()->transform()->Find("LightBar/" + name)->gameObject()->GetComponent<Light>();
    }

    VehicleCameraController* rig = nullptr;
};

TEST_F(DriveWithControls, TheSceneComesReadyToDrive) {
    EXPECT_EQ(Car()->gameObject()->name(), "Car");
    EXPECT_TRUE(Car()->GetComponent<VehicleStandardInput>()->isActiveAndEnabled());
    EXPECT_EQ(rig->gameObject()->tag, "MainCamera");
    EXPECT_EQ(rig->mode, Mode::SmoothFollow);
    for (const char* name : {"Slope", "Bend", "Obstacles", "Wall"}) EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception) + CountLogs(LogType::Warning), 0);
}

TEST_F(DriveWithControls, HeldThrottleDrivesOnWithTheCameraBehindCCyclesItAndTheBarFlashes) {
    auto* bar = Car()->GetComponentInChildren<game::PoliceLights>();
    ASSERT_NE(bar, nullptr);
    AudioSource* siren = bar->policeAudioSource.get();
    ASSERT_NE(siren, nullptr);
    const Vector3 start = Car()->transform()->position();

    // Up arrow held for 3 s: the car drives forwards and the bar cycles red and blue meanwhile.
    Hold(KeyCode::UpArrow);
    int redOn = 0, blueOn = 0, redSwitches = 0;
    bool redWas = BarLight("Red1")->enabled();
    for (int i = 0; i < 150; ++i) {
        Step(1);
        const bool red = BarLight("Red1")->enabled();
        redOn += red ? 1 : 0;
        blueOn += BarLight("Blue2")->enabled() ? 1 : 0;
        redSwitches += red != redWas ? 1 : 0;
        redWas = red;
        EXPECT_FALSE(red && BarLight("Blue1")->enabled()) << "frame " << i;
    }
    EXPECT_GT(Car()->speed(), 4.0f);
    EXPECT_GT(Vector3::Dot(Car()->transform()->position() - start, Car()->transform()->forward()), 8.0f);
    EXPECT_NEAR(CameraBehind(), rig->smoothFollow.distance, 1.0f);
    EXPECT_GT(redOn, 10);
    EXPECT_GT(blueOn, 10);
    EXPECT_GT(redSwitches, 8);  // a flash cycle is 0.6 s with two red flashes
    ASSERT_NE(siren->clip(), nullptr);
    EXPECT_EQ(siren->clip()->name, "Siren");
    EXPECT_FALSE(siren->mute);

    // C cycles the four modes, then the chase view again.
    const Mode expected[] = {Mode::MouseOrbit, Mode::LookAt, Mode::AttachTo, Mode::SmoothFollow};
    for (Mode m : expected) {
        Tap(KeyCode::C);
        EXPECT_EQ(rig->mode, m);
    }
    Let(KeyCode::UpArrow);
    Step(1);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(DriveWithControls, TheCarDrivesAndTheCameraStaysBehindIt) {
    EXPECT_EQ(rig->target.get(), Car()->transform());
    EXPECT_EQ(Car()->GetComponent<VehicleStandardInput>()->target.get(), Car());
    const Vector3 start = Car()->transform()->position();

    // Straight on: "Vertical" from the W key.
    Hold(KeyCode::W);
    Simulate(4.0f);
    EXPECT_FLOAT_EQ(Car()->throttleInput, 1.0f);
    EXPECT_GT(Car()->speed(), 5.0f);
    EXPECT_GT(Car()->transform()->position().z - start.z, 10.0f);
    EXPECT_NEAR(Car()->transform()->position().x, start.x, 1.0f);
    EXPECT_NEAR(CameraBehind(), rig->smoothFollow.distance, 0.5f);
    EXPECT_NEAR(CameraFromCar().magnitude(), rig->smoothFollow.distance, 0.5f);

    // A right turn: "Horizontal" from the D key. The car turns; the camera swings round after it.
    const float headingBefore = HeadingOf(Car()->transform()->forward());
    Hold(KeyCode::D);
    Simulate(1.5f);
    Let(KeyCode::D);
    EXPECT_FLOAT_EQ(Car()->steerInput, 1.0f);
    Simulate(3.0f);  // straight on again, the camera catches up
    const float turned = Mathf::DeltaAngle(headingBefore, HeadingOf(Car()->transform()->forward()));
    EXPECT_GT(turned, 20.0f);
    EXPECT_GT(CameraBehind(), 0.9f * rig->smoothFollow.distance);
    const float cameraHeading = HeadingOf(-CameraFromCar());
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(cameraHeading, HeadingOf(Car()->cachedRigidbody()->velocity()))),
              10.0f);

    // Back pedal while moving forwards brakes, and the camera stays finite and behind.
    Let(KeyCode::W);
    Hold(KeyCode::S);
    Simulate(0.5f);
    EXPECT_FLOAT_EQ(Car()->throttleInput, 0.0f);
    EXPECT_GT(Car()->brakeInput, 0.9f);
    EXPECT_GT(CameraBehind(), 0.5f * rig->smoothFollow.distance);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

}  // namespace
}  // namespace vehicleinput
