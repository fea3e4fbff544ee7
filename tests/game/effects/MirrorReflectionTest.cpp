// The mirror water: level of detail and opacity, the mirror plane and matrices, the oblique near
// plane of the reflection camera, the one texture shared by every surface, and reflection off.
#include <cmath>
#include <memory>
#include <string>

#include "EffectsTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/MirrorReflection.h"

using namespace engine;
using game::MirrorReflection;

namespace {

// Builds scenes from one main camera and one or more water surfaces. Load has already run a frame
// when it returns, so the tests read the mirror's results straight after it.
class Mirror : public effectstest::EffectsFixture {
protected:
    // Gives one JSON object, without a trailing comma, so that surfaces can be joined with ", ".
    // The layer of 4 matters: the culling mask test looks for exactly that bit.
    static std::string Surface(const std::string& name, float height, bool on = true, float alpha = 1.0f,
                               const std::string& scale = "[1, 1, 1]") {
        return R"({"name": ")" + name + R"(", "layer": 4, "position": [0, )" + std::to_string(height) +
               R"(, 0], "scale": )" + scale +
               R"(, "components": [{"type": "MeshRenderer", "fields": {"mesh": 4, "material": {"shader": "Water"}}},
                   {"type": "MirrorReflection", "fields": {"enableMirrorReflection": )" +
               (on ? "true" : "false") + R"(, "alpha": )" + std::to_string(alpha) + "}}]}";
    }
    // The camera is both pitched by 20 and yawed by 10 degrees so that a test can tell which of
    // the two the reflection camera takes over. The text ends the camera with a comma, so at least
    // one surface must follow.
    static std::string Scene(const std::string& surfaces) {
        return R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 5, -10], "rotation": [20, 10, 0],
                   "components": [{"type": "Camera", "fields": {"depth": 2}}]}, )" +
               surfaces;
    }
    MirrorReflection* M(const std::string& name) { return Get<MirrorReflection>(name); }
    // Counts the main camera as well, so a scene with one reflecting surface gives 2.
    int CameraCount() const { return static_cast<int>(Camera::allCameras().size()); }
};

TEST_F(Mirror, AlphaIsClampedAndPicksTheShadersLevelOfDetail) {
    struct Case {
        bool on;
        float alpha;
        float stored;
        int lod;
    };
    // Alpha is clamped to 0 to 1 first, and the level is chosen from the clamped value: 200 with
    // reflection and 100 without when opaque, and 50 more when alpha is below 1. So 1.7 counts as
    // opaque and gives 200 or 100, while -3 becomes 0 and gives 150.
    const Case cases[] = {{true, 1.7f, 1.0f, 200},
                          {false, 1.7f, 1.0f, 100},
                          {true, 0.7f, 0.7f, 250},
                          {false, 0.7f, 0.7f, 150},
                          {false, -3.0f, 0.0f, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.on) + " " + std::to_string(c.alpha));
        Load(Scene(Surface("Water", 0.0f, c.on, c.alpha)));
        MirrorReflection* m = M("Water");
        EXPECT_FLOAT_EQ(m->alpha, c.stored);
        EXPECT_EQ(m->oceanMaterial->shader->maximumLOD(), c.lod);
        EXPECT_FLOAT_EQ(m->oceanMaterial->GetFloat("_Alpha"), c.stored);
        EXPECT_EQ(m->oceanMaterial, Get<MeshRenderer>("Water")->sharedMaterial())
            << "the renderer's own material";
    }
}

TEST_F(Mirror, TheMirrorPlaneOfALevelSurfaceReflectsHeightsAboutItPlusTheOffset) {
    const float h = 3.0f;
    // The plane holds the points where y - h - 0.1 = 0, that is y = 3.1 for a surface at 3. A
    // point at height 5 therefore goes to 6.2 - 5 = 1.2, with x and z unchanged.
    const Vector4 plane(0, 1, 0, -h - 0.1f);
    const Matrix4x4 m = MirrorReflection::BuildReflectionMatrix(plane);
    EXPECT_EQ(m.MultiplyPoint(Vector3(2, 5, -7)), Vector3(2, 2 * (h + 0.1f) - 5, -7));
    EXPECT_EQ(m.MultiplyPoint(Vector3(1, h + 0.1f, 4)), Vector3(1, h + 0.1f, 4)) << "the plane stays put";

    Load(Scene(Surface("Water", h)));
    MirrorReflection* mirror = M("Water");
    Camera* r = mirror->reflectionCamera.get();
    ASSERT_NE(r, nullptr);
    Camera* cam = Camera::main();
    // The reflection camera sees a point where the main camera would see its mirror image.
    const Vector3 p(1, 6, 8), image(1, 2 * (h + 0.1f) - 6, 8);
    // With p at height 6 the image is at 6.2 - 6 = 0.2. The two views agree because the reflection
    // camera's view is the main camera's view applied after the mirroring.
    EXPECT_EQ(r->worldToCameraMatrix().MultiplyPoint(p), cam->worldToCameraMatrix().MultiplyPoint(image));
    EXPECT_EQ(r->depth, cam->depth - 1);
    // 1 << 4 is the bit of the layer that Surface assigns. The check of bit 0 below shows that the
    // mask was not simply emptied.
    EXPECT_EQ(r->cullingMask & (1 << 4), 0) << "the water's layer is never reflected";
    EXPECT_NE(r->cullingMask & 1, 0);
    EXPECT_EQ(r->gameObject()->name(), "Mirror Refl Camera id" + std::to_string(mirror->GetInstanceID()) +
                                           " for " + std::to_string(cam->GetInstanceID()));
    // The transform itself is not mirrored: it copies the main camera's position and drops the
    // pitch of 20 degrees. The mirroring lives in the view matrix alone, so the transform does not
    // tell where the reflection is seen from.
    EXPECT_EQ(r->transform()->position(), cam->transform()->position());
    EXPECT_NEAR(r->transform()->eulerAngles().x, 0.0f, 1e-3f) << "level, with the camera's yaw";
    EXPECT_NEAR(r->transform()->eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(Mirror, PointsOnTheWaterMapToTheReflectionCamerasNearPlane) {
    Load(Scene(Surface("Water", 1.5f)));
    Camera* r = M("Water")->reflectionCamera.get();
    ASSERT_NE(r, nullptr);
    // 1.6 is the surface height of 1.5 plus the offset of 0.1. Three points spread in x and z show
    // that the plane as a whole, not one spot on it, lands at a clip depth of -1 after the divide
    // by w.
    for (const Vector3 w : {Vector3(0, 1.6f, 5), Vector3(-4, 1.6f, 20), Vector3(6, 1.6f, 40)}) {
        const Vector3 v = r->worldToCameraMatrix().MultiplyPoint(w);
        const Vector4 clip = r->projectionMatrix() * Vector4(v.x, v.y, v.z, 1);
        EXPECT_NEAR(clip.z / clip.w, -1.0f, 1e-3f) << w.x << " " << w.z;
    }
    // Sampling uses the main camera's own projection: a water point lands where it is on screen.
    Camera* cam = Camera::main();
    const Matrix4x4 tex = M("Water")->oceanMaterial->GetMatrix("_ProjMatrix");
    // This point lies at 1.5, on the surface that is drawn, without the offset of the clip plane.
    // Dividing its pixel position by the 1280 by 720 screen gives the 0 to 1 range used for
    // sampling.
    const Vector3 w(2, 1.5f, 12);
    const Vector4 uv = tex * Vector4(w.x, w.y, w.z, 1);
    const Vector3 screen = cam->WorldToScreenPoint(w);
    EXPECT_NEAR(uv.x / uv.w, screen.x / 1280.0f, 1e-3f);
    EXPECT_NEAR(uv.y / uv.w, screen.y / 720.0f, 1e-3f);
}

TEST_F(Mirror, TwoSurfacesShareOneTextureThatOutlivesTheSurfaceThatDropsIt) {
    Load(Scene(Surface("A", 0.0f) + ", " + Surface("B", 0.5f)));
    Step();  // each camera's first render went to the screen; from now on they draw into the texture
    // Holding a copy keeps the old texture alive, so a new one cannot get the same address and the
    // later comparison of first with second is meaningful.
    const std::shared_ptr<RenderTexture> first = MirrorReflection::m_ReflectionTexture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 512);
    EXPECT_EQ(first->depth(), 16);
    EXPECT_TRUE(first->isPowerOfTwo);
    EXPECT_EQ(first->name.rfind("__MirrorReflection", 0), 0u);
    Camera* b = M("B")->reflectionCamera.get();
    EXPECT_EQ(M("A")->reflectionCamera->targetTexture, first);
    EXPECT_EQ(b->targetTexture, first);
    EXPECT_EQ(M("B")->oceanMaterial->GetTexture("_ReflectionTex"), first);

    // Disabling one surface empties the static slot although B still draws into that texture. On
    // the next frame B finds the slot empty, makes a new texture and hands it to its material.
    M("A")->setEnabled(false);
    EXPECT_EQ(MirrorReflection::m_ReflectionTexture, nullptr) << "the shared slot is dropped at once";
    EXPECT_EQ(M("A")->reflectionCamera.get(), nullptr);
    EXPECT_EQ(b->targetTexture, first) << "B's camera still holds a live texture";
    const std::weak_ptr<RenderTexture> old = first;
    Step();
    const std::shared_ptr<RenderTexture> second = MirrorReflection::m_ReflectionTexture;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "B made a new one";
    EXPECT_EQ(M("B")->oceanMaterial->GetTexture("_ReflectionTex"), second);
    EXPECT_EQ(b->targetTexture, second) << "B's camera took it after its render";
    EXPECT_EQ(CameraCount(), 2) << "A's camera is gone";
    M("A")->setEnabled(true);
    // Two frames, as at the top of the test, because a new camera gets its target texture after
    // its first render. A joins the texture that B made instead of making a third.
    Step(2);
    EXPECT_EQ(CameraCount(), 3) << "A made its camera anew";
    EXPECT_EQ(M("A")->reflectionCamera->targetTexture, second);
}

TEST_F(Mirror, WithReflectionOffNoCameraOrTextureIsEverMade) {
    Load(Scene(Surface("Water", 0.0f, false)));
    Step(5);
    // The slot is static, so this also relies on earlier tests having left it empty.
    EXPECT_EQ(MirrorReflection::m_ReflectionTexture, nullptr);
    EXPECT_EQ(M("Water")->reflectionCamera.get(), nullptr);
    EXPECT_EQ(CameraCount(), 1);
    EXPECT_FALSE(M("Water")->oceanMaterial->HasProperty("_ReflectionTex"));
}

TEST_F(Mirror, AZeroScaleSurfaceStillGivesAFiniteSamplingMatrix) {
    // An x scale of 0 makes the surface's own matrix singular. Dividing by that scale would put
    // infinities or NaN into the sampling matrix.
    Load(Scene(Surface("Water", 0.0f, true, 1.0f, "[0, 1, 2]")));
    const Matrix4x4 tex = M("Water")->oceanMaterial->GetMatrix("_ProjMatrix");
    for (float v : tex.m) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(Mirror, AClipPlaneComponentOfZeroGivesZeroInTheCornerOfTheObliqueProjection) {
    // For a plane (0, 1, 0, d) the corner is (0, 1, 1, 1): the result equals the formula worked
    // by hand with that corner, not with (1, 1, 1, 1).
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    const Vector4 plane(0, 1, 0, 2);
    Matrix4x4 oblique = p;
    MirrorReflection::MakeProjectionOblique(oblique, plane);
    const Vector4 q = p.inverse() * Vector4(0, 1, 1, 1);
    // The scale makes c dot q equal 2. Row 2 as c minus row 3 gives clip z = c dot v - w, so a
    // point on the plane has z = -w, the near plane, and q with w = 1 has z = 2 - 1 = 1, the far
    // plane.
    const Vector4 c = plane * (2.0f / Vector4::Dot(plane, q));
    EXPECT_EQ(oblique.GetRow(2), c - p.GetRow(3));
}

}  // namespace
