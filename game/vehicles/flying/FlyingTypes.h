#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers "SwitchForSACar", "JetParticleEffect", "wings" and "WingsAnimation", the
/// car-physics, aeroplane, render and audio types first. Null `registry`:
/// engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterFlyingTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
