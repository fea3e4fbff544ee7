#pragma once
namespace engine {
class TypeRegistry;
}

namespace game {
/// Registers DeviceConsole and DeviceLogUI, the UI widgets they stand on first. Null `registry`:
/// engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterConsoleTypes(engine::TypeRegistry* registry = nullptr);
}  // namespace game
