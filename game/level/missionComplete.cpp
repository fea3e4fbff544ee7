/*
 * Adds up the distance the vehicle moves, stores and shows the total, and uses it to decide which
 * unlock panel appears. Awake loads the stored total, Start shows it and fixes the point measuring
 * begins from, and FixedUpdate advances both. Separately, the trigger callbacks switch a fixed
 * camera on and off, with camFix remembering its state.
 */
#include "game/level/missionComplete.h"

#include <cstdio>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"
#include "game/level/LevelTags.h"
#include "game/level/VehicleSound.h"

namespace game {

namespace {

// One row ties an open interval of the total to a panel and a car number. The panel is a pointer
// to member, so one constant table serves any instance.
struct UnlockWindow {
    float above;  // km, exclusive
    float below;  // km, exclusive
    engine::Ref<engine::GameObject> missionComplete::*panel;
    int car;
};

// Start and FixedUpdate both walk this table, so an added row is hidden at the start and tested in
// each step without further code. The intervals do not overlap, so at most one row matches in a
// step.
constexpr UnlockWindow kWindows[] = {
    {5.0f, 5.01f, &missionComplete::carunlocked2_pnl, 2},
    {15.0f, 15.01f, &missionComplete::carunlocked3_pnl, 3},
    {25.0f, 25.01f, &missionComplete::carunlocked4_pnl, 4},
    {35.0f, 35.01f, &missionComplete::carunlocked5_pnl, 5},
    {45.0f, 45.01f, &missionComplete::carunlocked6_pnl, 6},
    {60.0f, 60.01f, &missionComplete::carunlocked7_pnl, 7},
};

}  // namespace

std::string missionComplete::FormatDistance(float km) {
    // Large enough for any finite float: the largest has 39 digits before the point, and sign,
    // decimals, unit and terminator add only a few more.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f Km", static_cast<double>(km));
    return buffer;
}

void missionComplete::Awake() { distanceTraveled = Progress::DistanceCovered(); }

void missionComplete::Start() {
    distanceTraveledText->text = FormatDistance(distanceTraveled);
    // Without this the first counted step would measure from whatever position the field held
    // before and add that gap to the total.
    lastPosition = transform()->position();
    body = GetComponent<engine::Rigidbody>();
    for (const UnlockWindow& w : kWindows) (this->*w.panel)->SetActive(false);
    camFix = false;
}

void missionComplete::FixedUpdate() {
    // Speed only decides whether the step counts; the amount comes from the positions, so a move
    // of 25 m adds 0.025 km.
    if (body->velocity().magnitude() > kCountingSpeed) {
        const engine::Vector3 position = transform()->position();
        distanceTraveled += engine::Vector3::Distance(lastPosition, position) / 1000.0f;
        // Must follow the distance calculation, which would otherwise yield 0.
        lastPosition = position;
        Progress::SetDistanceCovered(distanceTraveled);
        distanceTraveledText->text = FormatDistance(distanceTraveled);
    }
    // Stands outside the speed test, so a stored total of 5.005 shows its panel even while the
    // vehicle is at rest.
    for (const UnlockWindow& w : kWindows) {
        if (distanceTraveled > w.above && distanceTraveled < w.below) {
            (this->*w.panel)->SetActive(true);
            Progress::SetCarUnlocked(w.car);
        }
    }
}

void missionComplete::OnTriggerStay(engine::Collider* other) {
    // This callback repeats while the vehicle stays inside, and camFix limits the switch to the
    // first call.
    if (other->gameObject()->tag == LevelTag::CameraFix && !camFix) {
        camera->SetActive(true);
        camFix = true;
    }
}

void missionComplete::OnTriggerExit(engine::Collider* other) {
    if (other->gameObject()->tag == LevelTag::CameraFix) {
        camera->SetActive(false);
        // Lets a later stay callback show the camera again; with two overlapping volumes, leaving
        // one hides it until the other's next callback.
        camFix = false;
    }
}

void missionComplete::CloseUnlock_Pnl() { carunlocked7_pnl->SetActive(false); }

// Passes its own object, so the car controller that is switched is the one on this vehicle.
void missionComplete::SoundManager(bool on) { SwitchVehicleSound(*gameObject(), on); }

void missionComplete::Reflect(engine::TypeBuilder<missionComplete>& t) {
    using M = missionComplete;
    t.Field("camera", &M::camera)
        .Field("distanceTraveled", &M::distanceTraveled)
        .Field("distanceTraveledText", &M::distanceTraveledText)
        .Field("carunlocked2_pnl", &M::carunlocked2_pnl)
        .Field("carunlocked3_pnl", &M::carunlocked3_pnl)
        .Field("carunlocked4_pnl", &M::carunlocked4_pnl)
        .Field("carunlocked5_pnl", &M::carunlocked5_pnl)
        .Field("carunlocked6_pnl", &M::carunlocked6_pnl)
        .Field("carunlocked7_pnl", &M::carunlocked7_pnl)
        .Field("body", &M::body)
        .Field("lastPosition", &M::lastPosition)
        .Field("camFix", &M::camFix)
        .Op("CloseUnlock_Pnl", &M::CloseUnlock_Pnl)
        .Op("SoundManager", &M::SoundManager);
}

}  // namespace game
