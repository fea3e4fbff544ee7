#pragma once
// The game's stored progress: every preference key the game uses, the type stored under it and
// the default its readers apply. Gameplay code reads and writes progress through Progress::*
// only, never with key literals. The key texts are what players' save files already hold:
// case-sensitive, never to be renamed. Numbered families are prefix + decimal number without
// leading zeros ("SavedLevel7", "IAS_ADSlot_0").
//
// The game never deletes a key, never asks whether one exists and never forces a save (the app
// saves at scene changes, on quit and every few seconds of real time), so nothing here offers
// that. Main thread only, like PlayerPrefs.
#include <string>
#include <string_view>

namespace game {

namespace ProgressKey {
inline constexpr std::string_view LevelNo = "LevelNo";
inline constexpr std::string_view SavedLevelPrefix = "SavedLevel";  ///< + level 1..20
inline constexpr std::string_view MoneyPrize = "MoneyPrize";
inline constexpr std::string_view DistanceCovered = "DistanceCovered";
inline constexpr std::string_view CarUnlocked = "CarUnlocked";
inline constexpr std::string_view CarNo = "CarNo";
inline constexpr std::string_view Controlvalue = "Controlvalue";
inline constexpr std::string_view Mode = "Mode";
inline constexpr std::string_view Mute = "Mute";
inline constexpr std::string_view SavedAge = "SavedAge";
inline constexpr std::string_view AgedSaved = "AgedSaved";
inline constexpr std::string_view AdSlotPrefix = "IAS_ADSlot_";  ///< + slot 0..8
}  // namespace ProgressKey

inline constexpr int FirstLevel = 1;
inline constexpr int LastLevel = 20;
inline constexpr int FirstAdSlot = 0;
inline constexpr int LastAdSlot = 8;

/// "SavedLevel" + level. A level outside FirstLevel..LastLevel is a programming error: it
/// throws std::out_of_range naming the number (the engine logs an exception thrown from a
/// callback), rather than quietly reading or writing a key no save file has.
std::string SavedLevelKey(int level);
/// "IAS_ADSlot_" + slot; throws std::out_of_range outside FirstAdSlot..LastAdSlot.
std::string AdSlotKey(int slot);

/// "Controlvalue" values.
namespace ControlValue {
inline constexpr int TouchButtons = 0;
inline constexpr int Tilt = 1;
inline constexpr int SteeringWheel = 2;
}  // namespace ControlValue

/// Age below which (and while no age was ever saved) every ad request is child-directed.
inline constexpr int AdultAge = 13;  ///< whole years

namespace Progress {

/// "LevelNo" (int): level to load, 1..20. 0 when never chosen. Writers wrap 20 to 1 themselves.
int LevelNo();
void SetLevelNo(int level);

/// "SavedLevel<level>" (int): `level` once that level is unlocked, else 0.
int SavedLevel(int level);
void SetSavedLevel(int level, int value);

/// "MoneyPrize" (int): money won, 0 or more. Default 0.
int MoneyPrize();
void SetMoneyPrize(int money);

/// "DistanceCovered" (float): odometer in km, 0.0 or more. Default 0.0. Written every frame
/// while driving; the store keeps whatever it is given, so never pass NaN.
float DistanceCovered();
void SetDistanceCovered(float km);

/// "CarUnlocked" (int): 0, or a car number 2..7. Default 0.
int CarUnlocked();
void SetCarUnlocked(int car);

/// "CarNo" (int): selected car 1..7. Its two readers disagree on the default, so each passes
/// its own: CarNoDefaultSelectedCar (1) or CarNoDefaultDataImplementer (0).
inline constexpr int CarNoDefaultSelectedCar = 1;
inline constexpr int CarNoDefaultDataImplementer = 0;
int CarNo(int readerDefault);
void SetCarNo(int car);

/// "Controlvalue" (int): a ControlValue. Default TouchButtons.
int Controlvalue();
void SetControlvalue(int value);

/// "Mode" (int): 0 or 1. Default 0.
int Mode();
void SetMode(int mode);

/// "Mute" (int): 1 muted, 0 not. Default 0.
int Mute();
void SetMute(int mute);

/// "SavedAge" (int): age in whole years, negative for a birth date in the future. Default 0,
/// which is below AdultAge: a player who never gave an age counts as a child.
int SavedAge();
void SetSavedAge(int years);

/// "AgedSaved" (int): 1 once the age question was answered. Default 0.
int AgedSaved();
void SetAgedSaved(int saved);

/// "IAS_ADSlot_<slot>" (int): rotation position of an ad slot. Default 0.
int AdSlot(int slot);
void SetAdSlot(int slot, int position);

}  // namespace Progress
}  // namespace game
