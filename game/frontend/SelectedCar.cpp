/*
 * Reads the stored car number once and applies it to the scene's seven cars.
 */
#include "game/frontend/SelectedCar.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/CarSet.h"

namespace game {

void SelectedCar::Awake() {
    carSelect = Progress::CarNo(Progress::CarNoDefaultSelectedCar);
    if (carSelect == 1) Progress::SetCarNo(1);
    // The list order sets the numbering: a carSelect of 3 shows thirdCar, so reordering the list
    // would change which car a saved number means.
    ShowCarAlone({firstCar, SecondCar, thirdCar, fourthCar, fifthCar, sixthCar, seventhCar}, carSelect,
                 "SelectedCar");
}

void SelectedCar::Reflect(engine::TypeBuilder<SelectedCar>& t) { ReflectCarSet(t); }

}  // namespace game
