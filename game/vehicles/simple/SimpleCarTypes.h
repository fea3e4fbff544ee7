#pragma once
// Scene types of the simple drivable cars: "cDriver0", "cDriver1" and "vehicle_enterexit".
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterSimpleCarTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
