#include "engine/render/MeshRenderer.h"

namespace engine {

Renderer::Bounds MeshRenderer::localBounds() const {
    switch (mesh) {
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere: return {Vector3::zero(), Vector3(0.5f, 0.5f, 0.5f)};
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: return {Vector3::zero(), Vector3(0.5f, 1.0f, 0.5f)};
        case PrimitiveMesh::Plane: return {Vector3::zero(), Vector3(5.0f, 0.0f, 5.0f)};
        case PrimitiveMesh::Quad: return {Vector3::zero(), Vector3(0.5f, 0.5f, 0.0f)};
    }
    // An integer from a scene file that names no primitive: draw it as a box.
    return {Vector3::zero(), Vector3(0.5f, 0.5f, 0.5f)};
}

}  // namespace engine
