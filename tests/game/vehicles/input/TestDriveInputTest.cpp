// A drive on the TestDrive scene through the player's controls: keys held in the input script
// feed "Vertical" and "Horizontal" through the on-screen layer into the vehicle input, and the
// main camera follows the car with the smooth-follow mode.
#include <cmath>

#include <nlohmann/json.hpp>

#include "VehicleInputTestSupport.h"
#include "game/vehicles/cameras/VehicleCameraController.h"

namespace vehicleinput {
namespace {

using Kelmar::VehicleCameraController;

/// TestDrive with the player's input on the car and the camera rig on the main camera.
std::string TestDriveWithControls() {
    nlohmann::json scene = nlohmann::json::parse(cartest::ReadAsset("scenes/TestDrive.json"));
    for (auto& object : scene["objects"]) {
        if (object["name"] == "Car") object["components"].push_back({{"type", "VehicleStandardInput"}});
        if (object["name"] == "Main Camera") {
            object["components"] = nlohmann::json::array(
                {{{"type", "Camera"}}, {{"type", "VehicleCameraController"}, {"fields", {{"mode", 1}}}}});
        }
    }
    return scene.dump();
}

float HeadingOf(const Vector3& v) { return std::atan2(v.x, v.z) * Mathf::Rad2Deg; }

class DriveWithControls : public VehicleInputTest {
protected:
    void SetUp() override {
        VehicleInputTest::SetUp();
        ASSERT_TRUE(LoadScene(TestDriveWithControls(), "TestDrive"))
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

    VehicleCameraController* rig = nullptr;
};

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
