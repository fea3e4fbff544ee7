#pragma once
// The four vehicle camera modes. Their settings live in VehicleCameraController's scene data as
// records under "attachTo", "smoothFollow", "mouseOrbit" and "lookAt" (keys = the setting names
// below; an absent key keeps the default, an unknown key is a load error). Distances in m, angles
// in degrees, damping rates per second (used as a lerp factor rate x frame time, recomputed every
// frame). Axis names are the engine's named axes; an empty name reads 0.
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/vehicles/cameras/VehicleCameraMode.h"

namespace Kelmar {

/// Copies a pose: attachTarget's when set, else the target's. The offset is not used.
class CameraAttachTo : public VehicleCameraMode {
public:
    engine::Ref<engine::Transform> attachTarget;  ///< may be null; the view config's driverView replaces it

    void UpdateView(engine::Transform& cam, engine::Transform* target,
                    const engine::Vector3& offset) override;
    void SetViewConfig(const VehicleViewConfig& config) override;
};

/// A damped chase behind the aim point, heading along the direction of travel (or the target's
/// heading). Below 1 m/s of horizontal travel the heading is kept as it was.
class CameraSmoothFollow : public VehicleCameraMode {
public:
    float distance = 10.0f;        ///< m behind the aim point, horizontally
    float height = 5.0f;           ///< m above the aim point
    float viewHeightRatio = 0.5f;  ///< the camera looks at height x this above the aim point
    float heightDamping = 2.0f;    ///< 1/s
    float rotationDamping = 3.0f;  ///< 1/s
    bool followVelocity = true;    ///< heading along the travel direction; false: the target's yaw
    float velocityDamping = 5.0f;  ///< 1/s, smoothing of the travel direction

    /// Snaps the follow state: aim point now, travel forward, heading = the target's yaw.
    void ResetView(engine::Transform& cam, engine::Transform* target, const engine::Vector3& offset) override;
    /// A frame time of 0 (paused) measures no travel, so the heading holds.
    void UpdateView(engine::Transform& cam, engine::Transform* target,
                    const engine::Vector3& offset) override;
    void SetViewConfig(const VehicleViewConfig& config) override;

private:
    engine::Vector3 m_smoothLastPos;   // aim point at the previous frame
    engine::Vector3 m_smoothVelocity;  // smoothed horizontal travel velocity, m/s
    float m_smoothTargetAngle = 0.0f;  // heading the camera turns toward, degrees
};

/// Orbits the aim point by three axes (taken per frame, not scaled by time).
class CameraMouseOrbit : public VehicleCameraMode {
public:
    float distance = 10.0f;           ///< m, wanted distance (the distance axis changes it)
    float minVerticalAngle = -20.0f;  ///< degrees, lowest pitch
    float maxVerticalAngle = 80.0f;   ///< degrees, highest pitch
    float horizontalSpeed = 5.0f;     ///< degrees of yaw per unit of the horizontal axis
    float verticalSpeed = 2.5f;       ///< degrees of pitch per unit of the vertical axis
    float orbitDamping = 4.0f;        ///< 1/s
    float minDistance = 5.0f;         ///< m
    float maxDistance = 50.0f;        ///< m
    float distanceSpeed = 10.0f;      ///< m per unit of the distance axis
    float distanceDamping = 4.0f;     ///< 1/s
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    std::string distanceAxis = "Mouse ScrollWheel";

    /// Starts the orbit from the rig's pose. The rig's pitch is taken as a signed angle
    /// (-180..180), so a rig looking slightly up starts slightly below the horizon, not at the
    /// top of the range.
    void Initialize(engine::Transform& cam) override;
    void UpdateView(engine::Transform& cam, engine::Transform* target,
                    const engine::Vector3& offset) override;
    void SetViewConfig(const VehicleViewConfig& config) override;

private:
    float m_orbitX = 0.0f;         // yaw, degrees
    float m_orbitY = 0.0f;         // pitch, degrees
    float m_orbitDistance = 0.0f;  // current (damped) distance, m
};

/// A camera standing where the mode was entered, turning toward the aim point; it may zoom by
/// an axis and, with enableMovement, move by three axes. Leaving the mode gives the camera back
/// the field of view it had on entry. Without a camera on the rig or below it, all field-of-view
/// work is skipped. Works without a target too (it then only moves and zooms).
class CameraLookAt : public VehicleCameraMode {
public:
    float damping = 6.0f;     ///< 1/s, turning toward the aim point
    float minFov = 10.0f;     ///< degrees
    float maxFov = 60.0f;     ///< degrees
    float fovSpeed = 20.0f;   ///< degrees per unit of the zoom axis (per frame)
    float fovDamping = 4.0f;  ///< 1/s
    std::string fovAxis = "Mouse ScrollWheel";
    bool enableMovement = false;
    float movementSpeed = 2.0f;    ///< m/s per unit of axis
    float movementDamping = 5.0f;  ///< 1/s
    std::string forwardAxis;       ///< empty reads 0
    std::string sidewaysAxis;
    std::string verticalAxis;

    /// Finds the first camera on the rig or below it.
    void Initialize(engine::Transform& cam) override;
    /// Fixes the wanted position here and saves the field of view.
    void Activate(engine::Transform& cam, engine::Transform* target, const engine::Vector3& offset) override;
    /// Restores the saved field of view.
    void Deactivate(engine::Transform& cam, engine::Transform* target,
                    const engine::Vector3& offset) override;
    void UpdateView(engine::Transform& cam, engine::Transform* target,
                    const engine::Vector3& offset) override;

private:
    engine::Ref<engine::Camera> m_camera;  // may be null
    engine::Vector3 m_position;            // wanted camera position
    float m_fov = 60.0f;                   // wanted field of view
    float m_savedFov = 60.0f;              // field of view on entry
};

}  // namespace Kelmar

namespace engine {

// Scene-file records of the modes (CameraFieldCodecs.cpp).
template <>
struct FieldCodec<Kelmar::CameraAttachTo> {
    static std::string Name() { return "CameraAttachTo"; }
    static bool Read(const nlohmann::json& v, Kelmar::CameraAttachTo& out, LinkResolver& links,
                     std::string& err);
    static void Remap(Kelmar::CameraAttachTo& mode, const RemapFn& remap);
};
template <>
struct FieldCodec<Kelmar::CameraSmoothFollow> {
    static std::string Name() { return "CameraSmoothFollow"; }
    static bool Read(const nlohmann::json& v, Kelmar::CameraSmoothFollow& out, LinkResolver& links,
                     std::string& err);
    static void Remap(Kelmar::CameraSmoothFollow&, const RemapFn&) {}
};
template <>
struct FieldCodec<Kelmar::CameraMouseOrbit> {
    static std::string Name() { return "CameraMouseOrbit"; }
    static bool Read(const nlohmann::json& v, Kelmar::CameraMouseOrbit& out, LinkResolver& links,
                     std::string& err);
    static void Remap(Kelmar::CameraMouseOrbit&, const RemapFn&) {}
};
template <>
struct FieldCodec<Kelmar::CameraLookAt> {
    static std::string Name() { return "CameraLookAt"; }
    static bool Read(const nlohmann::json& v, Kelmar::CameraLookAt& out, LinkResolver& links,
                     std::string& err);
    // The camera it works on is found again whenever the copy's controller is enabled.
    static void Remap(Kelmar::CameraLookAt&, const RemapFn&) {}
};

}  // namespace engine
