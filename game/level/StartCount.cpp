/*
 * Holds the vehicle, its controller and the level timer still during a start countdown, then
 * releases them together. Start sets the texts and launches CountdownRoutine, which does the
 * freezing, counting and release.
 */
#include "game/level/StartCount.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/LevelLookup.h"
#include "game/level/LevelTags.h"

namespace game {

namespace {
constexpr std::string_view kWho = "StartCount";
}

void StartCount::Start() {
    GuiTextCount->setEnabled(true);
    GoGuiText->setEnabled(false);
    Thief->setEnabled(true);
    // The routine runs up to its first wait inside this call, so the texts must be set before it:
    // with countMax 0 it shows the go sign at once, and a later disable would hide it again.
    StartRoutine(CountdownRoutine());
    Controls->SetActive(false);
}

engine::Routine StartCount::CountdownRoutine() {
    controller = &RequireComponent<Kelmar::VehicleController>(*gameObject(), "VehicleController", kWho);
    levelTimer = &RequireComponent<TimerReduce>(RequireTagged(LevelTag::Level, kWho), "TimerReduce", kWho);
    engine::Rigidbody& rb = RequireComponent<engine::Rigidbody>(*gameObject(), "Rigidbody", kWho);

    levelTimer->setEnabled(false);
    controller->setEnabled(false);
    rb.setIsKinematic(true);
    count = countMax;
    // With countMax 3 the text reads 3 at 0 s, 2 at 2 s and 1 at 4 s; the loop ends at 6 s with
    // count 0.
    while (count > 0) {
        GuiTextCount->text = std::to_string(count);
        co_await engine::WaitForSeconds{kStepSeconds};
        --count;
    }
    GuiTextCount->setEnabled(false);
    GoGuiText->setEnabled(true);
    co_await engine::WaitForSeconds{kGoSeconds};

    GoGuiText->setEnabled(false);
    Thief->setEnabled(false);
    Controls->SetActive(true);
    // Looked up again: the body reference is not kept across the waits.
    RequireComponent<engine::Rigidbody>(*gameObject(), "Rigidbody", kWho).setIsKinematic(false);
    controller->setEnabled(true);
    levelTimer->setEnabled(true);
}

void StartCount::Reflect(engine::TypeBuilder<StartCount>& t) {
    using S = StartCount;
    t.Field("GuiTextCount", &S::GuiTextCount)
        .Field("countMax", &S::countMax)
        .Field("count", &S::count)
        .Field("controller", &S::controller)
        .Field("levelTimer", &S::levelTimer)
        .Field("GoGuiText", &S::GoGuiText)
        .Field("Thief", &S::Thief)
        .Field("Controls", &S::Controls);
}

}  // namespace game
