#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Callbacks.h"  // after Behaviour.h, which it needs complete
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Calls `fn` on the live behaviours of `go` that take render callbacks. The component list is
// snapshotted: a callback may add or destroy components.
void Raise(GameObject* go, void (Behaviour::*fn)(), const char* name) {
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : go->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && (b->callbackMask() & kCbRender))
            receivers.emplace_back(b);
    for (auto& ref : receivers) {
        Behaviour* b = ref.get();
        if (!b || !World::IsLive(b)) continue;
        World::Guard(b, name, [&] { (b->*fn)(); });
    }
}

}  // namespace

bool RenderSystem::IsSeenBy(const Camera& camera, const Renderer& renderer) {
    const int layer = renderer.gameObject()->layer();
    if ((static_cast<unsigned>(camera.cullingMask) & (1u << layer)) == 0) return false;
    const Renderer::Bounds b = renderer.bounds();
    const float cullDistance = camera.layerCullDistances[static_cast<std::size_t>(layer)];
    if (cullDistance > 0.0f && Vector3::Distance(camera.transform()->position(), b.center) > cullDistance)
        return false;

    // The box is outside the frustum when all eight corners lie beyond one clip plane.
    const Matrix4x4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                             b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                             b.center.z + ((i & 4) ? b.extents.z : -b.extents.z));
        const Vector4 c = vp * Vector4(corner, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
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
        for (Renderer* r : Renderer::allRenderers())
            if (World::IsLive(r) && IsSeenBy(*cam, *r)) seen.emplace_back(r);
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
        backend_->EndCamera(*cam);
        Raise(cam->gameObject(), &Behaviour::OnPostRender, "OnPostRender");
    }

    // Visibility changes after every camera has drawn.
    std::vector<Ref<Renderer>> renderers(Renderer::allRenderers().begin(), Renderer::allRenderers().end());
    for (auto& ref : renderers) {
        Renderer* r = ref.get();
        if (!r || !World::IsLive(r) || r->seenThisRender_ == r->isVisible_) continue;
        r->isVisible_ = r->seenThisRender_;
        if (r->isVisible_) Raise(r->gameObject(), &Behaviour::OnBecameVisible, "OnBecameVisible");
        else Raise(r->gameObject(), &Behaviour::OnBecameInvisible, "OnBecameInvisible");
    }
}

}  // namespace engine
