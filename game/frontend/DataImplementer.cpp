/*
 * Applies the stored car number once, in Awake, passing a default of its own to the lookup; a
 * number outside 1..7 leaves the objects as the scene had them.
 */
#include "game/frontend/DataImplementer.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/CarSet.h"

namespace game {

void DataImplementer::Awake() {
    carSelect = Progress::CarNo(Progress::CarNoDefaultDataImplementer);
    ShowCarAlone({firstCar, SecondCar, thirdCar, fourthCar, fifthCar, sixthCar, seventhCar}, carSelect,
                 "DataImplementer");
}

void DataImplementer::Reflect(engine::TypeBuilder<DataImplementer>& t) { ReflectCarSet(t); }

}  // namespace game
