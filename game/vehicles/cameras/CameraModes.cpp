/*
 * Implements the four ways of placing the camera rig. The controller calls Initialize when it is
 * enabled, Activate and ResetView on entering a mode, UpdateView once per late frame and
 * Deactivate on leaving. The damped modes ease from the rig's present pose by a factor of rate x
 * frame time, so the rig's transform is itself part of their state, and a frame time of 0 leaves
 * the eased values where they are.
 */
#include "game/vehicles/cameras/CameraModes.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/vehicles/cameras/VehicleViewConfig.h"

namespace Kelmar {

using engine::Mathf;
using engine::Quaternion;
namespace Time = engine::Time;
using engine::Transform;
using engine::Vector3;

float VehicleCameraMode::ReadAxis(const std::string& axisName) {
    return axisName.empty() ? 0.0f : engine::Input::GetAxis(axisName);
}

// ---- CameraAttachTo -------------------------------------------------------------------------

void CameraAttachTo::UpdateView(Transform& cam, Transform* target, const Vector3&) {
    Transform* t = attachTarget ? attachTarget.get() : target;
    if (!t) return;
    cam.setPosition(t->position());
    cam.setRotation(t->rotation());
}

// The assignment is unconditional: a config without a driverView clears attachTarget, and
// UpdateView then falls back to the target.
void CameraAttachTo::SetViewConfig(const VehicleViewConfig& config) { attachTarget = config.driverView; }

// ---- CameraSmoothFollow ---------------------------------------------------------------------

void CameraSmoothFollow::ResetView(Transform&, Transform* target, const Vector3& offset) {
    if (!target) return;
    // Taking the present aim point as the last one keeps the next frame from measuring a jump from
    // an old target as travel.
    m_smoothLastPos = target->position() + offset;
    // A starting velocity of 2 m/s straight ahead gives the smoothing a direction to blend from.
    m_smoothVelocity = target->forward() * 2.0f;
    m_smoothTargetAngle = target->eulerAngles().y;
}

void CameraSmoothFollow::UpdateView(Transform& cam, Transform* target, const Vector3& offset) {
    if (!target) return;
    const float dt = Time::deltaTime();
    const Vector3 targetPosition = target->position();

    // Travel velocity of the aim point. A paused frame has no time to divide by: it measures
    // nothing (and leaves the heading), rather than an infinite or undefined velocity.
    const Vector3 p = targetPosition + offset;
    Vector3 v = dt > 0.0f ? (p - m_smoothLastPos) / dt : Vector3::zero();
    m_smoothLastPos = p;

    v.y = 0.0f;
    // Slow drift has no reliable direction, so the heading changes only above 1 m/s; the vertical
    // part was dropped first so that falling or bouncing does not count as travel.
    if (v.magnitude() > 1.0f) {
        m_smoothVelocity = Vector3::Lerp(m_smoothVelocity, v, velocityDamping * dt);
        // Yaw 0 points along +z, hence x before z: a velocity of (5, 0, 0) gives 90 degrees.
        m_smoothTargetAngle = std::atan2(m_smoothVelocity.x, m_smoothVelocity.z) * Mathf::Rad2Deg;
    }
    if (!followVelocity) m_smoothTargetAngle = target->eulerAngles().y;

    const float wantedHeight = targetPosition.y + offset.y + height;
    const Vector3 camPosition = cam.position();
    // LerpAngle goes the short way round: from 350 toward 10 degrees at rate 3 and a 0.02 s frame,
    // the factor is 0.06 and the result 351.2, not a swing back through 180.
    const float a = Mathf::LerpAngle(cam.eulerAngles().y, m_smoothTargetAngle, rotationDamping * dt);
    const float h = Mathf::Lerp(camPosition.y, wantedHeight, heightDamping * dt);

    // Only x and z of this point are kept; the separately damped height replaces y, so height and
    // heading settle at their own rates.
    Vector3 placed = p - (Quaternion::Euler(0.0f, a, 0.0f) * Vector3::forward()) * distance;
    placed.y = h;
    cam.setPosition(placed);
    cam.LookAt(p + Vector3::up() * (height * viewHeightRatio));
}

void CameraSmoothFollow::SetViewConfig(const VehicleViewConfig& config) {
    distance = config.viewDistance;
    height = config.viewHeight;
    rotationDamping = config.viewDamping;
}

// ---- CameraMouseOrbit -----------------------------------------------------------------------

void CameraMouseOrbit::Initialize(Transform& cam) {
    const Vector3 euler = cam.eulerAngles();
    m_orbitDistance = distance;
    m_orbitX = euler.y;
    // Euler angles read back in 0..360; the pitch limits are signed.
    m_orbitY = Mathf::DeltaAngle(0.0f, euler.x);
}

void CameraMouseOrbit::UpdateView(Transform& cam, Transform* target, const Vector3& offset) {
    if (!target) return;
    const float dt = Time::deltaTime();
    m_orbitX += ReadAxis(horizontalAxis) * horizontalSpeed;
    m_orbitY -= ReadAxis(verticalAxis) * verticalSpeed;
    distance -= ReadAxis(distanceAxis) * distanceSpeed;
    m_orbitY = Mathf::Clamp(m_orbitY, minVerticalAngle, maxVerticalAngle);
    distance = Mathf::Clamp(distance, minDistance, maxDistance);
    // Two distances are kept: `distance` jumps with the axis and m_orbitDistance eases after it.
    // An axis reading of 0.1 takes 10 m to 9 m, and a 0.02 s frame then moves the camera to 9.92
    // m.
    m_orbitDistance = Mathf::Lerp(m_orbitDistance, distance, distanceDamping * dt);

    const Quaternion rotation =
        Quaternion::Slerp(cam.rotation(), Quaternion::Euler(m_orbitY, m_orbitX, 0.0f), orbitDamping * dt);
    cam.setRotation(rotation);
    // The position is built from the damped rotation, not the wanted angles, so the aim point
    // stays centred while the orbit catches up.
    cam.setPosition(target->position() + offset + rotation * Vector3(0.0f, 0.0f, -m_orbitDistance));
}

void CameraMouseOrbit::SetViewConfig(const VehicleViewConfig& config) {
    distance = config.viewDistance;
    minDistance = config.viewMinDistance;
    minVerticalAngle = config.viewMinHeight;
}

// ---- CameraLookAt ---------------------------------------------------------------------------

void CameraLookAt::Initialize(Transform& cam) {
    m_camera = cam.gameObject()->GetComponentInChildren<engine::Camera>();
}

void CameraLookAt::Activate(Transform& cam, Transform*, const Vector3&) {
    m_position = cam.position();
    if (engine::Camera* camera = m_camera.get()) m_fov = m_savedFov = camera->fieldOfView;
}

void CameraLookAt::Deactivate(Transform&, Transform*, const Vector3&) {
    // The modes share one camera, so a zoom left in place would carry over into the next mode.
    if (engine::Camera* camera = m_camera.get()) camera->fieldOfView = m_savedFov;
}

void CameraLookAt::UpdateView(Transform& cam, Transform* target, const Vector3& offset) {
    const float dt = Time::deltaTime();
    if (enableMovement) {
        const Vector3 forward = cam.forward();
        const float step = movementSpeed * dt;
        // Flattening and normalising the forward direction keeps the pace the same when the camera
        // looks up or down; height changes come from the vertical axis.
        m_position += Vector3(forward.x, 0.0f, forward.z).normalized() * step * ReadAxis(forwardAxis);
        m_position += cam.right() * step * ReadAxis(sidewaysAxis);
        m_position += cam.up() * step * ReadAxis(verticalAxis);
    }

    cam.setPosition(Vector3::Lerp(cam.position(), m_position, movementDamping * dt));

    if (target) {
        // Measured from the position set just above, so the turn allows for this frame's movement.
        const Quaternion look = Quaternion::LookRotation(target->position() + offset - cam.position());
        cam.setRotation(Quaternion::Slerp(cam.rotation(), look, damping * dt));
    }

    if (engine::Camera* camera = m_camera.get()) {
        m_fov = Mathf::Clamp(m_fov - ReadAxis(fovAxis) * fovSpeed, minFov, maxFov);
        camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, m_fov, fovDamping * dt);
    }
}

}  // namespace Kelmar
