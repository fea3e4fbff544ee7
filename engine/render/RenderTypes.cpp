/*
 * Registers the render component types by name as one module of the type registry, which
 * RegisterRenderTypes opens with its own address as the key.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry* registry) {
    TypeRegistry* r = TypeRegistry::BeginModule(registry, &RegisterRenderTypes);
    // Null ends the call before a type is registered.
    if (!r) return;
    r->Register<Camera>("Camera");
    r->Register<Light>("Light");
    r->Register<Renderer>("Renderer");
    r->Register<MeshRenderer, Renderer>("MeshRenderer");
    r->Register<Skybox>("Skybox");
    r->Register<ParticleSystem>("ParticleSystem");
    r->Register<Animator>("Animator");
}

}  // namespace engine
