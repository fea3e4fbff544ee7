#pragma once
// A planar mirror on the water surface it sits on. Per surface it keeps a reflection camera (an
// object of its own, never saved) that sees the scene mirrored in the surface's plane, with its
// near plane cut along the surface so nothing below the water shows, rendering into one texture
// that every surface shares. After all frame work it updates that camera's matrices and hands the
// ocean material "_ReflectionTex", "_ProjMatrix", "_Alpha" and the shader's level of detail:
// 100 (reflection off, opaque), 150 (off, translucent), 200 (on, opaque), 250 (on, translucent).
//
// The shared texture is held with shared ownership: disabling a surface drops the shared slot
// (the next surface that needs it makes a new one) but a camera or material still holding the
// old one keeps it alive until it takes the new one, so nothing ever samples a dead texture.
// With reflection off the camera and material keep their last matrices; only the level of
// detail and "_Alpha" are set.
//
// Faults mended: a surface with a zero (or non-finite) world scale component divides that axis
// by 1 instead of 0 in "_ProjMatrix"; a degenerate clip plane leaves the projection as it is
// (engine::Camera::ObliqueProjection). No material: the frame step does nothing, logged once.
//
// Scene fields: m_ReflectLayers, oceanMaterial, cam, enableMirrorReflection, alpha.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class MirrorReflection : public engine::Behaviour {
public:
    static constexpr int kWaterLayer = 4;  ///< never drawn in the reflection

    int m_ReflectLayers = -1;
    std::shared_ptr<engine::Material> oceanMaterial;
    engine::Ref<engine::Camera> cam;
    bool enableMirrorReflection = true;
    float alpha = 1.0f;

    int textureSize = 512;
    float clipPlaneOffset = 0.1f;
    engine::Ref<engine::Camera> reflectionCamera;

    /// The texture all surfaces share; null until a surface with reflection on needs it.
    static std::shared_ptr<engine::RenderTexture> m_ReflectionTexture;

    /// The first MirrorReflection in the scene (cached); may be null.
    static MirrorReflection* instance();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// Steps 1 to 16 of the frame (see the top of this file).
    void FrameStep();
    engine::Camera* EnsureReflectionObjects(engine::Camera& mirrored);
    static void CopyCameraSettings(const engine::Camera& source, engine::Camera* destination);
    /// The mirror in plane (a, b, c, d) with unit normal (a, b, c).
    static engine::Matrix4x4 BuildReflectionMatrix(const engine::Vector4& plane);
    /// The plane through point + normal * clipPlaneOffset in `camera`'s view space.
    engine::Vector4 ToCameraSpacePlane(const engine::Camera& camera, const engine::Vector3& point,
                                       const engine::Vector3& normal, float side) const;
    static void MakeProjectionOblique(engine::Matrix4x4& projection, const engine::Vector4& clipPlane);
    /// T x projection x worldToCamera x S: clip space to 0..1 texture space, S undoing `scale`.
    static engine::Matrix4x4 TextureProjection(const engine::Matrix4x4& projection,
                                               const engine::Matrix4x4& worldToCamera,
                                               const engine::Vector3& scale);

    static void Reflect(engine::TypeBuilder<MirrorReflection>& t);

private:
    static engine::Ref<MirrorReflection> cachedInstance_;
    bool missingMaterialLogged_ = false;
};

}  // namespace game
