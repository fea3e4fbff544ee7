#pragma once
// The primitive meshes as vertex and index arrays, built on the CPU (no GL here), in the sizes
// MeshRenderer documents: Box 1 m cube, Sphere 1 m across, Capsule and Cylinder 1 m across and
// 2 m tall along y, Plane 10 x 10 m in x-z facing +y, Quad 1 x 1 m in x-y facing -z; all centred.
//
// Winding: every triangle (a, b, c) satisfies Dot(Cross(b - a, c - a), outward normal) > 0. In the
// engine's left-handed world that is clockwise seen from outside, so the GL backend sets
// glFrontFace(GL_CW) and culls back faces. Normals are unit length and point out of the surface;
// uv runs 0..1 over each face (Box, Plane, Quad) or around and up the body (Sphere, Capsule,
// Cylinder sides).
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshVertex {
    Vector3 position;  ///< m, object space
    Vector3 normal;    ///< unit, outward
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle
};

/// The mesh of `mesh`; a value that names no primitive gives the box (as MeshRenderer's bounds do).
/// `segments`: divisions around the round bodies (at least 8; fewer is raised to 8).
MeshData BuildPrimitiveMesh(PrimitiveMesh mesh, int segments = 24);

}  // namespace engine
