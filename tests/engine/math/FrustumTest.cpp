// Frustum: a box tested by centre and extents against the six planes decides as the clip-space
// test of its eight corners does.
#include "engine/math/Frustum.h"

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

using namespace engine;

// The box is outside when all eight corners lie beyond one clip plane.
bool CornersTouch(const Matrix4x4& vp, const Vector3& c, const Vector3& e) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y),
                             c.z + ((i & 4) ? e.z : -e.z));
        const Vector4 p = vp * Vector4(corner, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

// A camera's view-projection: view space looks down -z, as Camera makes it.
Matrix4x4 ViewProjection(const Matrix4x4& projection, const Vector3& position, const Quaternion& rotation) {
    return projection * Matrix4x4::Scale(Vector3(1, 1, -1)) *
           Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

TEST(Frustum, BoxesDecideAsTheirCornersDoForManyViews) {
    std::mt19937 rng(20240611u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int seen = 0, culled = 0;
    for (int view = 0; view < 200; ++view) {
        const bool ortho = view % 4 == 3;
        const float n = uniform(0.01f, 2.0f);
        const float f = n + uniform(1.0f, 800.0f);
        const float aspect = uniform(0.5f, 2.5f);
        const Matrix4x4 projection = ortho ? Matrix4x4::Ortho(-10 * aspect, 10 * aspect, -10, 10, n, f)
                                           : Matrix4x4::Perspective(uniform(10.0f, 120.0f), aspect, n, f);
        const Vector3 position(uniform(-100, 100), uniform(-10, 50), uniform(-100, 100));
        const Quaternion rotation = Quaternion::Euler(uniform(-80, 80), uniform(0, 360), uniform(-30, 30));
        const Matrix4x4 vp = ViewProjection(projection, position, rotation);
        const Frustum frustum(vp);
        for (int box = 0; box < 200; ++box) {
            const Vector3 c(uniform(-300, 300), uniform(-100, 150), uniform(-300, 300));
            const Vector3 e(uniform(0, 20), uniform(0, 20), uniform(0, 20));
            const bool expected = CornersTouch(vp, c, e);
            ASSERT_EQ(frustum.Touches(c, e), expected) << "view " << view << " box " << box;
            (expected ? seen : culled) += 1;
        }
    }
    // Both answers were exercised.
    EXPECT_GT(seen, 2000);
    EXPECT_GT(culled, 2000);
}

TEST(Frustum, EdgeCasesOfTheBox) {
    const Matrix4x4 vp =
        ViewProjection(Matrix4x4::Perspective(60, 1, 0.3f, 100), Vector3::zero(), Quaternion::identity());
    const Frustum frustum(vp);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vector3 center, extents;
        bool touches;
    };
    const Case cases[] = {
        {"a point ahead", {0, 0, 10}, {0, 0, 0}, true},
        {"a point behind", {0, 0, -10}, {0, 0, 0}, false},
        {"a box round the camera", {0, 0, 0}, {1, 1, 1}, true},
        {"a box across the far plane", {0, 0, 100}, {1, 1, 5}, true},
        {"a box just beyond the far plane", {0, 0, 110}, {1, 1, 5}, false},
        {"a box off to the side", {200, 0, 10}, {1, 1, 5}, false},
        {"a slab beside the view beyond no single plane counts as touching",
         {200, 0, 10},
         {1, 1000, 1000},
         true},
        {"NaN centre", {nan, 0, 10}, {1, 1, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.Touches(c.center, c.extents), c.touches) << c.what;
        EXPECT_EQ(CornersTouch(vp, c.center, c.extents), c.touches) << c.what << " (corners)";
    }
}

}  // namespace
