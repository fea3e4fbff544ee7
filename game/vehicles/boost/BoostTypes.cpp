/*
 * Registers the boost family's scene types together with the wheel collider, wheel effect and
 * on-screen input types they work with, so one call covers a scene that uses these cars.
 */
#include "game/vehicles/boost/BoostTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicles/boost/Boost.h"
#include "game/vehicles/boost/CarController.h"
#include "game/vehicles/boost/CarUserControl.h"
#include "game/vehicles/boost/VehicleNitro.h"
#include "packages/car_samples/WheelEffects.h"
#include "packages/sample_input/OnScreenControls.h"

namespace game {

void RegisterBoostTypes(engine::TypeRegistry* registry) {
    engine::TypeRegistry* r = engine::TypeRegistry::BeginModule(registry, &RegisterBoostTypes);
    // Null means there is nothing to do, and the dependent modules are not touched either.
    if (!r) return;
    engine::RegisterWheelColliderType(r);
    KorvaStandardAssets::Vehicles::Car::RegisterCarSampleTypes(r);
    SampleInput::RegisterSampleInputTypes(r);  // the on-screen pad that drives "Horiz" / "Vert"
    r->Register<Boost>("Boost");
    r->Register<VehicleNitro>("VehicleNitro");
    // The registered name is the full dotted one, unlike the short names above.
    r->Register<KorvaStandardAssets::Vehicles::Car::CarController>(
        "KorvaStandardAssets.Vehicles.Car.CarController");
    r->Register<KorvaStandardAssets::Vehicles::Car::CarUserControl>(
        "KorvaStandardAssets.Vehicles.Car.CarUserControl");
}

}  // namespace game
