#pragma once
// What the render system hands to whatever draws: the window layer implements it with OpenGL;
// NullRenderBackend draws nothing (headless runs and tests).
//
// Per camera, in depth order: BeginCamera, DrawRenderer for every renderer that passed the
// camera's culling, DrawParticles for every particle system with living particles on a layer
// the camera draws, EndCamera. GL::invertCulling() and the camera's matrices are read as they are
// at each call. References are valid for the call only.
namespace engine {

class Camera;
class ParticleSystem;
class Renderer;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    /// Clear (by the camera's clearFlags) and set up the camera's target and matrices.
    virtual void BeginCamera(const Camera& camera) = 0;
    virtual void DrawRenderer(const Camera& camera, const Renderer& renderer) = 0;
    /// The system's living particles (ParticleSystem::particlePositions); nothing by default.
    virtual void DrawParticles(const Camera& camera, const ParticleSystem& particles) {
        (void)camera;
        (void)particles;
    }
    virtual void EndCamera(const Camera& camera) = 0;
};

class NullRenderBackend final : public RenderBackend {
public:
    void BeginCamera(const Camera&) override {}
    void DrawRenderer(const Camera&, const Renderer&) override {}
    void EndCamera(const Camera&) override {}
};

}  // namespace engine
