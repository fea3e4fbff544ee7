#pragma once
// Registers the car's component types ("VehicleController", "GroundMaterialManager") for scene
// files. Registering twice is harmless. The physics types are registered by
// engine::RegisterPhysicsTypes(), which scenes with cars need as well.
namespace game {

void RegisterCarTypes();

}  // namespace game
