#pragma once
// The vehicle's preferred camera views, read by VehicleCameraController when the vehicle becomes
// its target (again after every change of target, never while it stays the target).
//
// Scene fields: lookAtPoint, driverView, viewDistance, viewHeight, viewDamping, viewMinDistance,
// viewMinHeight.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Kelmar {

class VehicleViewConfig : public engine::Behaviour {
public:
    /// May be null. When set, the camera follows this point instead of the vehicle's origin,
    /// for good: the controller's target becomes this transform.
    engine::Ref<engine::Transform> lookAtPoint;
    /// May be null: the attached camera then copies the target's own pose.
    engine::Ref<engine::Transform> driverView;
    float viewDistance = 10.0f;    ///< m: smooth-follow and orbit distance
    float viewHeight = 3.5f;       ///< m: smooth-follow height above the aim point
    float viewDamping = 3.0f;      ///< 1/s: smooth-follow heading rate
    float viewMinDistance = 3.8f;  ///< m: nearest orbit distance
    float viewMinHeight = 0.0f;    ///< degrees: lowest orbit pitch (0 keeps it at or above the horizon)

    static void Reflect(engine::TypeBuilder<VehicleViewConfig>& t) {
        using V = VehicleViewConfig;
        t.Field("lookAtPoint", &V::lookAtPoint)
            .Field("driverView", &V::driverView)
            .Field("viewDistance", &V::viewDistance)
            .Field("viewHeight", &V::viewHeight)
            .Field("viewDamping", &V::viewDamping)
            .Field("viewMinDistance", &V::viewMinDistance)
            .Field("viewMinHeight", &V::viewMinHeight);
    }
};

}  // namespace Kelmar
