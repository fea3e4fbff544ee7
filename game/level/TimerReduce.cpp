/*
 * Counts the level's time down in physics steps, shows it, and pays a reward that depends on the
 * share of time left. Awake loads the stored money and shows the limit, Start finds the mission
 * and records the limit, and FixedUpdate relies on both. The mission steers it through two flags:
 * levelComplete stops the clock, and moneyadd asks for the payment and is cleared here once paid.
 */
#include "game/level/TimerReduce.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"
#include "game/level/LevelLookup.h"
#include "game/level/LevelTags.h"

namespace game {

std::string TimerReduce::FormatTime(float timeLeft) {
    // Through long long: a whole float above the int range must not overflow the cut.
    const long long minutes = static_cast<long long>(std::trunc(static_cast<double>(timeLeft))) / 60;
    // fmod keeps the sign of timeLeft, so minutes and seconds can both be negative: -61.4 gives -1
    // and -1 and reads "-1:-01".
    const double seconds = std::round(std::fmod(static_cast<double>(timeLeft), 60.0));
    // The sign is dropped here so that the padding below counts digits only; it is put back in
    // front of them on return.
    std::string digits = std::to_string(static_cast<long long>(std::fabs(seconds)));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return std::to_string(minutes) + ":" + (seconds < 0 ? "-" : "") + digits;
}

int TimerReduce::CompletionReward(float t, float s) {
    static constexpr struct {
        float from, to;  // percent of the limit
        int reward;
    } kBrackets[] = {{0, 20, 1200}, {20, 40, 1400}, {40, 60, 1600}, {60, 80, 1800}, {80, 100, 2000}};
    // The first match wins: with a limit of 120 s, exactly 24 s left pays 1200 and 24.5 s pays
    // 1400.
    for (const auto& b : kBrackets)
        if (t >= s * b.from / 100.0f && t <= s * b.to / 100.0f) return b.reward;
    return 0;
}

void TimerReduce::Awake() {
    MoneyWin = Progress::MoneyPrize();
    // Start waits for the countdown's release; the shared display must read this level's limit
    // before it.
    if (countdownText) countdownText->text = FormatTime(timeLeft);
}

void TimerReduce::Start() {
    mission = &RequireComponent<Level1Complete>(RequireTagged(LevelTag::Player, "TimerReduce"),
                                                "Level1Complete", "TimerReduce");
    // Taken before any step has counted down, because this is the 100 percent that the reward
    // brackets are measured against.
    StartTime = timeLeft;
}

void TimerReduce::FixedUpdate() {
    if (!mission->levelComplete) timeLeft -= engine::Time::deltaTime();
    countdownText->text = FormatTime(timeLeft);
    // Does not return, so a pending payment is still handled in the same step; exactly 0 s left
    // falls in the lowest bracket and pays 1200.
    if (timeLeft <= 0.0f) {
        menu->SetActive(true);
        engine::Time::SetTimeScale(0.0f);
        mission->SoundManager(false);
    }
    if (mission->moneyadd) {
        // Uses the time as just shown, after this step's countdown if the clock was still running.
        if (const int reward = CompletionReward(timeLeft, StartTime); reward > 0) {
            lastReward = reward;
            // The stored total is 0 or more: a total at the top of the int range stays there.
            MoneyWin = static_cast<int>(std::min<long long>(static_cast<long long>(MoneyWin) + reward,
                                                            std::numeric_limits<int>::max()));
            MoneyText->text = "Reward $" + std::to_string(reward);
            Progress::SetMoneyPrize(MoneyWin);
            // Without this the same reward would be added again at the next physics step.
            mission->moneyadd = false;
        }
    }
}

void TimerReduce::Reflect(engine::TypeBuilder<TimerReduce>& t) {
    using T = TimerReduce;
    t.Field("timeLeft", &T::timeLeft)
        .Field("countdownText", &T::countdownText)
        .Field("menu", &T::menu)
        .Field("mission", &T::mission)
        .Field("MoneyWin", &T::MoneyWin)
        .Field("MoneyText", &T::MoneyText)
        .Field("lastReward", &T::lastReward)
        .Field("StartTime", &T::StartTime);
}

}  // namespace game
