#pragma once
// The seven cars of a car set (the showroom's display, the chosen car in a driving scene):
// showing one of them alone. Car numbers are 1..7, as stored under "CarNo".
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game {

inline constexpr int FirstCar = 1;
inline constexpr int LastCar = 7;

/// Car 1..7 in order; entries may be null (an unset scene link).
using CarObjects = std::array<engine::Ref<engine::GameObject>, LastCar>;

/// Shows car `car` and hides the other six. A car outside 1..7 changes nothing and returns
/// false. A null entry is skipped with an error naming `who` and the car number; the others are
/// still set, so the display never ends half switched.
bool ShowCarAlone(const CarObjects& cars, int car, std::string_view who);

/// The scene fields of a component that picks one of seven car objects: "firstCar", "SecondCar",
/// "thirdCar" .. "seventhCar" and "carSelect".
template <class T>
void ReflectCarSet(engine::TypeBuilder<T>& t) {
    t.Field("firstCar", &T::firstCar)
        .Field("SecondCar", &T::SecondCar)
        .Field("thirdCar", &T::thirdCar)
        .Field("fourthCar", &T::fourthCar)
        .Field("fifthCar", &T::fifthCar)
        .Field("sixthCar", &T::sixthCar)
        .Field("seventhCar", &T::seventhCar)
        .Field("carSelect", &T::carSelect);
}

}  // namespace game
