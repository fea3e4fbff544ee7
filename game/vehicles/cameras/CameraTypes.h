#pragma once
// Registers the vehicle camera component types ("VehicleCameraController", "VehicleViewConfig")
// for scene files. Registering twice is harmless. Scenes with these also need the render types
// (engine::RegisterRenderTypes, for the Camera on the rig) and, to follow a centre of mass, the
// physics types (engine::RegisterPhysicsTypes).
namespace game {

void RegisterCameraTypes();

}  // namespace game
