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

void DataImplementer::Reflect(engine::TypeBuilder<DataImplementer>& t) {
    using M = DataImplementer;
    t.Field("firstCar", &M::firstCar)
        .Field("SecondCar", &M::SecondCar)
        .Field("thirdCar", &M::thirdCar)
        .Field("fourthCar", &M::fourthCar)
        .Field("fifthCar", &M::fifthCar)
        .Field("sixthCar", &M::sixthCar)
        .Field("seventhCar", &M::seventhCar)
        .Field("carSelect", &M::carSelect);
}

}  // namespace game
