#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

Renderer::~Renderer() { std::erase(List(), this); }

const std::vector<Renderer*>& Renderer::allRenderers() { return List(); }

void Renderer::OnEnable() {
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}

void Renderer::OnDisable() {
    std::erase(List(), this);
    // Its object's behaviours may be going away: visibility drops without callbacks.
    isVisible_ = false;
    seenThisRender_ = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!ownsMaterial_) {
        auto own = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        own->name = (sharedMaterial_ ? sharedMaterial_->name : std::string("Default-Material")) + " (Instance)";
        sharedMaterial_ = std::move(own);
        ownsMaterial_ = true;
    }
    return sharedMaterial_;
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = m ? std::move(m) : std::make_shared<Material>();
    ownsMaterial_ = true;
}

Renderer::Bounds Renderer::bounds() const {
    const Bounds local = localBounds();
    const Matrix4x4 m = transform()->localToWorldMatrix();
    // Extents of a transformed box: each world axis sums the absolute basis contributions.
    Bounds b;
    b.center = m.MultiplyPoint3x4(local.center);
    for (int row = 0; row < 3; ++row) {
        b.extents[row] = std::abs(m(row, 0)) * local.extents.x + std::abs(m(row, 1)) * local.extents.y +
                         std::abs(m(row, 2)) * local.extents.z;
    }
    return b;
}

}  // namespace engine
