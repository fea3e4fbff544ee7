#pragma once
// A carrier of a car number kept across scene loads: at creation its object is moved to the
// keep-across-loads list, before the first frame carSel = 1, and selectCar(n) sets carSel = n.
// Every scene that holds one adds another copy (none removes itself); nothing reads carSel.
//
// Scene fields: carSel.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class DataHandler : public engine::Behaviour {
public:
    int carSel = 0;  ///< the car number last recorded

    void selectCar(int car);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<DataHandler>& t);
};

}  // namespace game
