// The vehicle camera rig: the mode cycle by key, look-at zoom and its restore, the follow
// heading, paused frames, the vehicle's view config and centre of mass, and bad mode values.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "game/vehicles/cameras/CameraTypes.h"
#include "game/vehicles/cameras/VehicleCameraController.h"
#include "tests/support/PhysicsFixture.h"

namespace {

using namespace engine;
using Kelmar::VehicleCameraController;
using Mode = VehicleCameraController::Mode;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The rig starts 10 m behind a car that faces +z; `rigFields` and `carExtra` vary the set-up.
std::string Scene(const std::string& rigFields = "{}", const std::string& carExtra = "",
                  const std::string& rigRotation = "[0, 0, 0]") {
    return R"({"objects": [
      {"name": "Rig", "position": [0, 5, -10], "rotation": )" +
           rigRotation + R"(, "components": [
        {"type": "VehicleCameraController", "fields": )" +
           rigFields + R"(}],
       "children": [ {"name": "Lens", "components": [ {"type": "Camera", "fields": {"fieldOfView": 45}} ]} ]},
      {"name": "Car", "tag": "Player", "position": [0, 0, 0])" +
           carExtra + R"(}
    ]})";
}

class VehicleCameraTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Kelmar::RegisterCameraTypes();
        world->AddSystem(&render);
        world->AddSystem(std::make_unique<InputSystem>(&script));
        ASSERT_TRUE(Input::LoadAxes(std::string(CITYDRIVE_SOURCE_DIR) + "/assets/input.json"));
    }
    void TearDown() override { PhysicsFixture::TearDown(); }
    void Load(const std::string& json) {
        ASSERT_TRUE(LoadScene(json)) << (lastLoadError ? lastLoadError->ToString() : std::string());
        rig = Find("Rig")->GetComponent<VehicleCameraController>();
        lens = Find("Rig/Lens")->GetComponent<Camera>();
        car = Find("Car")->transform();
    }
    void TapC() {
        script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Press(KeyCode::C); });
        Step(1);
        script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Release(KeyCode::C); });
        Step(1);
    }
    /// Moves the car by `velocity` (m/s) for `seconds`, one frame at a time.
    void Drive(const Vector3& velocity, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / frameDt));
        for (int i = 0; i < frames; ++i) {
            car->setPosition(car->position() + velocity * frameDt);
            Step(1);
        }
    }
    Transform* Cam() const { return rig->transform(); }
    float CamYaw() const { return Cam()->eulerAngles().y; }

    ScriptInput script;
    RenderSystem render;
    VehicleCameraController* rig = nullptr;
    Camera* lens = nullptr;
    Transform* car = nullptr;
};

TEST_F(VehicleCameraTest, TheCKeyCyclesTheFourModes) {
    Load(Scene());
    Step(1);
    EXPECT_EQ(rig->target.get(), car);  // the object tagged "Player"
    ASSERT_EQ(rig->mode, Mode::SmoothFollow);

    const Mode expected[] = {Mode::MouseOrbit, Mode::LookAt, Mode::AttachTo, Mode::SmoothFollow};
    for (Mode m : expected) {
        TapC();
        EXPECT_EQ(rig->mode, m);
    }

    // Entering AttachTo took effect in the frame of the key: the rig copies the car's pose.
    rig->mode = Mode::LookAt;
    Step(1);
    TapC();
    ASSERT_EQ(rig->mode, Mode::AttachTo);
    EXPECT_TRUE(Cam()->position() == car->position());
    EXPECT_TRUE(Cam()->rotation() == car->rotation());

    // Switched off, neither the key nor the operation changes the mode.
    rig->setEnabled(false);
    TapC();
    rig->NextCameraMode();
    EXPECT_EQ(rig->mode, Mode::AttachTo);
    EXPECT_EQ(CountLogs(LogType::Error) + CountLogs(LogType::Exception), 0);
}

TEST_F(VehicleCameraTest, LeavingLookAtRestoresTheFieldOfViewOfEntry) {
    Load(Scene());
    Step(1);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        rig->mode = Mode::LookAt;
        Step(1);
        script.At(Time::frameCount() + 1, [](ScriptInput& s) { s.Scroll(5); });  // zoom in
        Step(30);
        EXPECT_LT(lens->fieldOfView, 40.0f);
        if (pass == 0) {
            rig->mode = Mode::AttachTo;  // left through the next late-frame step
            Step(1);
        } else {
            // Left by switching the rig off right after `mode` changed: the mode that was
            // entered (LookAt) is the one left.
            rig->mode = Mode::MouseOrbit;
            rig->setEnabled(false);
        }
        EXPECT_FLOAT_EQ(lens->fieldOfView, 45.0f);
        rig->setEnabled(true);
    }
}

TEST_F(VehicleCameraTest, LookAtStaysWhereItWasEnteredAndTurnsToTheTarget) {
    Load(Scene());
    Step(1);
    rig->mode = Mode::LookAt;
    Step(1);
    const Vector3 entered = Cam()->position();
    Drive(Vector3(3, 0, 0), 2.0f);
    EXPECT_TRUE(Cam()->position() == entered);
    const Vector3 toCar = (car->position() - Cam()->position()).normalized();
    EXPECT_GT(Vector3::Dot(Cam()->forward(), toCar), 0.99f);
}

TEST_F(VehicleCameraTest, FollowHeadingTable) {
    struct Row {
        const char* what;
        bool followVelocity;
        float carYaw;      // degrees
        Vector3 velocity;  // m/s
        float heading;     // expected camera yaw after 4 s, degrees
    };
    const Row rows[] = {
        {"below 1 m/s the heading is kept", true, 0, {0.5f, 0, 0}, 0},
        {"just below 1 m/s, diagonally", true, 0, {0.69f, 0, 0.69f}, 0},
        {"above 1 m/s it turns to the travel", true, 0, {5, 0, 0}, 90},
        {"travel backwards", true, 0, {0, 0, -3}, 180},
        {"vertical travel does not count", true, 0, {0, 4, 0}, 0},
        {"followVelocity off: the car's yaw, standing", false, 90, {0, 0, 0}, 90},
        {"followVelocity off: the car's yaw, moving", false, 0, {5, 0, 0}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Load(Scene(std::string(R"({"smoothFollow": {"followVelocity": )") +
                   (r.followVelocity ? "true" : "false") + "}}"));
        car->setRotation(Quaternion::Euler(0, r.carYaw, 0));
        Step(1);
        Drive(r.velocity, 4.0f);
        EXPECT_NEAR(Mathf::DeltaAngle(CamYaw(), r.heading), 0.0f, 1.0f);
        // At the follow distance behind the aim point, horizontally.
        Vector3 d = Cam()->position() - car->position();
        d.y = 0;
        EXPECT_NEAR(d.magnitude(), rig->smoothFollow.distance, 1e-3f);
    }
}

TEST_F(VehicleCameraTest, APausedFrameLeavesTheCameraFinite) {
    const Mode modes[] = {Mode::AttachTo, Mode::SmoothFollow, Mode::MouseOrbit, Mode::LookAt};
    for (Mode m : modes) {
        // Standing still gives 0 / 0 for the travel; a jump both sideways and ahead, inf / inf.
        for (bool moveWhilePaused : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(m)) + (moveWhilePaused ? " moved" : " still"));
            Load(Scene(R"({"mode": )" + std::to_string(static_cast<int>(m)) + "}"));
            Drive(Vector3(0, 0, 4), 0.5f);
            Time::SetTimeScale(0);
            if (moveWhilePaused) car->setPosition(car->position() + Vector3(5, 0, 5));  // e.g. a respawn
            Step(3);
            EXPECT_TRUE(Finite(Cam()->position()));
            EXPECT_TRUE(std::isfinite(lens->fieldOfView));
            Time::SetTimeScale(1);
            Drive(Vector3(0, 0, 4), 0.5f);
            EXPECT_TRUE(Finite(Cam()->position()));
            EXPECT_TRUE(Finite(Vector3(Cam()->rotation().x, Cam()->rotation().y, Cam()->rotation().z)));
        }
    }
}

TEST_F(VehicleCameraTest, TheVehiclesViewConfigAndCentreOfMass) {
    const std::string carExtra = R"(, "rotation": [0, 90, 0],
        "components": [ {"type": "VehicleViewConfig", "fields": {
          "lookAtPoint": "Car/Aim", "driverView": "Car/Driver", "viewDistance": 7, "viewHeight": 2,
          "viewMinDistance": 4, "viewMinHeight": 5}} ],
        "children": [
          {"name": "Aim", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false, "centerOfMass": [0, 0, 2]}}]},
          {"name": "Driver", "position": [0.4, 1.2, 0.3]} ])";
    Load(Scene("{}", carExtra));
    Step(2);
    Transform* aim = Find("Car/Aim")->transform();
    EXPECT_EQ(rig->target.get(), aim);  // for good: no second application
    EXPECT_FLOAT_EQ(rig->smoothFollow.distance, 7.0f);
    EXPECT_FLOAT_EQ(rig->smoothFollow.height, 2.0f);
    EXPECT_FLOAT_EQ(rig->mouseOrbit.minDistance, 4.0f);
    EXPECT_FLOAT_EQ(rig->mouseOrbit.minVerticalAngle, 5.0f);

    // The aim point is the body's centre of mass, turned with the car: local +z is world +x.
    const Vector3 aimPoint = aim->position() + Vector3(2, 0, 0);
    Vector3 d = Cam()->position() - aimPoint;
    d.y = 0;
    EXPECT_NEAR(d.magnitude(), 7.0f, 1e-3f);

    rig->mode = Mode::AttachTo;
    Step(1);
    EXPECT_TRUE(Cam()->position() == Find("Car/Driver")->transform()->position());

    // A new target without a config or a body: the modes keep their settings, the aim point is
    // its origin.
    rig->mode = Mode::SmoothFollow;
    Transform* other = (new GameObject("Other"))->transform();
    other->setPosition(Vector3(20, 0, 0));
    rig->target = other;
    Step(1);
    EXPECT_EQ(rig->target.get(), other);
    EXPECT_FLOAT_EQ(rig->smoothFollow.distance, 7.0f);
    d = Cam()->position() - other->position();
    d.y = 0;
    EXPECT_NEAR(d.magnitude(), 7.0f, 1e-3f);
}

TEST_F(VehicleCameraTest, OrbitStartsFromTheRigsSignedPitch) {
    // A rig looking 10 degrees up reads back as pitch 350; the orbit starts at -10, inside its
    // limits, not at the top of them.
    Load(Scene(R"({"mode": 2})", "", "[-10, 0, 0]"));
    Step(100);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, Cam()->eulerAngles().x), -10.0f, 0.5f);
    Vector3 toCam = Cam()->position() - car->position();
    EXPECT_NEAR(toCam.magnitude(), rig->mouseOrbit.distance, 0.05f);
}

TEST_F(VehicleCameraTest, AModeOutsideTheFourIsLoggedAndReplaced) {
    Load(Scene(R"({"mode": 7})"));
    Step(2);
    EXPECT_EQ(rig->mode, Mode::SmoothFollow);
    EXPECT_TRUE(HasLog("mode 7 is not a camera mode", LogType::Error));
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

}  // namespace
