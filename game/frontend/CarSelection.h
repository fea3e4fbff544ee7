#pragma once
// The showroom of "SelectionMenu": shows one of the seven cars at a time, steps through them
// with the arrow buttons, shows the total distance driven, marks a locked car with the lock
// image and the distance still missing, and on the way back to "MainMenu" stores the last
// unlocked car shown as the chosen car ("CarNo").
//
// Car 1 is always open; car k = 2..7 is open while totalDistance is strictly greater than
// Threshold(k): 5, 15, 25, 35, 45, 60 km (so exactly 5.00 km leaves car 2 locked).
//
// At creation: totalDistance = stored "DistanceCovered", newCArUnlocked = stored "CarUnlocked".
// Before the first frame:
//   1. distanceText = "Total Distance " + totalDistance with two decimals ("Total Distance 12.30");
//   2. "DistanceCovered" is written back unchanged (the key exists afterwards);
//   3. firstCar alone is shown; ImageLock and remainingDistPnl are hidden;
//   4. log "carvlueeeeeeeee" + newCArUnlocked;
//   5. newCArUnlocked 0: shownCar = carSelect = 1. Otherwise shownCar = carSelect =
//      newCArUnlocked, "CarUnlocked" is written 0 (a car is shown first once only), and a car
//      number 2..7 is shown alone.
//
// SelectCar("Next" | "Previous") steps shownCar with wrapping (7 -> 1, 1 -> 7); any other text
// shows the same car again. Showing car 1: carSelect = 1, lock hidden, select button shown,
// missing-distance panel hidden. Showing car k = 2..7: the panel is shown and the select button
// hidden, remainingDis = k's distance setting - totalDistance and remainingDisText =
// remainingDis with two decimals + " KM  REMAINING"; then an open car hides the lock and the
// panel, shows the select button and becomes carSelect, while a locked car shows the lock and
// keeps carSelect. A shownCar outside 1..7 changes nothing on display.
//
// Backbutton starts LoadMainMenuRoutine: Loading shown, "CarNo" = carSelect, 2 s of real time
// (it completes while the game is paused), then "MainMenu" loads.
//
// Scene fields: firstCar .. seventhCar, ImageLock, remainingDistPnl, Loading, selectButton,
// distanceText, remainingDisText, secondCarDistance .. seventhCarDistance (km, the texts agree
// with the locks only while they equal the thresholds); state: remainingDis, totalDistance,
// newCArUnlocked, shownCar, carSelect.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/frontend/CarSet.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CarSelection : public engine::Behaviour {
public:
    static constexpr float kBackSeconds = 2.0f;  ///< s of real time from the back button to the load

    engine::Ref<engine::GameObject> firstCar;
    engine::Ref<engine::GameObject> secondCar;
    engine::Ref<engine::GameObject> thirdCar;
    engine::Ref<engine::GameObject> fourthCar;
    engine::Ref<engine::GameObject> fifthCar;
    engine::Ref<engine::GameObject> sixthCar;
    engine::Ref<engine::GameObject> seventhCar;
    engine::Ref<engine::GameObject> ImageLock;         ///< shown while a locked car is displayed
    engine::Ref<engine::GameObject> remainingDistPnl;  ///< panel with the missing distance
    engine::Ref<engine::GameObject> Loading;           ///< loading panel shown when leaving
    engine::Ref<engine::GameObject> selectButton;      ///< shown only for an open car
    engine::Ref<engine::Text> distanceText;            ///< total distance
    engine::Ref<engine::Text> remainingDisText;        ///< missing distance
    float secondCarDistance = 5.0f;                    ///< km, for car 2's missing-distance text
    float thirdCarDistance = 15.0f;                    ///< km
    float fourthCarDistance = 25.0f;                   ///< km
    float fifthCarDistance = 35.0f;                    ///< km
    float sixthCarDistance = 45.0f;                    ///< km
    float seventhCarDistance = 60.0f;                  ///< km

    float remainingDis = 0.0f;   ///< km, the missing distance last shown
    float totalDistance = 0.0f;  ///< km, "DistanceCovered" as read at creation
    int newCArUnlocked = 0;      ///< "CarUnlocked" as read at creation
    int shownCar = 1;            ///< the car on display, 1..7
    int carSelect = 1;           ///< the chosen car: the last open car displayed

    /// km that car 2..7 needs to be exceeded; 0 for car 1 (any other number: 0 as well).
    static float Threshold(int car);
    /// "Total Distance " + km with two decimals.
    static std::string FormatTotal(float km);
    /// km with two decimals + " KM  REMAINING".
    static std::string FormatRemaining(float km);

    void SelectCar(std::string direction);
    void Backbutton();
    engine::Routine LoadMainMenuRoutine();

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<CarSelection>& t);

private:
    CarObjects Cars() const;
    float DistanceSetting(int car) const;
    void Show(int car);
};

}  // namespace game
