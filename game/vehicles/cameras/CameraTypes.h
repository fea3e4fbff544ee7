#pragma once
// Registers the vehicle camera component types ("VehicleCameraController", "VehicleViewConfig")
// for scene files, the render types (the Camera on the rig) and the physics types (to follow a
// centre of mass) first.
namespace engine {
class TypeRegistry;
}

namespace Kelmar {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterCameraTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace Kelmar
