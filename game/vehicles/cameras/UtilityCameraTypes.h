#pragma once
// Scene types of the showroom and utility cameras and the touch bridge: "rotateCar",
// "scr_camera", "TempCameraMove", "TouchToMouse" and "Boat".
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterUtilityCameraTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
