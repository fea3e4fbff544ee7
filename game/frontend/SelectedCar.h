#pragma once
// Activates the chosen car of a driving scene's car set at creation: carSelect = stored "CarNo"
// (1 when never written, and a 1 is written back, so the key exists afterwards); car 1..7 is
// shown and the other six hidden; any other number leaves the cars as the scene has them.
//
// Scene fields: firstCar, SecondCar, thirdCar, fourthCar, fifthCar, sixthCar, seventhCar,
// carSelect (overwritten at creation).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SelectedCar : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> firstCar;
    engine::Ref<engine::GameObject> SecondCar;
    engine::Ref<engine::GameObject> thirdCar;
    engine::Ref<engine::GameObject> fourthCar;
    engine::Ref<engine::GameObject> fifthCar;
    engine::Ref<engine::GameObject> sixthCar;
    engine::Ref<engine::GameObject> seventhCar;
    int carSelect = 0;  ///< the car read at creation

    void Awake() override;

    static void Reflect(engine::TypeBuilder<SelectedCar>& t);
};

}  // namespace game
