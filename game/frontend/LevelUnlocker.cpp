/*
 * Reads the saved result of each level once, then sets the open and locked looks of the buttons
 * from those results in each frame. Three tables of member pointers let loops reach the separately
 * named fields by level number. Start fills the LevelReached fields through Reached, Update
 * compares them and calls SetLook, and SetLook picks the two objects from the look tables. The
 * tables must keep the same level order, since entry level - 1 has to mean the same level in each
 * of them.
 */
#include "game/frontend/LevelUnlocker.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/ProgressKeys.h"

namespace game {

using M = LevelUnlocker;

// The entries name members rather than objects, so one table, built on the first call, serves each
// instance and is applied with this->*. Swapping two entries would switch the wrong button without
// a compile error, as their types are alike.
const std::array<M::Look M::*, 20>& LevelUnlocker::UnlockedLooks() {
    static const std::array<Look M::*, 20> looks = {
        &M::Level1Unlocked,  &M::Level2Unlocked,  &M::Level3Unlocked,  &M::Level4Unlocked,
        &M::Level5Unlocked,  &M::Level6Unlocked,  &M::Level7Unlocked,  &M::Level8Unlocked,
        &M::Level9Unlocked,  &M::Level10Unlocked, &M::Level11Unlocked, &M::Level12Unlocked,
        &M::Level13Unlocked, &M::Level14Unlocked, &M::Level15Unlocked, &M::Level16Unlocked,
        &M::Level17Unlocked, &M::Level18Unlocked, &M::Level19Unlocked, &M::Level20Unlocked,
    };
    return looks;
}

// The spelling changes between Locked and locked from level to level, so the names are written out
// in full; index 3 is Level4locked and index 5 is Level6Locked.
const std::array<M::Look M::*, 20>& LevelUnlocker::LockedLooks() {
    static const std::array<Look M::*, 20> looks = {
        &M::Level1Locked,  &M::Level2Locked,  &M::Level3Locked,  &M::Level4locked,  &M::Level5locked,
        &M::Level6Locked,  &M::Level7Locked,  &M::Level8Locked,  &M::Level9locked,  &M::Level10locked,
        &M::Level11locked, &M::Level12locked, &M::Level13locked, &M::Level14locked, &M::Level15locked,
        &M::Level16locked, &M::Level17locked, &M::Level18locked, &M::Level19locked, &M::Level20locked,
    };
    return looks;
}

const std::array<int M::*, 20>& LevelUnlocker::Reached() {
    static const std::array<int M::*, 20> reached = {
        &M::LevelReached1,  &M::LevelReached2,  &M::LevelReached3,  &M::LevelReached4,  &M::LevelReached5,
        &M::LevelReached6,  &M::LevelReached7,  &M::LevelReached8,  &M::LevelReached9,  &M::LevelReached10,
        &M::LevelReached11, &M::LevelReached12, &M::LevelReached13, &M::LevelReached14, &M::LevelReached15,
        &M::LevelReached16, &M::LevelReached17, &M::LevelReached18, &M::LevelReached19, &M::LevelReached20,
    };
    return reached;
}

void LevelUnlocker::Start() {
    // The index binds before ->*, so n = 7 picks entry 6 and writes LevelReached7 from
    // SavedLevel(7).
    for (int n = FirstLevel; n <= LastLevel; ++n) this->*Reached()[n - 1] = Progress::SavedLevel(n);
}

// level must be 1 to 20, because neither array index is checked. The two looks get opposite
// states, so SetLook(5, false) hides Level5Unlocked and shows Level5locked.
void LevelUnlocker::SetLook(int level, bool open) {
    const Look& unlocked = this->*UnlockedLooks()[level - 1];
    const Look& locked = this->*LockedLooks()[level - 1];
    // A missing look is reported once (the looks are set every frame) and the other one still
    // set, so no button is left half shown.
    if (unlocked) unlocked->SetActive(open);
    if (locked) locked->SetActive(!open);
    // One flag serves the whole component, so after the first report a gap at another level is not
    // logged.
    if ((!unlocked || !locked) && !reported_) {
        reported_ = true;
        engine::Debug::LogError("LevelUnlocker: a look of level " + std::to_string(level) + " is not set");
    }
}

void LevelUnlocker::Update() {
    if (LevelReached1 == 0) {
        SetLook(1, true);
        SetLook(2, false);
    } else if (LevelReached1 == 1) {
        SetLook(1, true);
        SetLook(2, true);
    }
    // Level 1's result was handled above. The loop ends at 19 because the result of n sets level n
    // + 1, and n = 20 would index past the end of the look tables.
    for (int n = 2; n < LastLevel; ++n) {
        const int reached = this->*Reached()[n - 1];
        // With LevelReached4 = 0 and LevelReached5 = 5, level 5 is locked while level 6 is open:
        // each result speaks for the next level alone.
        if (reached == 0) SetLook(n + 1, false);
        else if (reached == n) SetLook(n + 1, true);
    }
}

// The strings follow the case of the fields, and scene data that names a field has to match them.
// The LevelReached values are listed too, but Start overwrites whatever was set there.
void LevelUnlocker::Reflect(engine::TypeBuilder<LevelUnlocker>& t) {
    t.Field("Level1Unlocked", &M::Level1Unlocked)
        .Field("Level1Locked", &M::Level1Locked)
        .Field("Level2Unlocked", &M::Level2Unlocked)
        .Field("Level2Locked", &M::Level2Locked)
        .Field("Level3Unlocked", &M::Level3Unlocked)
        .Field("Level3Locked", &M::Level3Locked)
        .Field("Level4Unlocked", &M::Level4Unlocked)
        .Field("Level4locked", &M::Level4locked)
        .Field("Level5Unlocked", &M::Level5Unlocked)
        .Field("Level5locked", &M::Level5locked)
        .Field("Level6Unlocked", &M::Level6Unlocked)
        .Field("Level6Locked", &M::Level6Locked)
        .Field("Level7Unlocked", &M::Level7Unlocked)
        .Field("Level7Locked", &M::Level7Locked)
        .Field("Level8Unlocked", &M::Level8Unlocked)
        .Field("Level8Locked", &M::Level8Locked)
        .Field("Level9Unlocked", &M::Level9Unlocked)
        .Field("Level9locked", &M::Level9locked)
        .Field("Level10Unlocked", &M::Level10Unlocked)
        .Field("Level10locked", &M::Level10locked)
        .Field("Level11Unlocked", &M::Level11Unlocked)
        .Field("Level11locked", &M::Level11locked)
        .Field("Level12Unlocked", &M::Level12Unlocked)
        .Field("Level12locked", &M::Level12locked)
        .Field("Level13Unlocked", &M::Level13Unlocked)
        .Field("Level13locked", &M::Level13locked)
        .Field("Level14Unlocked", &M::Level14Unlocked)
        .Field("Level14locked", &M::Level14locked)
        .Field("Level15Unlocked", &M::Level15Unlocked)
        .Field("Level15locked", &M::Level15locked)
        .Field("Level16Unlocked", &M::Level16Unlocked)
        .Field("Level16locked", &M::Level16locked)
        .Field("Level17Unlocked", &M::Level17Unlocked)
        .Field("Level17locked", &M::Level17locked)
        .Field("Level18Unlocked", &M::Level18Unlocked)
        .Field("Level18locked", &M::Level18locked)
        .Field("Level19Unlocked", &M::Level19Unlocked)
        .Field("Level19locked", &M::Level19locked)
        .Field("Level20Unlocked", &M::Level20Unlocked)
        .Field("Level20locked", &M::Level20locked)
        .Field("LevelReached1", &M::LevelReached1)
        .Field("LevelReached2", &M::LevelReached2)
        .Field("LevelReached3", &M::LevelReached3)
        .Field("LevelReached4", &M::LevelReached4)
        .Field("LevelReached5", &M::LevelReached5)
        .Field("LevelReached6", &M::LevelReached6)
        .Field("LevelReached7", &M::LevelReached7)
        .Field("LevelReached8", &M::LevelReached8)
        .Field("LevelReached9", &M::LevelReached9)
        .Field("LevelReached10", &M::LevelReached10)
        .Field("LevelReached11", &M::LevelReached11)
        .Field("LevelReached12", &M::LevelReached12)
        .Field("LevelReached13", &M::LevelReached13)
        .Field("LevelReached14", &M::LevelReached14)
        .Field("LevelReached15", &M::LevelReached15)
        .Field("LevelReached16", &M::LevelReached16)
        .Field("LevelReached17", &M::LevelReached17)
        .Field("LevelReached18", &M::LevelReached18)
        .Field("LevelReached19", &M::LevelReached19)
        .Field("LevelReached20", &M::LevelReached20);
}

}  // namespace game
