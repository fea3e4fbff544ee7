// The showroom orbit camera under mouse drags and its zoom glide, the touch bridge's
// "OnMouseDown", the idle sway, the free camera and the bobbing boat.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/vehicles/cameras/UtilityCameraTypes.h"
#include "game/vehicles/cameras/rotateCar.h"
#include "tests/support/PhysicsFixture.h"

namespace {

using namespace engine;
using game::rotateCar;

/// Counts the clicks that reach its object.
class ClickCounter : public Behaviour {
public:
    int clicks = 0;
    void OnMouseDown() { ++clicks; }
    // Registers the handler under its name, which is how a message sent as the string
    // "OnMouseDown" finds it.
    static void Reflect(TypeBuilder<ClickCounter>& t) { t.Op("OnMouseDown", &ClickCounter::OnMouseDown); }
};

// The camera starts 10 m behind the car on -z and 2 m up, so its bearing is 180 degrees, right at
// the wrap of atan2. With a sensitivity of 1, pixel offsets show up unscaled in the orbit axis.
constexpr const char* kShowroom = R"({"objects": [
  {"name": "Car", "position": [0, 0, 0]},
  {"name": "Cam", "tag": "MainCamera", "position": [0, 2, -10], "components": [
    {"type": "Camera", "fields": {"fieldOfView": 60}},
    {"type": "rotateCar", "fields": {"sensitivity": 1, "target": "Car"}}]}
]})";

// Tests queue input with Next and then call Step: the action belongs to the coming frame and has
// no effect until that frame runs. A frame lasts 0.02 s, so 50 steps make one second.
class UtilityCameraTest : public testsupport::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        game::RegisterUtilityCameraTypes();
        TypeRegistry& r = TypeRegistry::Get();
        // The registry is a singleton that outlives a single test, so the type is registered only
        // if an earlier test has not done so.
        if (!r.Find("ClickCounter")) r.Register<ClickCounter>("ClickCounter");
        world->AddSystem(std::make_unique<InputSystem>(&script));
        world->AddSystem(&render);
    }
    void Load(const std::string& json) {
        // A failed ASSERT returns from this helper only; the test body that called Load goes on.
        ASSERT_TRUE(LoadScene(json)) << (lastLoadError ? lastLoadError->ToString() : std::string());
    }
    void Next(ScriptInput::Action action) { script.At(Time::frameCount() + 1, std::move(action)); }
    // Looked up on each call, because tests that loop over cases load the scene again and a kept
    // pointer would belong to the previous one.
    Transform* Cam() const { return Find("Cam")->transform(); }
    rotateCar* Orbit() const { return Find("Cam")->GetComponent<rotateCar>(); }
    /// Heading of the camera about the car, degrees.
    float Bearing() const {
        // Measured from the world origin, where the car stands: 0 on +z, 90 on +x. It would be
        // wrong for a car placed elsewhere.
        const Vector3 p = Cam()->position();
        return std::atan2(p.x, p.z) * 57.29578f;
    }

    /// b - a in -180..180.
    static float Turn(float a, float b) { return std::fmod(b - a + 540.0f, 360.0f) - 180.0f; }

    ScriptInput script;
    RenderSystem render;
};

TEST_F(UtilityCameraTest, ZoomGlidesTowardTheLimitChosenAtThePress) {
    struct Case {
        float fov;
        bool in;
        float goal;
    };
    // The direction flips between 37 and 37.5. The 30 case starts below the inner limit of 35 and
    // still has to zoom out.
    const Case cases[] = {
        {60.0f, true, 35.0f}, {37.5f, true, 35.0f}, {37.0f, false, 60.0f}, {30.0f, false, 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fov);
        Load(kShowroom);
        Step(1);
        auto* cam = Find("Cam")->GetComponent<Camera>();
        cam->fieldOfView = c.fov;
        // Called between frames, so the flags below show the choice made by the call itself,
        // before any glide.
        Orbit()->Zoomcamera();
        EXPECT_EQ(Orbit()->zoomingIn(), c.in);
        EXPECT_EQ(Orbit()->zoomingOut(), !c.in);
        Step(1);
        // From 60 toward 35 the first frame gives 60 - 25 * 0.02 = 59.5.
        EXPECT_NEAR(cam->fieldOfView, c.fov + (c.goal - c.fov) * 0.02f, 1e-4f);  // lerp by the frame time
        Simulate(20.0f);
        EXPECT_NEAR(cam->fieldOfView, c.goal, 0.5f);
        // Zooming out must end strictly below 60; zooming in may end at 35 or above it.
        EXPECT_EQ(cam->fieldOfView < c.goal, c.in ? false : true);  // approaches, never passes
    }
}

TEST_F(UtilityCameraTest, VerticalDragUnderTheSidewaysThresholdNeverOrbits) {
    Load(kShowroom);
    Next([](ScriptInput& s) {
        s.SetMousePosition({600.0f, 300.0f});
        s.Press(KeyCode::Mouse0);
    });
    Step(1);
    const Vector3 start = Cam()->position();
    for (int i = 0; i < 100; ++i) {
        // The last pointer position is 5 px across and 396 px up from the press. A test on the sum
        // of both, 401, would start an orbit; only the sideways part may decide.
        const float y = 300.0f + 4.0f * static_cast<float>(i);
        Next([y](ScriptInput& s) { s.SetMousePosition({605.0f, y}); });  // 5 px sideways, 400 px up
        Step(1);
    }
    EXPECT_LT(Vector3::Distance(Cam()->position(), start), 1e-4f);
    EXPECT_EQ(Orbit()->orbitAxis().y, 1.0f);
}

TEST_F(UtilityCameraTest, DragSetsTheAxisAndItsSignTurnsTheOrbit) {
    struct Case {
        float dx, dy;
        float axisY;
    };
    // The axis is dx + dy: 20 - 30 = -10. That first case drags right yet must orbit the negative
    // way, so the sign comes from the sum and not from dx alone.
    const Case cases[] = {{20.0f, -30.0f, -10.0f}, {-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Load(kShowroom);
        Next([](ScriptInput& s) {
            s.SetMousePosition({600.0f, 300.0f});
            s.Press(KeyCode::Mouse0);
        });
        Step(1);
        const float before = Bearing();
        Next([c](ScriptInput& s) { s.SetMousePosition({600.0f + c.dx, 300.0f + c.dy}); });
        Step(1);
        EXPECT_FLOAT_EQ(Orbit()->orbitAxis().y, c.axisY);
        // One orbit step of 150 degrees per second, about +y or -y by the axis's sign.
        const float turned = Turn(before, Bearing());
        // 150 degrees per second over 0.02 s is 3 degrees, the same for sums of 10 and 20: the
        // drag's size does not change the speed.
        EXPECT_NEAR(std::fabs(turned), 3.0f, 1e-3f);
        EXPECT_EQ(turned > 0.0f, c.axisY > 0.0f);

        // Let go: the camera faces the car and drifts on the same way at 5 degrees per second.
        Next([](ScriptInput& s) { s.Release(KeyCode::Mouse0); });
        // The release gets a frame of its own, so that the second measured below holds drift only.
        Step(1);
        const float released = Bearing();
        Simulate(1.0f);
        EXPECT_NEAR(std::fabs(Turn(released, Bearing())), 5.0f, 0.01f);
        EXPECT_EQ(Turn(released, Bearing()) > 0.0f, c.axisY > 0.0f);
        const Vector3 toCar = (Vector3::zero() - Cam()->position()).normalized();
        // A camera that merely looked level would be about 11 degrees off, a dot product near
        // 0.98, and fail.
        EXPECT_GT(Vector3::Dot(Cam()->forward(), toCar), 0.999f);
    }
}

// The wall stands behind the box and is far wider, so a ray that misses the box still hits a
// collider, one without a handler.
constexpr const char* kClickable = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "Bridge", "components": [{"type": "TouchToMouse"}]},
  {"name": "Target", "components": [{"type": "BoxCollider", "fields": {"size": [2, 2, 2]}}, {"type": "ClickCounter"}]},
  {"name": "Plain", "position": [0, 0, 20], "components": [{"type": "BoxCollider", "fields": {"size": [50, 50, 1]}}]}
]})";

TEST_F(UtilityCameraTest, TouchesThatBeginSendOnMouseDownToTheObjectUnderThePointer) {
    Load(kClickable);
    // Leaves the scripted touches as the only source. The mouse click test below does not set this
    // and needs the mouse to count as a touch.
    Input::setMouseAsTouch(false);
    Step(1);
    auto* counter = Find("Target")->GetComponent<ClickCounter>();

    // The pointer over the box: two fingers down in one frame click twice; holding adds none.
    Next([](ScriptInput& s) {
        s.SetMousePosition({640.0f, 360.0f});
        // The touch positions differ from the pointer's on purpose: both clicks reach the box
        // because the ray goes through the pointer.
        s.BeginTouch(1, {100.0f, 100.0f});
        s.BeginTouch(2, {900.0f, 500.0f});
    });
    Step(3);
    EXPECT_EQ(counter->clicks, 2);
    Next([](ScriptInput& s) {
        s.EndTouch(1);
        s.EndTouch(2);
    });
    Step(2);
    EXPECT_EQ(counter->clicks, 2);

    // The pointer off the box: the ray hits the plain wall behind, which has no handler.
    Next([](ScriptInput& s) {
        s.SetMousePosition({40.0f, 40.0f});
        s.BeginTouch(3, {40.0f, 40.0f});
    });
    Step(2);
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(CountLogs(LogType::Error), 0);
}

TEST_F(UtilityCameraTest, AMouseClickCountsAsATouch) {
    Load(kClickable);
    Step(1);
    Next([](ScriptInput& s) {
        s.SetMousePosition({640.0f, 360.0f});
        s.Press(KeyCode::Mouse0);
    });
    Step(1);
    Next([](ScriptInput& s) { s.Release(KeyCode::Mouse0); });
    Step(2);
    EXPECT_EQ(Find("Target")->GetComponent<ClickCounter>()->clicks, 1);
}

TEST_F(UtilityCameraTest, FreeCameraKeysMoveAndTurn) {
    Load(
        R"({"objects": [{"name": "Cam", "components": [{"type": "TempCameraMove", "fields": {"speed": 10}}]}]})");
    Next([](ScriptInput& s) {
        s.Press(KeyCode::W);
        s.Press(KeyCode::S);
    });
    Step(10);
    EXPECT_LT(Cam()->position().magnitude(), 1e-5f);  // w and s cancel
    Next([](ScriptInput& s) {
        // W stays held from the first part, so the camera now moves while it turns.
        s.Release(KeyCode::S);
        s.Press(KeyCode::RightArrow);
    });
    Step(50);
    EXPECT_NEAR(Cam()->eulerAngles().y, 40.0f, 0.01f);
    // One second at speed 10 covers 10 m, but a path bent through 40 degrees ends about 9.8 m from
    // its start, hence the lower bound.
    EXPECT_GT(Cam()->position().magnitude(), 9.0f);
}

TEST_F(UtilityCameraTest, SwayAndBoat) {
    Load(R"({"objects": [
      {"name": "Cam", "components": [{"type": "scr_camera", "fields": {"rotate_amount": 2}}]},
      {"name": "Boat", "position": [3, 1, 4], "components": [{"type": "Boat"}]}]})");
    const double t0 = Time::realtimeSinceStartup();
    // Exactly one frame, since the sway adds to the heading each frame and a second one would add
    // its own sine.
    Step(1);
    const double t1 = Time::realtimeSinceStartup();
    (void)t0;
    // One frame turns the heading by sin(real time) x rotate_amount.
    EXPECT_NEAR(Find("Cam")->transform()->eulerAngles().y, std::sin(static_cast<float>(t1)) * 2.0f, 1e-3f);

    auto* boat = Find("Boat")->transform();
    const float t = Time::time();
    EXPECT_NEAR(boat->position().y, 1.0f + 0.2f * std::sin(t), 1e-5f);
    EXPECT_NEAR(boat->position().x, 3.0f, 1e-6f);
    float roll = boat->localEulerAngles().z;
    // Euler angles read back as 0..360, so a roll of -2 arrives as 358 and is brought back before
    // the comparison.
    if (roll > 180.0f) roll -= 360.0f;
    EXPECT_NEAR(roll, std::sin(t + 1.5f) * 3.0f, 1e-3f);
}

}  // namespace
