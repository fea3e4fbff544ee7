/*
 * Checks the camera's mathematics and the order in which cameras are drawn. Most tests place a
 * camera, take a point through its view and projection matrices or its screen and viewport
 * conversions, and compare the result with one worked out from the transform. Explicit matrices
 * and an explicit aspect override the computed values until they are reset. The last test sets up
 * several cameras, advances a frame and reads the recorded callbacks. The screen is 1280 by 720
 * pixels, so (640, 360) is its centre.
 */
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/render/Texture.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

class CameraTest : public RenderFixture {};

// Takes a world point to view space and then to clip space, with w set to 1 for a position. The
// result is not yet divided by w; callers do that to get depths from -1 to 1.
Vector4 Clip(const Camera& cam, const Vector3& world) {
    const Vector3 v = cam.worldToCameraMatrix().MultiplyPoint3x4(world);
    return cam.projectionMatrix() * Vector4(v, 1.0f);
}

struct Pose {
    const char* what;
    Vector3 position;
    Vector3 forward;
};
// The last direction is not of unit length (0.09 + 0.64 + 0.25 = 0.98), so the tests measure along
// transform()->forward() and not along this vector.
const Pose kPoses[] = {
    {"at origin along +z", Vector3(0, 0, 0), Vector3::forward()},
    {"turned right", Vector3(3, 1, -2), Vector3::right()},
    {"looking back and down", Vector3(-5, 10, 7), Vector3(0.3f, -0.8f, -0.5f)},
};

// View space has the camera at its origin and looks along negative z. For the pose "turned right"
// at (3, 1, -2), the point five units ahead is (8, 1, -2), which must become (0, 0, -5).
TEST_F(CameraTest, ViewSpaceLooksDownMinusZWithRightAsPlusX) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.what);
        Camera* cam = MakeCamera("Cam", p.position, p.forward);
        cam->transform()->setLocalScale(Vector3(2, 3, 4));  // scale never reaches the view
        const Transform* t = cam->transform();
        const Matrix4x4 w = cam->worldToCameraMatrix();
        EXPECT_TRUE(w.MultiplyPoint3x4(t->position() + t->forward() * 5.0f) == Vector3(0, 0, -5));
        EXPECT_TRUE(w.MultiplyPoint3x4(t->position() + t->right() * 2.0f) == Vector3(2, 0, 0));
        EXPECT_TRUE(w.MultiplyPoint3x4(t->position() + t->up() * 1.5f) == Vector3(0, 1.5f, 0));
        // Destroyed at once, so that the next pose starts without this camera.
        Object::DestroyImmediate(cam->gameObject());
    }
}

// Depth after the division by w must run from -1 at the near plane to 1 at the far plane, for
// perspective and orthographic cameras alike.
TEST_F(CameraTest, ProjectionMapsNearPlaneToMinusOneAndFarPlaneToPlusOne) {
    struct Case {
        const char* what;
        float fov, nearPlane, farPlane;
        bool ortho;
    };
    // An orthographic near plane may lie behind the camera, as the last case has it with -10; the
    // perspective cases all keep it positive.
    const Case cases[] = {
        {"default", 60, 0.3f, 1000, false},
        {"narrow, close far plane", 20, 1.0f, 50, false},
        {"wide", 110, 0.01f, 5000, false},
        {"orthographic", 60, 0.3f, 100, true},
        {"orthographic with negative near", 60, -10.0f, 10, true},
    };
    for (const Pose& p : kPoses) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.what) + ", " + c.what);
            Camera* cam = MakeCamera("Cam", p.position, p.forward);
            cam->fieldOfView = c.fov;
            cam->nearClipPlane = c.nearPlane;
            cam->farClipPlane = c.farPlane;
            cam->orthographic = c.ortho;
            const Transform* t = cam->transform();
            // Off the view axis too: depth must not depend on where in the view the point is.
            const Vector3 side = t->right() * 0.1f + t->up() * 0.05f;
            // The sideways shift grows with the near distance so that the point stays close to the
            // view axis. At a near plane of 0.01 an unscaled shift of 0.1 would be ten times the
            // depth. abs keeps the factor positive for the near plane at -10.
            const Vector4 nearClip =
                Clip(*cam, t->position() + t->forward() * c.nearPlane + side * std::abs(c.nearPlane));
            const Vector4 farClip = Clip(*cam, t->position() + t->forward() * c.farPlane + side);
            // Only strict bounds are checked because perspective depth is not linear. Halfway
            // between 0.3 and 1000 it is already about 0.9994, while an orthographic camera gives
            // 0 there.
            const Vector4 midClip =
                Clip(*cam, t->position() + t->forward() * ((c.nearPlane + c.farPlane) * 0.5f));
            EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-3f);
            EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-3f);
            EXPECT_GT(midClip.z / midClip.w, -1.0f);
            EXPECT_LT(midClip.z / midClip.w, 1.0f);
            Object::DestroyImmediate(cam->gameObject());
        }
    }
}

TEST_F(CameraTest, ScreenCentreRayRunsAlongForwardFromTheNearPlane) {
    for (const Pose& p : kPoses) {
        for (bool ortho : {false, true}) {
            SCOPED_TRACE(std::string(p.what) + (ortho ? ", orthographic" : ", perspective"));
            Camera* cam = MakeCamera("Cam", p.position, p.forward);
            cam->orthographic = ortho;
            const Transform* t = cam->transform();
            const Ray ray = cam->ScreenPointToRay(Vector3(640, 360, 0));
            EXPECT_TRUE(ray.direction == t->forward())
                << ray.direction.x << " " << ray.direction.y << " " << ray.direction.z;
            // The ray starts on the near plane and not at the camera's position, in both
            // projections.
            EXPECT_LT(Vector3::Distance(ray.origin, t->position() + t->forward() * cam->nearClipPlane),
                      1e-4f);
            Object::DestroyImmediate(cam->gameObject());
        }
    }
}

// Each pixel is sent out and back in two ways: along its ray to a point 25 units away, and through
// viewport coordinates at a chosen depth. Two opposite screen corners are included, where an error
// in scale would show most.
TEST_F(CameraTest, ScreenPointsRoundTripThroughRaysAndViewportPoints) {
    const Vector3 pixels[] = {{0, 0, 0}, {1280, 720, 0}, {100, 600, 0}, {1000, 50, 0}};
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Camera* cam = MakeCamera("Cam", Vector3(3, 1, -2), Vector3(0.3f, -0.2f, 1.0f));
        cam->orthographic = ortho;
        for (const Vector3& px : pixels) {
            const Ray ray = cam->ScreenPointToRay(px);
            const Vector3 s = cam->WorldToScreenPoint(ray.GetPoint(25.0f));
            EXPECT_NEAR(s.x, px.x, 0.05f);
            EXPECT_NEAR(s.y, px.y, 0.05f);

            // Viewport x and y are fractions of the screen, so pixel (100, 600) becomes (0.078125,
            // 0.8333). z is the distance in front of the camera and must come back as 12.
            const Vector3 viewport(px.x / 1280.0f, px.y / 720.0f, 12.0f);
            const Vector3 world = cam->ViewportToWorldPoint(viewport);
            const Vector3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, px.x, 0.05f);
            EXPECT_NEAR(back.y, px.y, 0.05f);
            EXPECT_NEAR(back.z, 12.0f, 1e-3f);
        }
        // A point behind the camera reports a negative distance.
        EXPECT_LT(cam->WorldToScreenPoint(cam->transform()->position() - cam->transform()->forward()).z,
                  0.0f);
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ExplicitMatricesHoldUntilReset) {
    Camera* cam = MakeCamera("Cam", Vector3(0, 0, 0));
    // Taken at the default field of view; setting 60 further down has to give this same matrix
    // again.
    const Matrix4x4 computed = cam->projectionMatrix();
    const Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.5f, 20);
    cam->setProjectionMatrix(custom);
    cam->fieldOfView = 30;  // ignored while the explicit matrix holds
    EXPECT_TRUE(cam->projectionMatrix() == custom);
    cam->ResetProjectionMatrix();
    EXPECT_FALSE(cam->projectionMatrix() == computed);  // follows the new field of view
    cam->fieldOfView = 60;
    EXPECT_TRUE(cam->projectionMatrix() == computed);

    // A view matrix that moves the world down by 2 stands for a camera at (0, 2, 0). That is why
    // the centre ray below starts at y = 2, and at minus the near distance in z.
    const Matrix4x4 view = Matrix4x4::Translate(Vector3(0, -2, 0));
    cam->setWorldToCameraMatrix(view);
    cam->transform()->setPosition(Vector3(10, 0, 0));
    EXPECT_TRUE(cam->worldToCameraMatrix() == view);
    // Screen rays follow the explicit matrices, not the transform.
    EXPECT_TRUE(cam->ScreenPointToRay(Vector3(640, 360, 0)).origin == Vector3(0, 2, -cam->nearClipPlane));
    cam->ResetWorldToCameraMatrix();
    // After the reset the view follows the transform again, including the move to x = 10 made
    // while the explicit matrix was in force.
    EXPECT_TRUE(cam->worldToCameraMatrix().MultiplyPoint3x4(Vector3(10, 0, 0)) == Vector3::zero());
}

// An aspect that was set wins over the target texture's, and the texture's wins over the screen's.
TEST_F(CameraTest, AspectComesFromScreenOrTargetUnlessSet) {
    Camera* cam = MakeCamera("Cam", Vector3::zero());
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
    cam->targetTexture = std::make_shared<RenderTexture>(512, 256, 16);
    EXPECT_EQ(cam->pixelWidth(), 512);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->setAspect(1.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // Each bad value logs one error and leaves the aspect at 1.5.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) cam->setAspect(bad);
    EXPECT_EQ(CountLogs(LogType::Error), 4);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
    // Falls back to the texture's 512 / 256 = 2, not to the screen's ratio.
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

// The far plane lies behind the near one, and a field of view of 0 would make the plain formula
// divide by tan(0) = 0. Matrix and rays must stay finite all the same.
TEST_F(CameraTest, NonsenseClipPlanesStillGiveAFiniteProjection) {
    Camera* cam = MakeCamera("Cam", Vector3::zero());
    cam->nearClipPlane = 0;
    cam->farClipPlane = -5;
    cam->fieldOfView = 0;
    const Matrix4x4 p = cam->projectionMatrix();
    for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
    EXPECT_TRUE(std::isfinite(cam->ScreenPointToRay(Vector3(10, 10, 0)).direction.x));
}

TEST_F(CameraTest, CamerasRenderByDepthAndMainIsTheFirstEnabledTaggedOne) {
    struct CameraSetup {
        const char* name;
        float depth;
        const char* tag;
        bool enabled;
        bool active;
    };
    const CameraSetup setups[] = {
        {"Hud", 5, "Untagged", true, true},
        {"OffMain", -3, "MainCamera", false, true},     // disabled: not main, not drawn
        {"HiddenMain", -2, "MainCamera", true, false},  // inactive object: likewise
        {"Main", 0, "MainCamera", true, true},
        {"Mirror", -1, "Untagged", true, true},
        {"SecondMain", 0, "MainCamera", true, true},  // same depth as Main: after it
    };
    for (const CameraSetup& s : setups) {
        Camera* cam = MakeCamera(s.name, Vector3::zero(), Vector3::forward(), s.depth, s.tag);
        // The recorder notes the camera callbacks under the object's name, which is how the
        // drawing order is read below.
        cam->gameObject()->AddComponent<rendertest::RenderRecorder>();
        cam->setEnabled(s.enabled);
        cam->gameObject()->SetActive(s.active);
    }
    // Six cameras less the disabled one and the one on an inactive object.
    EXPECT_EQ(Camera::allCamerasCount(), 4);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "Main");

    // Drawing goes by rising depth: -1, 0, 0, 5. Main and SecondMain tie and keep the order in
    // which they were made.
    Step();
    EXPECT_EQ(calls().Joined(".OnPreRender"),
              "Mirror.OnPreRender Main.OnPreRender SecondMain.OnPreRender Hud.OnPreRender");

    Find("Main")->SetActive(false);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "SecondMain");
    // Disabling the component is enough. The two cameras still in use, Mirror and Hud, are
    // untagged, so there is no main camera.
    Find("SecondMain")->GetComponent<Camera>()->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    Find("Hud")->tag = "MainCamera";  // the tag is read at each call
    EXPECT_EQ(Camera::main()->gameObject()->name(), "Hud");
    Object::Destroy(Find("Hud"));
    EXPECT_EQ(Camera::main(), nullptr);  // going at the end of the frame: no longer main
}

}  // namespace
