#pragma once
// Registers the car's component types ("VehicleController", "GroundMaterialManager") for scene
// files, the wheel collider and physics types first (engine::RegisterWheelColliderType).
namespace engine {
class TypeRegistry;
}

namespace Kelmar {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterCarTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace Kelmar
