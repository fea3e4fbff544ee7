#pragma once
// The opponent's start countdown, on the opponent car: before the first frame it disables the
// car's AI driver and enables it again after countMax steps of 2.5 s of game time (7.5 s with
// countMax 3, the moment the player is released with the same count; countMax 0 or less
// releases at once). A pause holds the count.
//
// CountdownRoutine: controller = the AIDriver on this object (required); disable it;
// count = countMax; while count > 0: wait 2.5 s, count -= 1; enable controller.
//
// Scene fields: countMax, count, controller (taken by the routine).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "packages/ai_driver/AIDriver.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class EnemyStartCount : public engine::Behaviour {
public:
    static constexpr float kStepSeconds = 2.5f;  ///< s per step

    int countMax = 3;  ///< number of steps
    int count = 0;     ///< steps left
    engine::Ref<AICars::AIDriver> controller;

    engine::Routine CountdownRoutine();

    void Start() override;

    static void Reflect(engine::TypeBuilder<EnemyStartCount>& t);
};

}  // namespace game
