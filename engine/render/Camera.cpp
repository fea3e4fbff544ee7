/*
 * Keeps the list of enabled cameras as a service of the current world and computes a camera's
 * pixel area, matrices and point conversions. Results build on one another: the pixel size gives
 * the aspect, the aspect shapes the projection, and projection and view matrix together serve the
 * ray and point methods. These are recomputed on every call, so a changed field or transform takes
 * effect at once, while a value set explicitly for the aspect or a matrix wins until it is reset.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
// The world's enabled cameras.
struct CameraList {
    // Plain pointers in enabling order; the list owns no camera, so each must leave it before it
    // is destroyed.
    std::vector<Camera*> cameras;
};

// Removing a camera that is not listed does nothing, so being disabled and then destroyed is fine.
void Unlist(Camera* c) {
    if (World* w = World::current())
        if (CameraList* l = w->FindService<CameraList>()) std::erase(l->cameras, c);
}
}  // namespace

Camera::~Camera() { Unlist(this); }

void Camera::OnEnable() {
    CameraList* l = World::CurrentService<CameraList>();
    // A repeated enable keeps the camera's existing place, so no camera is listed, or later drawn,
    // twice.
    if (l && std::find(l->cameras.begin(), l->cameras.end(), this) == l->cameras.end())
        l->cameras.push_back(this);
}

void Camera::OnDisable() { Unlist(this); }

// The reference is to the live list: enabling or disabling a camera while looping over it
// invalidates the iteration.
const std::vector<Camera*>& Camera::allCameras() {
    // Gives callers something to refer to when there is no list.
    static const std::vector<Camera*> none;
    const CameraList* l = World::CurrentService<CameraList>();
    return l ? l->cameras : none;
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (World::IsLive(c) && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Vector4 Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    auto fraction = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    const float x0 = fraction(rect.x), y0 = fraction(rect.y);
    // The far edge is summed before clamping, so x = -0.25 with width 0.5 covers 0 to 0.25. A
    // width that is not finite reaches to the target's edge.
    const float x1 = std::isfinite(rect.z) ? fraction(rect.x + rect.z) : 1.0f;
    const float y1 = std::isfinite(rect.w) ? fraction(rect.y + rect.w) : 1.0f;
    const float px = std::round(x0 * w), py = std::round(y0 * h);
    // Edges are rounded, not sizes, so neighbouring rects meet without a gap: on 101 pixels, two
    // halves get 51 and 50.
    return Vector4(px, py, std::max(1.0f, std::round(x1 * w) - px), std::max(1.0f, std::round(y1 * h) - py));
}

int Camera::pixelWidth() const {
    // The full rect passes the target's size through as it is, without pixelRect's minimum of 1.
    if (rect == Vector4(0, 0, 1, 1)) return targetTexture ? targetTexture->width() : Screen::width();
    return static_cast<int>(pixelRect().z);
}

int Camera::pixelHeight() const {
    if (rect == Vector4(0, 0, 1, 1)) return targetTexture ? targetTexture->height() : Screen::height();
    return static_cast<int>(pixelRect().w);
}

Matrix4x4 Camera::ObliqueProjection(const Matrix4x4& projection, const Vector4& clipPlane) {
    auto sgn = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    const Vector3 normal(clipPlane.x, clipPlane.y, clipPlane.z);
    // Written as a negated comparison so that NaN is rejected too.
    if (!(normal.sqrMagnitude() > 0.0f) || !std::isfinite(normal.sqrMagnitude()) ||
        !std::isfinite(clipPlane.w))
        return projection;
    const Vector4 corner(sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f);
    const Vector4 q = projection.inverse() * corner;
    const float dot = Vector4::Dot(clipPlane, q);
    if (!(dot != 0.0f) || !std::isfinite(dot)) return projection;
    // Scaled so that c . q = 2. The fourth row gives 1 at q, so the new third row gives 2 - 1 = 1
    // there, which is the far plane; points on clipPlane get z = -w, the near plane.
    const Vector4 c = clipPlane * (2.0f / dot);
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(c.w))
        return projection;
    Matrix4x4 p = projection;
    // Only the depth row changes, so x, y and w, and with them screen positions, stay the same.
    p.SetRow(2, c - p.GetRow(3));
    return p;
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

void Camera::setAspect(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Debug::LogError("Camera aspect " + std::to_string(value) + " is not a positive number; ignored");
        return;
    }
    aspect_ = value;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    const Transform* t = transform();
    // The flip comes after the inverse: for an unrotated camera at the origin, world (0, 0, 5)
    // becomes view z = -5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    const float a = aspect();
    if (orthographic) {
        const float h = orthographicSize;
        // Size 5 with aspect 2 spans -10..10 by -5..5. The clip planes are used unclamped here,
        // unlike below.
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    // Keep the perspective finite whatever a scene or script set.
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 0.00001f, 179.0f) : 60.0f;
    const float n = nearClipPlane >= 0.01f ? nearClipPlane : 0.01f;
    // Near 0.3 with far 0.1 gives far 0.31; a NaN fails the comparison and takes the same
    // fallback.
    const float f = farClipPlane >= n + 0.01f ? farClipPlane : n + 0.01f;
    return Matrix4x4::Perspective(fov, a, n, f);
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    const Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).inverse();
    const float x = viewportPoint.x * 2.0f - 1.0f;
    const float y = viewportPoint.y * 2.0f - 1.0f;
    // Depths -1 and 1 are the two ends of the clip volume, so the ray is right for perspective,
    // orthographic and explicitly set matrices alike.
    const Vector3 nearPoint = inv.MultiplyPoint(Vector3(x, y, -1.0f));
    const Vector3 farPoint = inv.MultiplyPoint(Vector3(x, y, 1.0f));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    const float w = static_cast<float>(std::max(1, pixelWidth()));
    const float h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportPointToRay(Vector3(screenPoint.x / w, screenPoint.y / h, 0.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    const Vector4 clip = projectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    return Vector3((ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
                   (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), -view.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    // The view-space point on the near plane under (x, y), then slid to distance z along -z.
    const Matrix4x4 invProjection = projectionMatrix().inverse();
    Vector3 v = invProjection.MultiplyPoint(
        Vector3(viewportPoint.x * 2.0f - 1.0f, viewportPoint.y * 2.0f - 1.0f, -1.0f));
    // Orthographic x and y do not depend on depth, so only z is replaced; a view z of 0 goes this
    // way too because it cannot be divided by.
    if (orthographic || v.z == 0.0f) {
        v.z = -viewportPoint.z;
    } else {
        // Scales along the line through the eye: from near z = -0.3 to distance 3 the factor is
        // 10, giving z = -3.
        v = v * (viewportPoint.z / -v.z);
    }
    return cameraToWorldMatrix().MultiplyPoint3x4(v);
}

}  // namespace engine
