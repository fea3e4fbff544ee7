#pragma once
// Renders the cameras once per frame, after the late-frame callbacks. Add it to the world
// (World::AddSystem) and keep it alive while the world runs:
//
//   engine::RenderSystem render;          // or RenderSystem render(&glBackend);
//   world.AddSystem(&render);
//
// Per frame, for each enabled camera on an active object in order of depth (equal depths in
// enable order):
//   1. culling: an enabled renderer on an active object is seen when its layer is in the
//      camera's cullingMask, its bounds centre lies within the layer's cull distance (when that
//      is above 0), and its bounds touch the view frustum of the camera's matrices (the
//      view-projection and its planes are made once per camera, then each box is tested by its
//      centre and extents);
//   2. OnWillRenderObject on the behaviours of each seen renderer's object;
//   3. OnPreRender on the behaviours of the camera's object;
//   4. the backend draws: BeginCamera, DrawRenderer per seen renderer, DrawParticles per
//      enabled particle system with living particles on a layer in the cullingMask, EndCamera;
//   5. OnPostRender on the behaviours of the camera's object.
// After all cameras, each renderer whose visibility changed gets OnBecameVisible or
// OnBecameInvisible on the behaviours of its object (isVisible changes at the same time).
// A camera or renderer switched off by an earlier callback of the same frame is skipped.
// Callbacks run inside the frame loop's fault guard.
#include "engine/core/WorldSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public WorldSystem {
public:
    /// `backend` is not owned and must outlive the system; null draws nothing.
    explicit RenderSystem(RenderBackend* backend = nullptr) { setBackend(backend); }

    RenderBackend* backend() const { return backend_; }
    void setBackend(RenderBackend* backend) { backend_ = backend ? backend : &null_; }

    void OnRender() override;

    /// Would `camera` draw `renderer` now (step 1 above)? Enabled flags are not checked.
    static bool IsSeenBy(const Camera& camera, const Renderer& renderer);

private:
    NullRenderBackend null_;
    RenderBackend* backend_ = &null_;
};

}  // namespace engine
