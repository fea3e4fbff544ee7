// Camera view rectangles, oblique near planes, and particles: where they fly and that each camera
// hands its living particles to the backend.
#include <cmath>

#include "RenderTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using rendertest::RenderFixture;

namespace {

using CameraView = RenderFixture;

TEST_F(CameraView, AViewRectangleSizesThePixelsAndTheAspect) {
    Camera* cam = MakeCamera("Cam", Vector3::zero());
    EXPECT_EQ(cam->pixelWidth(), 1280);
    cam->rect = Vector4(0.5f, 0.25f, 0.5f, 0.5f);
    EXPECT_EQ(cam->pixelRect(), Vector4(640, 180, 640, 360));
    EXPECT_FLOAT_EQ(cam->aspect(), 640.0f / 360.0f);
    cam->rect = Vector4(0.75f, -1.0f, 2.0f, 3.0f);  // off the target: clamped to it
    EXPECT_EQ(cam->pixelRect(), Vector4(960, 0, 320, 720));
    cam->rect = Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(cam->pixelWidth(), 1) << "never below one pixel";
}

TEST_F(CameraView, AnObliqueProjectionPutsTheClipPlaneOnTheNearPlane) {
    Camera* cam = MakeCamera("Cam", Vector3::zero());
    // View space looks down -z: the plane y = -2 + 0.5 (z + 10) / 10 kept above, tilted.
    const Vector4 plane = Vector4(0.05f, 1.0f, -0.05f, 1.5f);
    const Matrix4x4 p = cam->CalculateObliqueMatrix(plane);
    // Points on the plane, in front of the camera.
    for (const Vector3 v : {Vector3(0, -1.0f, -5), Vector3(2, -1.6f, -20), Vector3(-3, -0.95f, -8)}) {
        Vector3 on = v;
        on.y = -(plane.x * on.x + plane.z * on.z + plane.w) / plane.y;
        const Vector4 clip = p * Vector4(on.x, on.y, on.z, 1.0f);
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-4f) << on.x << " " << on.y << " " << on.z;
    }
    // The rows that make x, y and w are the camera's own.
    const Matrix4x4 q = cam->projectionMatrix();
    for (int r : {0, 1, 3}) EXPECT_EQ(p.GetRow(r), q.GetRow(r));
}

TEST_F(CameraView, ADegenerateClipPlaneLeavesTheProjectionAsItIs) {
    const Matrix4x4 q = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    for (const Vector4 plane : {Vector4(0, 0, 0, 0), Vector4(NAN, 1, 0, 0), Vector4(0, 0, 0, 1)}) {
        const Matrix4x4 p = Camera::ObliqueProjection(q, plane);
        for (int r = 0; r < 4; ++r) EXPECT_EQ(p.GetRow(r), q.GetRow(r));
    }
}

TEST_F(CameraView, ParticlesFlyFromTheObjectAtTheirSpeedAndEachCameraDrawsThem) {
    MakeCamera("Cam", Vector3(0, 0, -10));
    auto* go = new GameObject("Spray");
    go->transform()->setPosition(Vector3(1, 2, 3));
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 75;
    ps->startSpeed = 4;
    ps->startLifetime = 10;
    Step(1);  // 1.5 particles' worth: one now
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_EQ(ps->particlePositions()[0], Vector3(1, 2, 3)) << "born at the object";
    ps->Stop();
    ps->transform()->setPosition(Vector3(50, 0, 0));  // flying particles leave their object behind
    Simulate(1.0f);
    ASSERT_EQ(ps->particlePositions().size(), 1u);
    const Vector3 d = ps->particlePositions()[0] - Vector3(1, 2, 3);
    EXPECT_NEAR(d.magnitude(), 4.0f, 0.1f) << "one second at 4 m/s";
    EXPECT_GE(d.y, 0.0f) << "upward half-sphere";
    backend.calls.clear();
    Step();
    EXPECT_EQ(backend.Joined(), "Begin:Cam Particles:Cam:Spray End:Cam");
}

TEST_F(CameraView, ASystemThatDoesNotLoopStopsEmittingAfterItsDuration) {
    auto* ps = (new GameObject("Burst"))->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->emission.rateOverTime = 20;
    ps->startLifetime = 5;
    Simulate(2.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    ps->Stop();
    ps->Play();  // a restart emits again
    Simulate(0.25f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 10);
}

}  // namespace
