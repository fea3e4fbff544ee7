#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"  // after Behaviour.h, which it needs complete
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Frustum.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Calls `fn` on the live behaviours of `go` that take render callbacks. The component list is
// snapshotted: a callback may add or destroy components.
void Raise(GameObject* go, void (Behaviour::*fn)(), const char* name) {
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : go->components()) {
        // The registered type, when there is one, says whether this is a behaviour; the
        // object's transform never is.
        if (c.get() == go->transform()) continue;
        Behaviour* b = nullptr;
        if (const TypeInfo* type = c->typeInfo()) {
            if (type->isBehaviour) b = static_cast<Behaviour*>(c.get());
        } else {
            b = dynamic_cast<Behaviour*>(c.get());
        }
        if (b && (b->callbackMask() & kCbRender)) receivers.emplace_back(b);
    }
    for (auto& ref : receivers) {
        Behaviour* b = ref.get();
        if (!b || !World::IsLive(b)) continue;
        World::Guard(b, name, [&] { (b->*fn)(); });
    }
}

// What culling needs of a camera, made once per camera per render.
struct CameraView {
    explicit CameraView(const Camera& camera)
        : mask(static_cast<unsigned>(camera.cullingMask)),
          position(camera.transform()->position()),
          cullDistances(&camera.layerCullDistances),
          frustum(camera.projectionMatrix() * camera.worldToCameraMatrix()) {}

    bool Sees(const Renderer& renderer) const {
        const int layer = renderer.gameObject()->layer();
        if ((mask & (1u << layer)) == 0) return false;
        const Renderer::Bounds b = renderer.bounds();
        const float cullDistance = (*cullDistances)[static_cast<std::size_t>(layer)];
        if (cullDistance > 0.0f && Vector3::Distance(position, b.center) > cullDistance) return false;
        return frustum.Touches(b.center, b.extents);
    }

    unsigned mask;
    Vector3 position;
    const std::array<float, 32>* cullDistances;
    Frustum frustum;
};

}  // namespace

bool RenderSystem::IsSeenBy(const Camera& camera, const Renderer& renderer) {
    return CameraView(camera).Sees(renderer);
}

void RenderSystem::OnRender() {
    std::vector<Ref<Camera>> cameras(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cameras.begin(), cameras.end(), [](const Ref<Camera>& a, const Ref<Camera>& b) {
        return a.get()->depth < b.get()->depth;
    });
    for (Renderer* r : Renderer::allRenderers()) r->seenThisRender_ = false;

    std::vector<Ref<Renderer>> seen;
    for (auto& camRef : cameras) {
        Camera* cam = camRef.get();
        if (!cam || !World::IsLive(cam)) continue;

        seen.clear();
        const CameraView view(*cam);
        for (Renderer* r : Renderer::allRenderers())
            if (World::IsLive(r) && view.Sees(*r)) seen.emplace_back(r);
        for (auto& ref : seen)
            if (Renderer* r = ref.get(); r && World::IsLive(r))
                Raise(r->gameObject(), &Behaviour::OnWillRenderObject, "OnWillRenderObject");

        if (!camRef.get() || !World::IsLive(cam)) continue;
        Raise(cam->gameObject(), &Behaviour::OnPreRender, "OnPreRender");
        if (!camRef.get() || !World::IsLive(cam)) continue;

        backend_->BeginCamera(*cam);
        for (auto& ref : seen) {
            Renderer* r = ref.get();
            if (!r || !World::IsLive(r)) continue;
            r->seenThisRender_ = true;
            backend_->DrawRenderer(*cam, *r);
        }
        for (ParticleSystem* p : ParticleSystem::allParticleSystems())
            if (p->particleCount() > 0 && (view.mask & (1u << p->gameObject()->layer())) != 0)
                backend_->DrawParticles(*cam, *p);
        backend_->EndCamera(*cam);
        Raise(cam->gameObject(), &Behaviour::OnPostRender, "OnPostRender");
    }

    // Visibility changes after every camera has drawn. Only renderers that change now are
    // listed: a callback can switch others off, which clears both flags, never set them apart.
    std::vector<Ref<Renderer>> changed;
    for (Renderer* r : Renderer::allRenderers())
        if (r->seenThisRender_ != r->isVisible_) changed.emplace_back(r);
    for (auto& ref : changed) {
        Renderer* r = ref.get();
        if (!r || !World::IsLive(r) || r->seenThisRender_ == r->isVisible_) continue;
        r->isVisible_ = r->seenThisRender_;
        if (r->isVisible_) Raise(r->gameObject(), &Behaviour::OnBecameVisible, "OnBecameVisible");
        else Raise(r->gameObject(), &Behaviour::OnBecameInvisible, "OnBecameInvisible");
    }
}

}  // namespace engine
