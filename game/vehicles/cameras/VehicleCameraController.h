#pragma once
// The camera rig that follows the player's vehicle (any target transform works). It owns four
// camera modes, exactly one of which places the rig in every late-frame step; a key cycles them.
//
// Lifecycle:
// - Enable: builds the mode list, initialises each mode on the rig, applies the target (see
//   below) and enters the mode `mode` (Activate, then ResetView).
// - Before the first frame: target := the transform of the active object tagged "Player"; with
//   none the target is left as it was (usually null). The first late-frame step takes it up.
// - Late-frame step: a changed target is applied; the centre-of-mass offset is refreshed; the
//   change key (went down this frame) selects the next mode; a changed `mode` leaves the old mode
//   (Deactivate) and enters the new one (Activate, ResetView); the active mode places the rig.
// - Disable: leaves the mode that is active (the last one entered).
//
// Applying a target: when it carries a VehicleViewConfig, its lookAtPoint (if set) becomes the
// target for good and every mode takes the config's values; with followCenterOfMass and a
// Rigidbody on the (new) target, the camera aims at that body's centre of mass (read once here,
// in the target's local axes, turned with the target every frame); last the active mode's view
// is reset.
//
// Traps:
// - `mode` may be set by anyone at any time; the switch happens in the next late-frame step. A
//   value outside AttachTo..LookAt is a content error: it is logged and replaced by SmoothFollow.
// - The modes' settings are records in the scene data ("attachTo", "smoothFollow", "mouseOrbit",
//   "lookAt"); see CameraModes.h.
//
// Scene fields: mode (0..3), target, followCenterOfMass, changeCameraKey (the key's integer code),
// attachTo, smoothFollow, mouseOrbit, lookAt. Operations: NextCameraMode, ResetCamera.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicles/cameras/CameraModes.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Kelmar {

class VehicleViewConfig;

class VehicleCameraController : public engine::Behaviour {
public:
    /// Also the index of the mode in the mode list.
    enum class Mode : int { AttachTo = 0, SmoothFollow = 1, MouseOrbit = 2, LookAt = 3 };
    static constexpr int kModeCount = 4;

    Mode mode = Mode::SmoothFollow;         ///< the active mode
    engine::Ref<engine::Transform> target;  ///< what the camera follows; may be null
    bool followCenterOfMass = true;         ///< aim at the target body's centre of mass instead of its origin
    engine::KeyCode changeCameraKey = engine::KeyCode::C;  ///< selects the next mode when it goes down
    CameraAttachTo attachTo;                               ///< settings and state of mode 0
    CameraSmoothFollow smoothFollow;                       ///< mode 1
    CameraMouseOrbit mouseOrbit;                           ///< mode 2
    CameraLookAt lookAt;                                   ///< mode 3

    /// Nothing while disabled; otherwise the next mode (after LookAt: AttachTo). The switch
    /// happens in the next late-frame step.
    void NextCameraMode();
    /// Every mode takes the config's values, in mode order.
    void SetViewConfig(const VehicleViewConfig& config);
    /// While enabled: the active mode places its view at once, without damping history.
    void ResetCamera();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<VehicleCameraController>& t);

private:
    VehicleCameraMode& ModeAt(Mode m);
    /// Replaces an out-of-range `mode` (logged) so that it always names a mode.
    void ValidateMode();
    void ApplyTarget();
    void UpdateTargetOffset();

    engine::Transform* m_transform = nullptr;  // the rig's own transform, set when enabled
    Mode m_prevMode = Mode::SmoothFollow;      // the mode entered last
    std::array<VehicleCameraMode*, kModeCount> m_cameraModes{};
    engine::Ref<engine::Transform> m_prevTarget;
    engine::Ref<engine::Rigidbody> m_targetRigidbody;  // while following its centre of mass
    engine::Vector3 m_localTargetOffset;               // that body's centre of mass, target-local
    engine::Vector3 m_targetOffset;                    // world offset handed to the modes
};

}  // namespace Kelmar
