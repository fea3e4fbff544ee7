/*
 * Brackets each render of the reflection camera with reversed culling, which is global state and
 * must be restored for other cameras.
 */
#include "game/effects/ReflectionCameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "game/effects/MirrorReflection.h"

namespace game {

void ReflectionCameraControl::OnPreRender() { engine::GL::setInvertCulling(true); }

void ReflectionCameraControl::OnPostRender() {
    // Repeated after each render so that a replaced shared texture is picked up.
    if (engine::Camera* camera = gameObject()->GetComponent<engine::Camera>())
        camera->targetTexture = MirrorReflection::m_ReflectionTexture;
    engine::GL::setInvertCulling(false);
}

void ReflectionCameraControl::OnDestroy() { engine::GL::setInvertCulling(false); }

void ReflectionCameraControl::Reflect(engine::TypeBuilder<ReflectionCameraControl>&) {}

}  // namespace game
