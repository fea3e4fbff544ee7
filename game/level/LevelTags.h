#pragma once
// Tags and object names the level components look for. The texts are the scenes' own and compare
// exactly (case-sensitive).
#include <string_view>

namespace game::LevelTag {

inline constexpr std::string_view Player = "Player";        ///< the player's vehicle
inline constexpr std::string_view Level = "Level";          ///< the active level object
inline constexpr std::string_view ParkPanel = "ParkPnl";    ///< the park panel (its child 0 carries ParkLoad)
inline constexpr std::string_view Exploding = "Exploding";  ///< the level's explosive obstacle
inline constexpr std::string_view PoliceStart = "PoliceStart";
inline constexpr std::string_view CameraFix = "cameraFix";
inline constexpr std::string_view ZonePrefix = "Enemy";         ///< + level 1..20: the level's target zone
inline constexpr std::string_view LevelObjectPrefix = "Level";  ///< + level 1..20: a level object's name
inline constexpr std::string_view MainSound = "MainSound";      ///< object name of the menu music

}  // namespace game::LevelTag
