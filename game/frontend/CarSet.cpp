/*
 * Switches the car objects in one pass, by comparing each position's car number with the wanted
 * one. The result true means only that the number was in range, even when some entries were null.
 */
#include "game/frontend/CarSet.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

bool ShowCarAlone(const CarObjects& cars, int car, std::string_view who) {
    if (car < FirstCar || car > LastCar) return false;
    for (int k = FirstCar; k <= LastCar; ++k) {
        engine::GameObject* object = cars[static_cast<std::size_t>(k - 1)].get();
        if (!object) {
            engine::Debug::LogError(std::string(who) + ": car " + std::to_string(k) + " is not set");
            continue;
        }
        object->SetActive(k == car);
    }
    return true;
}

}  // namespace game
