/*
 * Checks the vertex and index data of the built-in meshes on the CPU, without opening a window.
 * One table-driven test holds each primitive to its size, unit normals and winding; two smaller
 * ones pin the facing of the flat shapes and the fallback for an unknown enum value.
 */
#include "engine/render/gl/PrimitiveMeshes.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

using engine::BuildPrimitiveMesh;
using engine::MeshData;
using engine::PrimitiveMesh;
using engine::Vector3;

struct Case {
    PrimitiveMesh mesh;
    const char* name;
    Vector3 extents;  // half size, m (the sizes MeshRenderer's bounds promise)
    bool closed;      // a solid: every normal points away from the centre
};

const Case kCases[] = {
    {PrimitiveMesh::Box, "Box", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveMesh::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}, true},
    {PrimitiveMesh::Plane, "Plane", {5.0f, 0.0f, 5.0f}, false},
    {PrimitiveMesh::Quad, "Quad", {0.5f, 0.5f, 0.0f}, false},
};

// The GL backend culls faces that are not clockwise seen from outside: a triangle wound the
// other way, or a normal pointing in, would make that part of the body vanish or light wrongly.
TEST(PrimitiveMeshes, EveryPrimitiveFitsItsBoundsAndFacesOutward) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const MeshData m = BuildPrimitiveMesh(c.mesh);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);

        // The bounds start inside out, so the first vertex replaces both, and a mesh without
        // vertices fails the size check below.
        Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (const auto& v : m.vertices) {
            lo = Vector3::Min(lo, v.position);
            hi = Vector3::Max(hi, v.position);
            EXPECT_NEAR(v.normal.magnitude(), 1.0f, 1e-4f);
            if (c.closed) {
                // The solids are centred on the origin, so a vertex's position doubles as its
                // outward direction.
                EXPECT_GE(Vector3::Dot(v.normal, v.position), -1e-4f);
            }
        }
        // An extent of 0 demands flatness: all of the plane's vertices must have y within 1e-4 of
        // 0.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(hi[axis], c.extents[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(lo[axis], -c.extents[axis], 1e-4f) << "axis " << axis;
        }
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& d = m.vertices[m.indices[i + 2]];
            const Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            // The winding must agree with the stored normals. Corners (0,0,0), (0,0,1), (1,0,0)
            // give the cross product (0,1,0), which suits normals pointing up. The comparison is
            // strict, so a triangle without area fails too.
            ASSERT_GT(Vector3::Dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
        }
    }
}

// The centre-based check skips these two because they are not closed, and the winding check would
// still pass if normals and winding were both flipped. This fixes the side itself.
TEST(PrimitiveMeshes, FlatPrimitivesFaceTheirDocumentedWay) {
    for (const auto& v : BuildPrimitiveMesh(PrimitiveMesh::Plane).vertices)
        EXPECT_EQ(v.normal, Vector3::up());
    for (const auto& v : BuildPrimitiveMesh(PrimitiveMesh::Quad).vertices)
        EXPECT_EQ(v.normal, Vector3::back());
}

// The cast makes a value outside the named ones. Vertex count and indices are compared, not the
// positions.
TEST(PrimitiveMeshes, AValueNamingNoPrimitiveBuildsTheBox) {
    const MeshData box = BuildPrimitiveMesh(PrimitiveMesh::Box);
    const MeshData odd = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(42));
    EXPECT_EQ(odd.vertices.size(), box.vertices.size());
    EXPECT_EQ(odd.indices, box.indices);
}

}  // namespace
