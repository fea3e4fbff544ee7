#pragma once
// Registers the level components for scene files: "Level1Complete", "ParkLoad", "TimerReduce",
// "StartCount", "EnemyStartCount", "LevelLoadManager", "missionComplete", "distance" and "RespawnScript",
// after what they build on: the engine's physics (with the wheel collider), UI, audio and render types, the
// car types (VehicleController), the car-physics package's and the AI driver's.
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterLevelTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
