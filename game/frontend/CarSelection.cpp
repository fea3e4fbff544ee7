/*
 * Steps a showroom through seven cars and decides from the distance driven which of them can be
 * chosen. Awake reads the stored progress, Start uses it to pick the first car on display, and
 * SelectCar then moves shownCar and lets Show redraw everything. Two numbers must be kept apart:
 * shownCar follows the display, while carSelect stays behind when a locked car comes up, and it is
 * carSelect that leaving stores.
 */
#include "game/frontend/CarSelection.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/common/ProgressKeys.h"

namespace game {

namespace {
// The index is the car number less one: car 3 reads entry 2, which is 15 km. The array length is
// LastCar, so another car needs a value here or its threshold silently becomes 0.
constexpr float kThresholds[LastCar] = {0.0f, 5.0f, 15.0f, 25.0f, 35.0f, 45.0f, 60.0f};
constexpr const char* kWho = "CarSelection";

std::string TwoDecimals(float value) {
    // The largest float printed with two decimals takes 44 characters with sign and terminator, so
    // 64 hold any value.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}
}  // namespace

float CarSelection::Threshold(int car) {
    return car >= FirstCar && car <= LastCar ? kThresholds[car - 1] : 0.0f;
}

std::string CarSelection::FormatTotal(float km) { return "Total Distance " + TwoDecimals(km); }

std::string CarSelection::FormatRemaining(float km) { return TwoDecimals(km) + " KM  REMAINING"; }

CarObjects CarSelection::Cars() const {
    return {firstCar, secondCar, thirdCar, fourthCar, fifthCar, sixthCar, seventhCar};
}

float CarSelection::DistanceSetting(int car) const {
    switch (car) {
        case 2: return secondCarDistance;
        case 3: return thirdCarDistance;
        case 4: return fourthCarDistance;
        case 5: return fifthCarDistance;
        case 6: return sixthCarDistance;
        case 7: return seventhCarDistance;
        default: return 0.0f;
    }
}

void CarSelection::Awake() {
    totalDistance = Progress::DistanceCovered();
    newCArUnlocked = Progress::CarUnlocked();
}

void CarSelection::Start() {
    distanceText->text = FormatTotal(totalDistance);
    Progress::SetDistanceCovered(totalDistance);
    ShowCarAlone(Cars(), FirstCar, kWho);
    ImageLock->SetActive(false);
    remainingDistPnl->SetActive(false);
    engine::Debug::Log("carvlueeeeeeeee" + std::to_string(newCArUnlocked));
    if (newCArUnlocked == 0) {
        shownCar = carSelect = FirstCar;
        return;
    }
    shownCar = carSelect = newCArUnlocked;
    // Cleared once read; the member keeps the number, so the test below still sees it.
    Progress::SetCarUnlocked(0);
    if (newCArUnlocked >= 2 && newCArUnlocked <= LastCar) ShowCarAlone(Cars(), newCArUnlocked, kWho);
}

void CarSelection::SelectCar(std::string direction) {
    if (direction == "Next") shownCar = shownCar > 6 ? FirstCar : shownCar + 1;
    else if (direction == "Previous") shownCar = shownCar < 2 ? LastCar : shownCar - 1;
    Show(shownCar);
}

void CarSelection::Show(int car) {
    if (car == FirstCar) {
        carSelect = FirstCar;
        ImageLock->SetActive(false);
        selectButton->SetActive(true);
        ShowCarAlone(Cars(), FirstCar, kWho);
        remainingDistPnl->SetActive(false);
        return;
    }
    if (car < 2 || car > LastCar) return;
    remainingDistPnl->SetActive(true);
    selectButton->SetActive(false);
    // Worked out before the lock test, so for an open car it goes negative: with 12.3 km driven,
    // car 2 gives 5 - 12.3 = -7.3, on a panel hidden again below, while car 3 shows "2.70 KM
    // REMAINING".
    remainingDis = DistanceSetting(car) - totalDistance;
    remainingDisText->text = FormatRemaining(remainingDis);
    if (totalDistance > Threshold(car)) {
        ImageLock->SetActive(false);
        remainingDistPnl->SetActive(false);
        selectButton->SetActive(true);
        carSelect = car;
    } else {
        // carSelect is left alone, so stepping from open car 2 to locked car 3 and then going back
        // to the menu stores 2.
        ImageLock->SetActive(true);
    }
    ShowCarAlone(Cars(), car, kWho);
}

void CarSelection::Backbutton() { StartRoutine(LoadMainMenuRoutine()); }

engine::Routine CarSelection::LoadMainMenuRoutine() {
    Loading->SetActive(true);
    // Stored before the wait, so the choice does not depend on the routine reaching the load.
    Progress::SetCarNo(carSelect);
    co_await engine::WaitForSecondsRealtime{kBackSeconds};
    engine::SceneManager::LoadScene("MainMenu");
}

void CarSelection::Reflect(engine::TypeBuilder<CarSelection>& t) {
    using M = CarSelection;
    // These strings are the names the scene fields and button operations go by; keep their
    // spelling, odd capitals included, when a member is renamed.
    t.Field("firstCar", &M::firstCar)
        .Field("secondCar", &M::secondCar)
        .Field("thirdCar", &M::thirdCar)
        .Field("fourthCar", &M::fourthCar)
        .Field("fifthCar", &M::fifthCar)
        .Field("sixthCar", &M::sixthCar)
        .Field("seventhCar", &M::seventhCar)
        .Field("ImageLock", &M::ImageLock)
        .Field("remainingDistPnl", &M::remainingDistPnl)
        .Field("Loading", &M::Loading)
        .Field("selectButton", &M::selectButton)
        .Field("distanceText", &M::distanceText)
        .Field("remainingDisText", &M::remainingDisText)
        .Field("secondCarDistance", &M::secondCarDistance)
        .Field("thirdCarDistance", &M::thirdCarDistance)
        .Field("fourthCarDistance", &M::fourthCarDistance)
        .Field("fifthCarDistance", &M::fifthCarDistance)
        .Field("sixthCarDistance", &M::sixthCarDistance)
        .Field("seventhCarDistance", &M::seventhCarDistance)
        .Field("remainingDis", &M::remainingDis)
        .Field("totalDistance", &M::totalDistance)
        .Field("newCArUnlocked", &M::newCArUnlocked)
        .Field("shownCar", &M::shownCar)
        .Field("carSelect", &M::carSelect)
        .Op("SelectCar", &M::SelectCar)
        .Op("Backbutton", &M::Backbutton);
}

}  // namespace game
