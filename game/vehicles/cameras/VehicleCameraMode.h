#pragma once
// The base of the vehicle camera modes. VehicleCameraController owns one object of each mode and
// calls these on the active one from its late-frame step; the base versions do nothing.
//
// Arguments: `cam` is the rig's own transform, the one the modes move; `target` is what the
// camera follows and may be null (every mode but the look-at one then leaves the camera alone);
// `offset` is the world-space vector from the target's origin to the point the camera aims at
// (its centre of mass, or zero).
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace Kelmar {

class VehicleViewConfig;

class VehicleCameraMode {
public:
    virtual ~VehicleCameraMode() = default;

    /// The mode stops being the active one.
    virtual void Deactivate(engine::Transform& /*cam*/, engine::Transform* /*target*/,
                            const engine::Vector3& /*offset*/) {}
    /// The mode becomes the active one (ResetView follows at once).
    virtual void Activate(engine::Transform& /*cam*/, engine::Transform* /*target*/,
                          const engine::Vector3& /*offset*/) {}
    /// Places the view at once, without damping history.
    virtual void ResetView(engine::Transform& /*cam*/, engine::Transform* /*target*/,
                           const engine::Vector3& /*offset*/) {}
    /// Places the camera for this frame (frame time from Time::deltaTime, which is 0 when paused).
    virtual void UpdateView(engine::Transform& /*cam*/, engine::Transform* /*target*/,
                            const engine::Vector3& /*offset*/) {}
    /// Takes the vehicle's preferred values.
    virtual void SetViewConfig(const VehicleViewConfig& /*config*/) {}
    /// Binds to the rig, once each time the controller is enabled.
    virtual void Initialize(engine::Transform& /*cam*/) {}

    /// 0 for an empty name, else the engine's named axis (an unknown name logs one error and
    /// reads 0).
    static float ReadAxis(const std::string& axisName);

protected:
    VehicleCameraMode() = default;
    VehicleCameraMode(const VehicleCameraMode&) = default;
    VehicleCameraMode& operator=(const VehicleCameraMode&) = default;
};

}  // namespace Kelmar
