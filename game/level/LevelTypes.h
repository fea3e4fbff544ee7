#pragma once
// Registers the level components for scene files: "Level1Complete", "ParkLoad", "TimerReduce",
// "StartCount", "EnemyStartCount", "LevelLoadManager", "missionComplete" and "distance".
// Registering twice is harmless. Scenes that use them need the engine's physics, UI, audio and
// render types, the car types (VehicleController), the car-physics package's and the AI driver's
// types registered as well.
namespace game {

void RegisterLevelTypes();

}  // namespace game
