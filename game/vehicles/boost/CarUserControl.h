#pragma once
// The boosted sample car's input: every physics step Move(h, v, v, 0) on the CarController of
// this object, with h and v the on-screen axes "Horiz" and "Vert" (the on-screen layer falls
// back to the engine axes of those names).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vehicles/boost/CarController.h"

namespace KorvaStandardAssets::Vehicles::Car {

class CarUserControl : public engine::Behaviour {
public:
    void Awake() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<CarUserControl>& t);

private:
    engine::Ref<CarController> m_Car;
};

}  // namespace KorvaStandardAssets::Vehicles::Car
