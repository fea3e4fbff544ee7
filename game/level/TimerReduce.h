#pragma once
// The level's time limit and its completion reward, on the level object (tagged "Level"; each
// level may set its own timeLeft, 120 s when it sets none).
//
// Every physics step while enabled, in this order:
//   1. unless mission.levelComplete is set (park panel open, completion, crash), timeLeft drops
//      by the physics step;
//   2. countdownText shows FormatTime(timeLeft);
//   3. time-up, while timeLeft is 0 or less (so at every step that runs, also after a resume
//      that added no time): show menu, time scale 0, mission.SoundManager(false);
//   4. while mission.moneyadd is set, pay CompletionReward(timeLeft, StartTime) if it is above 0:
//      lastReward = R, MoneyWin += R, MoneyText = "Reward $<R>", store MoneyWin under
//      "MoneyPrize", mission.moneyadd = false. With no bracket holding nothing is paid and the
//      flag stays set. The sum saturates at the largest int (the stored total is 0 or more).
// The start countdown keeps the component disabled until its release; disabled, it neither
// counts nor pays (and its first-frame step waits for the first enable).
//
// At creation MoneyWin = stored "MoneyPrize" (0 when never written) and countdownText, when set,
// shows FormatTime(timeLeft), so the limit reads through the start countdown. Before the first
// frame mission = the Level1Complete on the object tagged "Player" (required) and StartTime =
// timeLeft.
//
// Scene fields: timeLeft, countdownText, menu, mission, MoneyWin, MoneyText, lastReward,
// StartTime (mission and StartTime are overwritten before the first frame; MoneyWin at creation).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/level/Level1Complete.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class TimerReduce : public engine::Behaviour {
public:
    float timeLeft = 120.0f;                  ///< s left; the level's limit as the scene sets it
    engine::Ref<engine::Text> countdownText;  ///< the time display
    engine::Ref<engine::GameObject> menu;     ///< time-up menu
    engine::Ref<Level1Complete> mission;      ///< the player's mission
    int MoneyWin = 0;                         ///< money total
    engine::Ref<engine::Text> MoneyText;      ///< shows the reward just paid
    int lastReward = 0;                       ///< the reward just paid: 1200..2000
    float StartTime = 0.0f;                   ///< s: timeLeft as it stood before the first frame

    /// Minutes, ":", seconds: minutes = timeLeft cut toward zero, divided by 60 in whole numbers;
    /// seconds = the remainder of timeLeft / 60 (sign of timeLeft) rounded half away from zero,
    /// at least two digits. So 125.2 reads "2:05" and 119.7 reads "1:60" (the remainder rounds
    /// up to 60 and nothing carries). A negative remainder shows its minus sign before the
    /// digits ("0:-01"); one that rounds to zero shows "00".
    static std::string FormatTime(float timeLeft);
    /// The reward for a completion with `timeLeft` of `startTime` left, or 0 when no bracket
    /// holds (less than 0 left, or more than the limit). Brackets of the limit, tested in order,
    /// each closed at both ends (bounds computed as startTime x percent / 100): 0-20 % 1200,
    /// 20-40 % 1400, 40-60 % 1600, 60-80 % 1800, 80-100 % 2000; at a shared bound the lower pays.
    static int CompletionReward(float timeLeft, float startTime);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<TimerReduce>& t);
};

}  // namespace game
