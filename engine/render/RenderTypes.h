#pragma once
namespace engine {

/// Registers the render components (Camera, Light, Renderer, MeshRenderer, Skybox,
/// ParticleSystem, Animator) with their scene fields. Registering twice is harmless.
void RegisterRenderTypes();

}  // namespace engine
