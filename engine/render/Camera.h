#pragma once
// A view into the scene. The render system draws enabled cameras on active objects every frame
// in order of `depth` (lowest first; equal depths in the order the cameras were enabled).
//
// Conventions: the world is left-handed (x right, y up, z forward) and a camera looks along its
// transform's forward. View space is OpenGL's: the camera looks down -z, so
//   worldToCameraMatrix = Scale(1, 1, -1) * inverse(TRS(position, rotation, 1))
// (object scale is ignored), and projectionMatrix maps view z = -near to clip z/w = -1 and
// z = -far to +1. Screen points are pixels with (0, 0) at the bottom-left; viewport points are
// 0..1 over the camera's pixel size. Matrices set explicitly are used as given until reset.
//
// The camera draws into `rect` of its target: x, y, width, height as fractions 0..1 of the
// target's size from its bottom-left corner (clamped to the target); the pixel size, the aspect
// and screen points are those of that part.
//
// Scene fields: depth, fieldOfView, nearClipPlane, farClipPlane, clearFlags (integer),
// backgroundColor, orthographic, orthographicSize, cullingMask, rect.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace engine {

/// What a camera clears before it draws.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    ~Camera() override;

    float depth = 0.0f;            ///< render order, lower first
    float fieldOfView = 60.0f;     ///< vertical, degrees; used clamped to 0.00001..179
    float nearClipPlane = 0.3f;    ///< m; a perspective projection uses at least 0.01
    float farClipPlane = 1000.0f;  ///< m; a perspective projection uses at least near + 0.01
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height when orthographic, m
    int cullingMask = -1;           ///< bit per layer drawn; -1 every layer
    /// Null: the screen. Otherwise the camera draws into it and its size is the camera's.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Per layer, m: objects of that layer farther than this from the camera are not drawn;
    /// 0 (default) leaves the layer to the far plane.
    std::array<float, 32> layerCullDistances{};
    /// Part of the target drawn into: (x, y, width, height), fractions of the target's size.
    Vector4 rect = Vector4(0.0f, 0.0f, 1.0f, 1.0f);

    /// `rect` in pixels of the target (x, y from its bottom-left, width, height), clamped to the
    /// target; width and height at least 1.
    Vector4 pixelRect() const;

    /// Width / height: the value set with setAspect, else pixelWidth / pixelHeight.
    float aspect() const;
    /// A value that is not above 0 (or not finite) is ignored with an error log.
    void setAspect(float value);
    void ResetAspect() { aspect_.reset(); }

    /// Pixels of `rect` on the target texture, or on the screen (Screen::width/height) without one.
    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    /// Inverse of worldToCameraMatrix.
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    Matrix4x4 projectionMatrix() const;
    void setProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    /// Back to the projection made from fieldOfView, aspect, clip planes and orthographic.
    void ResetProjectionMatrix() { projection_.reset(); }

    /// `projection` with its near plane replaced by `clipPlane` (a, b, c, d in view space,
    /// keeping the points where a x + b y + c z + d >= 0): the far corner of the view opposite
    /// the plane is found with sgn (1 above 0, -1 below, 0 for 0), its clip-space point q, and
    /// the third row becomes clipPlane * 2 / (clipPlane . q) minus the fourth row. A degenerate
    /// plane (no normal, anything not finite, or a divisor of 0) leaves `projection` as it is.
    static Matrix4x4 ObliqueProjection(const Matrix4x4& projection, const Vector4& clipPlane);
    /// ObliqueProjection of this camera's projectionMatrix().
    Matrix4x4 CalculateObliqueMatrix(const Vector4& clipPlane) const {
        return ObliqueProjection(projectionMatrix(), clipPlane);
    }

    /// The ray from the near plane through screen pixel (x, y) (z is ignored); through the
    /// centre of the screen it runs along the camera's forward.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// As ScreenPointToRay, with x and y in 0..1 over the view.
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    /// Pixels (x, y) and z = distance in front of the camera along its view axis (m; negative
    /// behind it, where x and y come out mirrored, as a projection does).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// The world point at viewport (x, y) and z m in front of the camera along its view axis.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;

    /// The first enabled camera on an active object tagged "MainCamera" in the running world,
    /// or null (also with no world).
    static Camera* main();
    /// Enabled cameras on active objects of the running world, in the order they were enabled
    /// (empty with no world).
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Field("depth", &Camera::depth)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("rect", &Camera::rect);
    }

private:
    std::optional<float> aspect_;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
};

}  // namespace engine
