#pragma once
// Scene types of the boost family: "Boost", "VehicleNitro" and the boosted sample car
// ("KorvaStandardAssets.Vehicles.Car.CarController", "...CarUserControl"), with the sample
// wheel effects they drive and the on-screen controls that feed its axes.
namespace engine {
class TypeRegistry;
}

namespace game {

/// Null `registry`: engine::TypeRegistry::Get(). Harmless again (TypeRegistry.h: modules).
void RegisterBoostTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game
