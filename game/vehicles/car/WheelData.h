#pragma once
// The wheel settings record of VehicleController and the per-wheel state it keeps. The vehicle
// package's audio, tire effects and telemetry read WheelData, so its fields are an interface.
#include <memory>

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/car/GroundMaterial.h"

namespace Kelmar {

/// One entry of VehicleController::wheels.
struct Wheel {
    engine::Ref<engine::WheelCollider> wheelCollider;  ///< required
    engine::Ref<engine::Transform> wheelTransform;     ///< visual wheel; may be null
    engine::Ref<engine::Transform> caliperTransform;   ///< visual brake caliper; may be null
    bool steer = false;
    bool drive = false;
    bool brake = true;
    bool handbrake = false;
};

/// State of one wheel, made afresh by every enable of the controller (readers must not keep a
/// record across an enable). Local 2D vectors are x sideways, y forward along the contact.
struct WheelData {
    Wheel wheel;  ///< the settings entry of this wheel
    engine::Ref<engine::WheelCollider> collider;
    engine::Ref<engine::Transform> transform;  ///< the wheel collider's transform
    engine::Vector3 anchorPoint;   ///< world: wheel centre, top of the suspension travel, ray origin
    float restHeight = 0.0f;       ///< m, centre of mass above the contact point at rest
    float wheelSteerAngle = 0.0f;  ///< degrees, before correction; 0 for wheels without steer
    bool grounded = false;
    /// Contact of this step, corrected by the wheel's own ray and completed by the controller.
    /// While airborne: a substitute contact below the wheel (point, normal, no collider).
    engine::WheelHit groundHit;
    /// Ground material of the last ground touched (kept while airborne), or null.
    std::shared_ptr<GroundMaterial> groundMaterial;
    float suspensionCompression = 0.0f;  ///< 0 extended .. 1 compressed; 0 airborne
    float supportForce = 0.0f;           ///< N, >= 0; 0 airborne
    engine::Vector3 contactVelocity;     ///< m/s, contact point relative to the ground, in the ground plane
    engine::Vector2 localVelocity;       ///< m/s, contactVelocity along sideways (x) and forward (y)
    engine::Vector2 stickForce;          ///< N, force that stops the contact within a step, plus slope hold
    bool isBraking = false;              ///< the combined input brakes this step
    float appliedInput = 0.0f;    ///< drive input -1..1, or brake amount 0..1, after rolling resistance
    engine::Vector2 tireSlip;     ///< m/s, x sideways slip, y forward slip
    engine::Vector2 tireForce;    ///< N
    engine::Vector2 rollingDrag;  ///< N
    float spinRate = 0.0f;        ///< rad/s, positive rolls forward
    float spinAngle = 0.0f;       ///< rad, within one turn either way
    /// Key of this wheel's ground-material cache; starts as a material no collider uses.
    std::shared_ptr<engine::PhysicMaterial> lastMaterialKey = std::make_shared<engine::PhysicMaterial>();
    engine::RaycastHit visualHit;    ///< where the visual wheel was placed
    float frontFactor = 0.0f;        ///< 1 front group, 0 rear group
    bool wheelUnderCaliper = false;  ///< the visual wheel is a child of its caliper
    float combinedSlip = 0.0f;       ///< m/s, only with computeExtendedTireData
    float loadRatio = 0.0f;          ///< groundHit force / static load, only with computeExtendedTireData
};

}  // namespace Kelmar

namespace engine {

/// Scene form: {"wheelCollider": link, "wheelTransform": link | null, "caliperTransform": link | null,
/// "steer": bool, "drive": bool, "brake": bool, "handbrake": bool}; absent keys keep defaults.
template <>
struct FieldCodec<Kelmar::Wheel> {
    static std::string Name() { return "Wheel"; }
    static bool Read(const nlohmann::json& v, Kelmar::Wheel& out, LinkResolver& links, std::string& err);
    static void Remap(Kelmar::Wheel& w, const RemapFn& remap);
};

}  // namespace engine
