#pragma once
// The player's start countdown, on the player's vehicle (driven by Kelmar::VehicleController):
// before the first frame it freezes the vehicle and the level timer, hides the on-screen controls
// and counts down from countMax, one number every 2 s of game time; then it shows the go sign for
// 1.5 s and releases vehicle, timer and controls. The release comes countMax x 2 + 1.5 s after
// the scene starts (7.5 s with countMax 3); countMax 0 or less writes no number and shows the go
// sign at once. A pause holds the count.
//
// Before the first frame: enable GuiTextCount; disable GoGuiText; enable Thief; start
// CountdownRoutine (its first step runs at once, up to its first wait); hide Controls.
// CountdownRoutine:
//   1. controller = the VehicleController on this object; levelTimer = the TimerReduce on the
//      object tagged "Level" (both required);
//   2. disable levelTimer and controller; this object's Rigidbody kinematic; count = countMax;
//   3. while count > 0: GuiTextCount shows count; wait 2 s; count -= 1;
//   4. disable GuiTextCount; enable GoGuiText; wait 1.5 s;
//   5. disable GoGuiText and Thief; show Controls; Rigidbody dynamic; enable controller and levelTimer.
// It runs once per scene load; nothing restarts it.
//
// Scene fields: GuiTextCount, countMax, count, controller, levelTimer, GoGuiText, Thief,
// Controls (controller and levelTimer are taken by the routine). Texts and Controls are required.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "game/level/TimerReduce.h"
#include "game/vehicles/car/VehicleController.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class StartCount : public engine::Behaviour {
public:
    static constexpr float kStepSeconds = 2.0f;  ///< s per number
    static constexpr float kGoSeconds = 1.5f;    ///< s the go sign shows before the release

    engine::Ref<engine::Text> GuiTextCount;  ///< the countdown number
    int countMax = 3;                        ///< the first number shown
    int count = 0;                           ///< the number being shown
    engine::Ref<Kelmar::VehicleController> controller;
    engine::Ref<TimerReduce> levelTimer;
    engine::Ref<engine::Text> GoGuiText;       ///< the go sign
    engine::Ref<engine::Text> Thief;           ///< message shown during the countdown
    engine::Ref<engine::GameObject> Controls;  ///< the on-screen driving controls

    engine::Routine CountdownRoutine();

    void Start() override;

    static void Reflect(engine::TypeBuilder<StartCount>& t);
};

}  // namespace game
