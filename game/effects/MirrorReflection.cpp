/*
 * Renders a planar reflection through a second camera and feeds it to the ocean material. Each
 * LateUpdate runs FrameStep, which sets the material's detail and opacity, makes the texture and
 * camera if they are absent, and then derives view, clip plane and projection in that order, since
 * each builds on the one before. The static texture is shared with ReflectionCameraControl, which
 * assigns it to the camera after a render. OnDisable undoes the set-up, and a later frame with
 * reflection on builds it again.
 */
#include "game/effects/MirrorReflection.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skybox.h"
#include "game/effects/ReflectionCameraControl.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

std::shared_ptr<engine::RenderTexture> MirrorReflection::m_ReflectionTexture;
engine::Ref<MirrorReflection> MirrorReflection::cachedInstance_;

// The search runs only while the cached reference is empty, so with no surface in the scene it is
// repeated on each call.
MirrorReflection* MirrorReflection::instance() {
    if (!cachedInstance_) cachedInstance_ = engine::FindObjectOfType<MirrorReflection>();
    return cachedInstance_.get();
}

// A material that is already set wins over the renderer's. If both are absent, FrameStep logs and
// stops.
void MirrorReflection::Awake() {
    if (!oceanMaterial)
        if (engine::Renderer* r = gameObject()->GetComponent<engine::Renderer>())
            oceanMaterial = r->sharedMaterial();
}

void MirrorReflection::LateUpdate() { FrameStep(); }

void MirrorReflection::OnDisable() {
    // Dropping the shared slot: whoever still holds the old texture keeps it until it takes
    // the next one.
    m_ReflectionTexture.reset();
    if (engine::Camera* c = reflectionCamera.get()) {
        c->setEnabled(false);
        // The camera sits on a root object of its own, so it has to be destroyed explicitly.
        // Clearing the reference below lets EnsureReflectionObjects make a new one.
        engine::Object::Destroy(c->gameObject());
    }
    reflectionCamera = nullptr;
}

void MirrorReflection::FrameStep() {
    if (!oceanMaterial) {
        if (!missingMaterialLogged_)
            engine::Debug::LogError("MirrorReflection on '" + gameObject()->path() +
                                    "': no ocean material (none set and no renderer material)");
        // Set once and not cleared, so the error does not repeat every frame.
        missingMaterialLogged_ = true;
        return;
    }
    // 1. Level of detail and opacity.
    int lod = enableMirrorReflection ? 200 : 100;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha < 1.0f) lod += 50;
    // The limit is set on the shader object, while the opacity goes to the material.
    oceanMaterial->shader->setMaximumLOD(lod);
    oceanMaterial->SetFloat("_Alpha", alpha);
    // 2-4.
    if (!enableMirrorReflection) return;
    // The main camera is stored in cam, so later frames keep using it while the reference holds.
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    engine::Camera& mirrored = *cam;
    // 5-7.
    engine::Camera* r = EnsureReflectionObjects(mirrored);
    const Vector3 p = transform()->position();
    const Vector3 n = transform()->up();
    CopyCameraSettings(mirrored, r);
    // 8-10.
    const Vector4 plane(n.x, n.y, n.z, -Vector3::Dot(n, p) - clipPlaneOffset);
    const Matrix4x4 m = BuildReflectionMatrix(plane);
    // The mirror matrix stands on the right, so a world point is reflected first and then seen by
    // the ordinary camera. This must be set before the clip plane is computed, because
    // ToCameraSpacePlane reads this view matrix.
    r->setWorldToCameraMatrix(mirrored.worldToCameraMatrix() * m);
    // 11-12.
    const Vector4 clip = ToCameraSpacePlane(*r, p, n, 1.0f);
    // A copy, so the oblique cut leaves the mirrored camera's own projection as it was; the
    // texture projection below uses that uncut one.
    Matrix4x4 projection = mirrored.projectionMatrix();
    MakeProjectionOblique(projection, clip);
    r->setProjectionMatrix(projection);
    // 13-14.
    r->cullingMask = m_ReflectLayers & ~(1 << kWaterLayer);
    const Vector3 e = mirrored.transform()->eulerAngles();
    r->transform()->setPosition(mirrored.transform()->position());
    // Pitch is zeroed while yaw and roll are kept; the reflected view itself comes from the matrix
    // set above.
    r->transform()->setEulerAngles(Vector3(0.0f, e.y, e.z));
    // 15-16.
    oceanMaterial->SetTexture("_ReflectionTex", m_ReflectionTexture);
    oceanMaterial->SetMatrix("_ProjMatrix",
                             TextureProjection(mirrored.projectionMatrix(), mirrored.worldToCameraMatrix(),
                                               transform()->lossyScale()));
}

// Creates only what is absent, then refreshes depth and field of view on every call. The texture
// and the camera are checked separately, as the texture can be dropped by another surface while
// this camera lives on.
engine::Camera* MirrorReflection::EnsureReflectionObjects(engine::Camera& mirrored) {
    if (!m_ReflectionTexture) {
        m_ReflectionTexture = std::make_shared<engine::RenderTexture>(textureSize, textureSize, 16);
        m_ReflectionTexture->name = "__MirrorReflection" + std::to_string(GetInstanceID());
        m_ReflectionTexture->isPowerOfTwo = true;
        m_ReflectionTexture->hideFlags = engine::HideFlags::DontSave;
    }
    if (!reflectionCamera) {
        auto owned =
            engine::GameObject::CreateDetached("Mirror Refl Camera id" + std::to_string(GetInstanceID()) +
                                               " for " + std::to_string(mirrored.GetInstanceID()));
        engine::GameObject* go = owned.get();
        go->hideFlags = engine::HideFlags::DontSave;
        engine::Camera* camera = go->AddComponent<engine::Camera>();
        go->AddComponent<engine::Skybox>();
        go->AddComponent<ReflectionCameraControl>();
        std::vector<std::unique_ptr<engine::GameObject>> roots;
        roots.push_back(std::move(owned));
        // Ownership of the object passes to the world here. The raw camera pointer stays valid,
        // since moving the unique_ptr does not move the object.
        engine::World::current()->Attach(std::move(roots));
        reflectionCamera = camera;
    }
    engine::Camera* r = reflectionCamera.get();
    // One below the mirrored camera, so 0 gives -1 and, in the usual low-to-high order, the
    // reflection is drawn first.
    r->depth = mirrored.depth - 1.0f;
    r->fieldOfView = mirrored.fieldOfView;
    return r;
}

void MirrorReflection::CopyCameraSettings(const engine::Camera& source, engine::Camera* destination) {
    if (!destination) return;
    destination->clearFlags = source.clearFlags;
    destination->backgroundColor = source.backgroundColor;
    if (source.clearFlags == engine::CameraClearFlags::Skybox) {
        const engine::Skybox* from = source.gameObject()->GetComponent<engine::Skybox>();
        engine::Skybox* to = destination->gameObject()->GetComponent<engine::Skybox>();
        // The sky is enabled only if the source has a skybox with a material; otherwise it is
        // switched off, so no sky from an earlier frame lingers.
        if (to) {
            if (from && from->material) {
                to->setEnabled(true);
                to->material = from->material;
            } else {
                to->setEnabled(false);
            }
        }
    }
    destination->farClipPlane = source.farClipPlane;
    destination->nearClipPlane = source.nearClipPlane;
    destination->orthographic = source.orthographic;
    destination->fieldOfView = source.fieldOfView;
    destination->setAspect(source.aspect());
    destination->orthographicSize = source.orthographicSize;
}

// Expands p - 2 (n·p + d) n into a matrix. For the plane (0, 1, 0, -2.1) row 1 becomes (0, -1, 0,
// 4.2), so a point at height 5 lands at -0.8. A normal that is not of unit length would distort
// the result.
Matrix4x4 MirrorReflection::BuildReflectionMatrix(const Vector4& plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    Matrix4x4 m = Matrix4x4::zero();
    m.SetRow(0, Vector4(1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d));
    m.SetRow(1, Vector4(-2 * a * b, 1 - 2 * b * b, -2 * b * c, -2 * b * d));
    m.SetRow(2, Vector4(-2 * a * c, -2 * b * c, 1 - 2 * c * c, -2 * c * d));
    m.SetRow(3, Vector4(0, 0, 0, 1));
    return m;
}

Vector4 MirrorReflection::ToCameraSpacePlane(const engine::Camera& camera, const Vector3& point,
                                             const Vector3& normal, float side) const {
    const Vector3 offsetPoint = point + normal * clipPlaneOffset;
    const Matrix4x4 w = camera.worldToCameraMatrix();
    const Vector3 q = w.MultiplyPoint(offsetPoint);
    // Directions are transformed without translation, and a side of -1 would flip which half is
    // kept.
    const Vector3 m = w.MultiplyVector(normal).normalized() * side;
    // The last component makes the plane equation zero at q, so q lies on the plane.
    return Vector4(m.x, m.y, m.z, -Vector3::Dot(q, m));
}

void MirrorReflection::MakeProjectionOblique(Matrix4x4& projection, const Vector4& clipPlane) {
    projection = engine::Camera::ObliqueProjection(projection, clipPlane);
}

Matrix4x4 MirrorReflection::TextureProjection(const Matrix4x4& projection, const Matrix4x4& worldToCamera,
                                              const Vector3& scale) {
    // A zero (or broken) scale would put infinities in the matrix: that axis is left unscaled.
    auto inverse = [](float s) { return s != 0.0f && std::isfinite(s) ? 1.0f / s : 1.0f; };
    // Halving and then adding a half maps -1 to 0 and 1 to 1 once the result is divided by w.
    const Matrix4x4 t =
        Matrix4x4::Translate(Vector3(0.5f, 0.5f, 0.5f)) * Matrix4x4::Scale(Vector3(0.5f, 0.5f, 0.5f));
    const Matrix4x4 s = Matrix4x4::Scale(Vector3(inverse(scale.x), inverse(scale.y), inverse(scale.z)));
    // Read from right to left: undo the scale (4 becomes a factor of 0.25), go to view space,
    // project, then shift into texture range.
    return t * projection * worldToCamera * s;
}

// textureSize and clipPlaneOffset are not registered here.
void MirrorReflection::Reflect(engine::TypeBuilder<MirrorReflection>& t) {
    t.Field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers)
        .Field("oceanMaterial", &MirrorReflection::oceanMaterial)
        .Field("cam", &MirrorReflection::cam)
        .Field("enableMirrorReflection", &MirrorReflection::enableMirrorReflection)
        .Field("alpha", &MirrorReflection::alpha);
}

}  // namespace game
