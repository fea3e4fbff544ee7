/*
 * Runs the rig as a small state machine: `mode` is the wanted mode, m_prevMode the one entered,
 * and LateUpdate brings the second in line with the first. Target changes are noticed in the same
 * way, by comparing target with m_prevTarget. OnEnable has to come first, since it fills the mode
 * list and sets the rig transform that the later steps use.
 */
#include "game/vehicles/cameras/VehicleCameraController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/vehicles/cameras/VehicleViewConfig.h"

namespace Kelmar {

using engine::Transform;

// The index is not checked here. Callers pass either `mode` straight after ValidateMode or
// m_prevMode, which is only ever assigned a validated mode.
VehicleCameraMode& VehicleCameraController::ModeAt(Mode m) { return *m_cameraModes[static_cast<int>(m)]; }

void VehicleCameraController::ValidateMode() {
    const int index = static_cast<int>(mode);
    if (index >= 0 && index < kModeCount) return;
    engine::Debug::LogError("VehicleCameraController on " + gameObject()->name() + ": mode " +
                            std::to_string(index) + " is not a camera mode (0..3); using SmoothFollow");
    mode = Mode::SmoothFollow;
}

void VehicleCameraController::NextCameraMode() {
    if (!enabled()) return;
    // Validating first gives the step a known starting point: a stray 7 becomes 1 (SmoothFollow)
    // and then moves on to 2. From 3 the sum is 4, which wraps to 0.
    ValidateMode();
    const int next = static_cast<int>(mode) + 1;
    mode = static_cast<Mode>(next >= kModeCount ? 0 : next);
}

void VehicleCameraController::SetViewConfig(const VehicleViewConfig& config) {
    attachTo.SetViewConfig(config);
    smoothFollow.SetViewConfig(config);
    mouseOrbit.SetViewConfig(config);
    lookAt.SetViewConfig(config);
}

void VehicleCameraController::ResetCamera() {
    // m_transform is set by the first enable; an enabled controller on an object that was never
    // active has no modes to reset yet.
    if (!enabled() || !m_transform) return;
    ValidateMode();
    ModeAt(mode).ResetView(*m_transform, target.get(), m_targetOffset);
}

void VehicleCameraController::OnEnable() {
    m_transform = transform();
    // The order must match the values of Mode, because ModeAt uses the value as the index.
    m_cameraModes = {&attachTo, &smoothFollow, &mouseOrbit, &lookAt};
    for (VehicleCameraMode* m : m_cameraModes) m->Initialize(*m_transform);

    ApplyTarget();
    UpdateTargetOffset();
    // Recorded after ApplyTarget, which may swap the target for the config's lookAtPoint; recorded
    // earlier, the swap would look like a new target in the next late frame.
    m_prevTarget = target;

    ValidateMode();
    ModeAt(mode).Activate(*m_transform, target.get(), m_targetOffset);
    ModeAt(mode).ResetView(*m_transform, target.get(), m_targetOffset);
    m_prevMode = mode;
}

void VehicleCameraController::Start() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) target = player->transform();
}

void VehicleCameraController::LateUpdate() {
    if (target.get() != m_prevTarget.get()) {
        ApplyTarget();
        m_prevTarget = target;
    }
    UpdateTargetOffset();

    // Read before the comparison below, so a key press switches the mode in this same frame.
    if (engine::Input::GetKeyDown(changeCameraKey)) NextCameraMode();

    ValidateMode();
    if (mode != m_prevMode) {
        ModeAt(m_prevMode).Deactivate(*m_transform, target.get(), m_targetOffset);
        ModeAt(mode).Activate(*m_transform, target.get(), m_targetOffset);
        ModeAt(mode).ResetView(*m_transform, target.get(), m_targetOffset);
        m_prevMode = mode;
    }

    ModeAt(mode).UpdateView(*m_transform, target.get(), m_targetOffset);
}

void VehicleCameraController::OnDisable() {
    // The mode entered last is the one to leave: `mode` may have been changed since, and the
    // mode it names was never entered.
    ModeAt(m_prevMode).Deactivate(*m_transform, target.get(), m_targetOffset);
}

void VehicleCameraController::ApplyTarget() {
    if (Transform* t = target.get()) {
        if (auto* config = t->GetComponent<VehicleViewConfig>()) {
            if (config->lookAtPoint) target = config->lookAtPoint;
            SetViewConfig(*config);
        }
    }
    engine::Rigidbody* body = nullptr;
    // Looked up after the lookAtPoint swap, so the body must sit on the final target's own object.
    if (followCenterOfMass && target) body = target->GetComponent<engine::Rigidbody>();
    // Stored even when null, so the previous target's body is let go and the offset returns to
    // zero.
    m_targetRigidbody = body;
    if (body) m_localTargetOffset = body->centerOfMass();
    ResetCamera();
}

void VehicleCameraController::UpdateTargetOffset() {
    Transform* t = target.get();
    // Recomputed each frame because the target turns: a centre of mass 0.5 m below the origin lies
    // to the side once the vehicle has rolled 90 degrees.
    if (followCenterOfMass && m_targetRigidbody && t)
        m_targetOffset = t->TransformDirection(m_localTargetOffset);
    else m_targetOffset = engine::Vector3::zero();
}

void VehicleCameraController::Reflect(engine::TypeBuilder<VehicleCameraController>& t) {
    using V = VehicleCameraController;
    // These strings are the keys and operation names that scene data refers to.
    t.Field("mode", &V::mode)
        .Field("target", &V::target)
        .Field("followCenterOfMass", &V::followCenterOfMass)
        .Field("changeCameraKey", &V::changeCameraKey)
        .Field("attachTo", &V::attachTo)
        .Field("smoothFollow", &V::smoothFollow)
        .Field("mouseOrbit", &V::mouseOrbit)
        .Field("lookAt", &V::lookAt)
        .Op("NextCameraMode", &V::NextCameraMode)
        .Op("ResetCamera", &V::ResetCamera);
}

}  // namespace Kelmar
