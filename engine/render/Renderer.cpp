/*
 * Keeps the current world's list of enabled renderers, decides whether a renderer uses a shared
 * material or its own, and turns local bounds into cached world bounds. RenderSystem walks the
 * list for culling and reads the bounds there.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The world's enabled renderers.
struct RendererList {
    std::vector<Renderer*> renderers;
};

void Unlist(Renderer* r) {
    if (World* w = World::current())
        if (RendererList* l = w->FindService<RendererList>()) std::erase(l->renderers, r);
}
}  // namespace

Renderer::~Renderer() { Unlist(this); }

const std::vector<Renderer*>& Renderer::allRenderers() {
    static const std::vector<Renderer*> none;
    const RendererList* l = World::CurrentService<RendererList>();
    return l ? l->renderers : none;
}

void Renderer::OnEnable() {
    RendererList* l = World::CurrentService<RendererList>();
    if (l && std::find(l->renderers.begin(), l->renderers.end(), this) == l->renderers.end())
        l->renderers.push_back(this);
}

void Renderer::OnDisable() {
    Unlist(this);
    // Its object's behaviours may be going away: visibility drops without callbacks.
    isVisible_ = false;
    // Clearing both flags leaves them equal, so RenderSystem's closing comparison finds no
    // visibility change to report.
    seenThisRender_ = false;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!ownsMaterial_) {
        auto own =
            sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        own->name =
            (sharedMaterial_ ? sharedMaterial_->name : std::string("Default-Material")) + " (Instance)";
        // The copy takes the shared pointer's place, so sharedMaterial() returns it too from here
        // on; other renderers keep the original.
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
    const Transform* t = transform();
    const Matrix4x4& m = t->localToWorldMatrix();
    const std::uint64_t version = t->worldMatrixVersion();
    // The local box is compared as well as the version because it can change while the object
    // stays still, as when MeshRenderer::mesh is reassigned.
    if (version == boundsMatrixVersion_ && std::memcmp(&local, &boundsLocal_, sizeof(Bounds)) == 0)
        return bounds_;
    // Extents of a transformed box: each world axis sums the absolute basis contributions.
    Bounds b;
    b.center = m.MultiplyPoint3x4(local.center);
    // Absolute values keep opposite signs from cancelling. A box with half size 0.5 turned 45
    // degrees about y gets an x extent of 0.707 * 0.5 + 0.707 * 0.5, about 0.707.
    for (int row = 0; row < 3; ++row) {
        b.extents[row] = std::abs(m(row, 0)) * local.extents.x + std::abs(m(row, 1)) * local.extents.y +
                         std::abs(m(row, 2)) * local.extents.z;
    }
    boundsMatrixVersion_ = version;
    boundsLocal_ = local;
    bounds_ = b;
    return b;
}

}  // namespace engine
