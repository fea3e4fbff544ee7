// The showroom's camera as the player meets it in "SelectionMenu": a sideways drag orbits it
// about the cars, letting go it drifts on while facing them, and the Zoom button glides the view.
#include <cmath>

#include "FrontendTestSupport.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

using namespace frontendtest;

namespace {

class ShowroomOrbit : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        LoadGameScene("SelectionMenu");
        Step();
    }
    Transform* Cam() { return Find("Main Camera")->transform(); }
    /// Heading of the camera about the plinth's centre, degrees.
    float Bearing() {
        const Vector3 p = Cam()->position();
        return std::atan2(p.x, p.z) * 57.29578f;
    }
    void Next(ScriptInput::Action action) { script.At(Time::frameCount() + 1, std::move(action)); }
};

TEST_F(ShowroomOrbit, DragOrbitsTheCarsAndTheCameraDriftsOnFacingThem) {
    const float distance = Cam()->position().magnitude();
    Next([](ScriptInput& s) {
        s.SetMousePosition({640.0f, 400.0f});
        s.Press(KeyCode::Mouse0);
    });
    Step();
    const float before = Bearing();
    for (int i = 1; i <= 30; ++i) {
        const float x = 640.0f - 15.0f * static_cast<float>(i);  // a leftward drag
        Next([x](ScriptInput& s) { s.SetMousePosition({x, 400.0f}); });
        Step();
    }
    const float dragged = std::fabs(std::remainder(Bearing() - before, 360.0f));
    EXPECT_GT(dragged, 30.0f);  // 30 orbit steps of 150 degrees per second at 0.02 s: 90 degrees
    EXPECT_NEAR(Cam()->position().magnitude(), distance, 0.01f);

    Next([](ScriptInput& s) { s.Release(KeyCode::Mouse0); });
    Step();
    const float released = Bearing();
    Simulate(2.0f);
    EXPECT_NEAR(std::fabs(std::remainder(Bearing() - released, 360.0f)), 10.0f, 0.2f);
    const Vector3 toCars = (-Cam()->position()).normalized();
    EXPECT_GT(Vector3::Dot(Cam()->forward(), toCars), 0.999f);
}

TEST_F(ShowroomOrbit, TheZoomButtonGlidesInThenOut) {
    auto* camera = Find("Main Camera")->GetComponent<Camera>();
    ASSERT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    ASSERT_TRUE(ClickAndStep("Canvas/Zoom"));
    Simulate(10.0f);
    EXPECT_NEAR(camera->fieldOfView, 35.0f, 0.1f);
    ASSERT_TRUE(ClickAndStep("Canvas/Zoom"));
    Simulate(10.0f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 0.1f);
}

}  // namespace
