#pragma once
namespace engine {

class TypeRegistry;

/// Registers the render components (Camera, Light, Renderer, MeshRenderer, Skybox,
/// ParticleSystem, Animator) with their scene fields. Null `registry`: TypeRegistry::Get().
/// Harmless again (TypeRegistry.h: modules).
void RegisterRenderTypes(TypeRegistry* registry = nullptr);

}  // namespace engine
