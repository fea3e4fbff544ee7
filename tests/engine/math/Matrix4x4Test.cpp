#include <gtest/gtest.h>

#include "MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;
using mathtest::SameRotation;

namespace {
struct TrsCase {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
};
const TrsCase kTrsCases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                             {{1, 2, 3}, {30, -45, 10}, {2, 2, 2}},
                             {{-5, 0.5f, 100}, {80, 170, -60}, {0.5f, 3, 1.25f}},
                             {{7, -8, 9}, {-20, 10, 200}, {-1, 2, 0.1f}}};  // mirrored

TEST(Matrix4x4, ColumnMajorLayout) {
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_TRUE(t.GetColumn(3) == Vector4(1, 2, 3, 1));
    EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 1));

    Matrix4x4 m = Matrix4x4::zero();
    m.SetRow(1, {1, 2, 3, 4});
    m.SetColumn(3, {9, 8, 7, 6});
    EXPECT_EQ(m(1, 0), 1.0f);
    EXPECT_EQ(m(1, 3), 8.0f);  // column written last wins
    EXPECT_EQ(m.m[3 * 4 + 2], 7.0f);
    EXPECT_TRUE(m.transpose().GetColumn(1) == m.GetRow(1));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(t.isIdentity());
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    const Vector3 p(1, 2, 3);
    const Matrix4x4 m = Matrix4x4::TRS(p, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3::forward()), p + 2.0f * Vector3::right()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), 2.0f * Vector3::right()));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::forward()), p + 2.0f * Vector3::right()));
    for (const TrsCase& c : kTrsCases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Matrix4x4::TRS(c.pos, q, c.scale) ==
                    Matrix4x4::Translate(c.pos) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(c.scale));
    }
}

TEST(Matrix4x4, InverseRoundTripsTrs) {
    const Vector3 points[] = {{0, 0, 0}, {1, -2, 3}, {10, 20, -30}};
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = m.inverse();
        const Matrix4x4 product = m * inv;
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col) EXPECT_NEAR(product(r, col), r == col ? 1.0f : 0.0f, 1e-4f);
        for (const Vector3& p : points)
            EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, SingularInverseIsZero) {
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0.0f);
    EXPECT_TRUE(flat.inverse() == Matrix4x4::zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4, RotationAndLossyScaleRecoverTrs) {
    for (const TrsCase& c : kTrsCases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, q, c.scale);
        EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f));
        if (c.scale.x > 0.0f) {
            EXPECT_TRUE(SameRotation(m.rotation(), q, 0.01f));
        }
    }
}

TEST(Matrix4x4, MultiplyPointDividesByW) {
    Matrix4x4 m = Matrix4x4::identity();
    m(3, 2) = 1.0f;  // w = z + 1
    EXPECT_TRUE(Near(m.MultiplyPoint({2, 4, 1}), {1, 2, 0.5f}));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({2, 4, 1}), {2, 4, 1}));  // affine part ignores the w row
    EXPECT_TRUE(m * Vector4(2, 4, 1, 1) == Vector4(2, 4, 1, 2));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    const Case cases[] = {{60, 16.0f / 9.0f, 0.3f, 1000}, {90, 1, 1, 100}, {30, 0.5f, 0.01f, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zNear);
        const Matrix4x4 p = Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, -c.zNear}).z, -1.0f, 1e-5f);
        EXPECT_NEAR(p.MultiplyPoint({0, 0, -c.zFar}).z, 1.0f, 1e-4f);
        // The top edge of the frustum at any depth lands on y = 1, the right edge on x = 1.
        const float d = 0.5f * (c.zNear + c.zFar);
        const float halfHeight = d * std::tan(c.fov * engine::Mathf::Deg2Rad * 0.5f);
        const Vector3 corner = p.MultiplyPoint({halfHeight * c.aspect, halfHeight, -d});
        EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
        EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    }
    // Points in front of the camera (negative view z) get positive w.
    EXPECT_GT((Matrix4x4::Perspective(60, 1, 1, 10) * Vector4(0, 0, -5, 1)).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsBoxToUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 2, -1, 3, 0.5f, 10);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -1, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({2, 3, -10}), {1, 1, 1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({-1, 1, -5.25f}), {0, 0, 0}));
}

}  // namespace
