#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers "Ondrix_MobileButtons", the car-physics types first. Null `registry`:
/// engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterMobileTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
