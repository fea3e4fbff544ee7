#pragma once
// Shows each level button of the level selection panel as open or locked from the stored
// results: level 1 is always open and level N+1 opens once "SavedLevel" + N holds N (its lock
// depends only on the level before it; "SavedLevel20" opens nothing).
//
// Before the first frame LevelReached1..20 = stored "SavedLevel1".."SavedLevel20" (0 when never
// written); they are read once per visit. Every frame, in this order (so a look switched by
// anything else is put back in the next frame):
//   1. by LevelReached1: 0 shows level 1 open and level 2 locked; 1 shows both open;
//   2. for N = 2..19, level N+1 by LevelReachedN: 0 locked, N open;
// any other value leaves those looks as they are. LevelReached20 is not used.
//
// Each level has two looks, scene objects shown one at a time: LevelNUnlocked and the locked
// one, whose field names keep their historic case: Level1Locked .. Level3Locked, Level4locked,
// Level5locked, Level6Locked .. Level8Locked, Level9locked .. Level20locked.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelUnlocker : public engine::Behaviour {
public:
    using Look = engine::Ref<engine::GameObject>;

    Look Level1Unlocked;
    Look Level1Locked;
    Look Level2Unlocked;
    Look Level2Locked;
    Look Level3Unlocked;
    Look Level3Locked;
    Look Level4Unlocked;
    Look Level4locked;
    Look Level5Unlocked;
    Look Level5locked;
    Look Level6Unlocked;
    Look Level6Locked;
    Look Level7Unlocked;
    Look Level7Locked;
    Look Level8Unlocked;
    Look Level8Locked;
    Look Level9Unlocked;
    Look Level9locked;
    Look Level10Unlocked;
    Look Level10locked;
    Look Level11Unlocked;
    Look Level11locked;
    Look Level12Unlocked;
    Look Level12locked;
    Look Level13Unlocked;
    Look Level13locked;
    Look Level14Unlocked;
    Look Level14locked;
    Look Level15Unlocked;
    Look Level15locked;
    Look Level16Unlocked;
    Look Level16locked;
    Look Level17Unlocked;
    Look Level17locked;
    Look Level18Unlocked;
    Look Level18locked;
    Look Level19Unlocked;
    Look Level19locked;
    Look Level20Unlocked;
    Look Level20locked;

    // "SavedLevel1".."SavedLevel20" as read before the first frame.
    int LevelReached1 = 0;
    int LevelReached2 = 0;
    int LevelReached3 = 0;
    int LevelReached4 = 0;
    int LevelReached5 = 0;
    int LevelReached6 = 0;
    int LevelReached7 = 0;
    int LevelReached8 = 0;
    int LevelReached9 = 0;
    int LevelReached10 = 0;
    int LevelReached11 = 0;
    int LevelReached12 = 0;
    int LevelReached13 = 0;
    int LevelReached14 = 0;
    int LevelReached15 = 0;
    int LevelReached16 = 0;
    int LevelReached17 = 0;
    int LevelReached18 = 0;
    int LevelReached19 = 0;
    int LevelReached20 = 0;

    /// The open look of level 1..20 (a member pointer table, in level order).
    static const std::array<Look LevelUnlocker::*, 20>& UnlockedLooks();
    /// The locked look of level 1..20.
    static const std::array<Look LevelUnlocker::*, 20>& LockedLooks();
    /// LevelReached1..20.
    static const std::array<int LevelUnlocker::*, 20>& Reached();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<LevelUnlocker>& t);

private:
    void SetLook(int level, bool open);
    bool reported_ = false;  // a missing look was logged
};

}  // namespace game
