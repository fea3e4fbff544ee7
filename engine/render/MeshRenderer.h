#pragma once
// Draws one of the primitive meshes with the renderer's material. Primitive sizes follow the
// usual conventions: Box 1 m cube, Sphere 1 m across, Capsule and Cylinder 1 m across and 2 m
// tall (along y), Plane 10 x 10 m in x-z, Quad 1 x 1 m in x-y facing -z; all centred.
//
// Scene fields: "mesh" (PrimitiveMesh as integer), "material" (see Material.h).
#include "engine/render/Renderer.h"

namespace engine {

enum class PrimitiveMesh : int { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };

class MeshRenderer : public Renderer {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;

    static void Reflect(TypeBuilder<MeshRenderer>& t) { t.Field("mesh", &MeshRenderer::mesh); }

protected:
    Bounds localBounds() const override;
};

}  // namespace engine
