/*
 * Wraps the preference store in getters and setters, one pair for each stored value. The getters
 * supply the default for an absent key, and the setters pass on what they are given without
 * checking its range. The two numbered families build their key through NumberedKey, which checks
 * the number first, so a bad level or slot throws before the store is touched.
 */
#include "game/common/ProgressKeys.h"

#include <stdexcept>

#include "engine/platform/PlayerPrefs.h"

namespace game {
namespace {

// Both bounds are inclusive: with 1 and 20, level 7 gives "SavedLevel7", while 0 and 21 throw.
// `what` serves the error text only.
std::string NumberedKey(std::string_view prefix, int n, int first, int last, const char* what) {
    if (n < first || n > last)
        throw std::out_of_range(std::string(prefix) + "<n>: " + what + " " + std::to_string(n) +
                                " is outside " + std::to_string(first) + ".." + std::to_string(last));
    return std::string(prefix) + std::to_string(n);
}

using engine::PlayerPrefs;

}  // namespace

std::string SavedLevelKey(int level) {
    return NumberedKey(ProgressKey::SavedLevelPrefix, level, FirstLevel, LastLevel, "level");
}
std::string AdSlotKey(int slot) {
    return NumberedKey(ProgressKey::AdSlotPrefix, slot, FirstAdSlot, LastAdSlot, "ad slot");
}

namespace Progress {

int LevelNo() { return PlayerPrefs::GetInt(ProgressKey::LevelNo, 0); }
void SetLevelNo(int level) { PlayerPrefs::SetInt(ProgressKey::LevelNo, level); }

int SavedLevel(int level) { return PlayerPrefs::GetInt(SavedLevelKey(level), 0); }
// The range check covers `level`, which picks the key, and not `value`: to mark level 7 unlocked
// the caller passes 7 twice.
void SetSavedLevel(int level, int value) { PlayerPrefs::SetInt(SavedLevelKey(level), value); }

int MoneyPrize() { return PlayerPrefs::GetInt(ProgressKey::MoneyPrize, 0); }
void SetMoneyPrize(int money) { PlayerPrefs::SetInt(ProgressKey::MoneyPrize, money); }

float DistanceCovered() { return PlayerPrefs::GetFloat(ProgressKey::DistanceCovered, 0.0f); }
void SetDistanceCovered(float km) { PlayerPrefs::SetFloat(ProgressKey::DistanceCovered, km); }

int CarUnlocked() { return PlayerPrefs::GetInt(ProgressKey::CarUnlocked, 0); }
void SetCarUnlocked(int car) { PlayerPrefs::SetInt(ProgressKey::CarUnlocked, car); }

// The default counts only while the key is absent; once SetCarNo has stored a car, both readers
// get the same number.
int CarNo(int readerDefault) { return PlayerPrefs::GetInt(ProgressKey::CarNo, readerDefault); }
void SetCarNo(int car) { PlayerPrefs::SetInt(ProgressKey::CarNo, car); }

int Controlvalue() { return PlayerPrefs::GetInt(ProgressKey::Controlvalue, ControlValue::TouchButtons); }
void SetControlvalue(int value) { PlayerPrefs::SetInt(ProgressKey::Controlvalue, value); }

int Mode() { return PlayerPrefs::GetInt(ProgressKey::Mode, 0); }
void SetMode(int mode) { PlayerPrefs::SetInt(ProgressKey::Mode, mode); }

int Mute() { return PlayerPrefs::GetInt(ProgressKey::Mute, 0); }
void SetMute(int mute) { PlayerPrefs::SetInt(ProgressKey::Mute, mute); }

int SavedAge() { return PlayerPrefs::GetInt(ProgressKey::SavedAge, 0); }
void SetSavedAge(int years) { PlayerPrefs::SetInt(ProgressKey::SavedAge, years); }

int AgedSaved() { return PlayerPrefs::GetInt(ProgressKey::AgedSaved, 0); }
void SetAgedSaved(int saved) { PlayerPrefs::SetInt(ProgressKey::AgedSaved, saved); }

int AdSlot(int slot) { return PlayerPrefs::GetInt(AdSlotKey(slot), 0); }
void SetAdSlot(int slot, int position) { PlayerPrefs::SetInt(AdSlotKey(slot), position); }

}  // namespace Progress
}  // namespace game
