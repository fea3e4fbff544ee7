/*
 * Pins down the save format of the player's progress: exact key texts, stored types, defaults when
 * nothing is saved, and the refusal of level and ad slot numbers out of range. The key tests need
 * no storage, while the fixture tests go through the Progress functions into a preference file of
 * their own, reopen it and read back. Literal key texts and raw PlayerPrefs reads catch a format
 * change that would orphan existing saves even while setters and getters still agree.
 */
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/common/ProgressKeys.h"

using engine::Application;
using engine::PlayerPrefs;
namespace Progress = game::Progress;

namespace {

// Each test gets its own data folder and an open preference file in it.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "citydrive-progress-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer, and the folder name is known only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Application::SetDataDir(dir);
        ASSERT_TRUE(PlayerPrefs::Open(Application::prefsPath()));
    }
    void TearDown() override {
        PlayerPrefs::Close();
        Application::SetDataDir("");
        // With an error_code the removal reports failure through ec instead of throwing, so a
        // folder that cannot be removed does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Opens the same path again, so what is read next has been through the file. The ASSERT
    // returns only from this helper; the calling test goes on.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(Application::prefsPath()));
    }
    std::string dir;
};

// With levels 1 to 20 and ad slots 0 to 8 this gives 10 + 20 + 9 = 39 keys. A new key belongs here
// too, since the reopen test compares this count with the stored entries.
std::vector<std::string> AllKeys() {
    using namespace game::ProgressKey;
    std::vector<std::string> keys = {
        std::string(LevelNo),     std::string(MoneyPrize), std::string(DistanceCovered),
        std::string(CarUnlocked), std::string(CarNo),      std::string(Controlvalue),
        std::string(Mode),        std::string(Mute),       std::string(SavedAge),
        std::string(AgedSaved)};
    for (int n = game::FirstLevel; n <= game::LastLevel; ++n) keys.push_back(game::SavedLevelKey(n));
    for (int k = game::FirstAdSlot; k <= game::LastAdSlot; ++k) keys.push_back(game::AdSlotKey(k));
    return keys;
}

TEST(ProgressKeys, TextsMatchTheSaveFiles) {
    using namespace game::ProgressKey;
    // The right side is spelled out so that a changed key shows as a mismatch. Levels 7 and 10
    // show that numbers are not padded with zeros.
    const std::vector<std::pair<std::string, std::string>> table = {
        {std::string(LevelNo), "LevelNo"},
        {std::string(MoneyPrize), "MoneyPrize"},
        {std::string(DistanceCovered), "DistanceCovered"},
        {std::string(CarUnlocked), "CarUnlocked"},
        {std::string(CarNo), "CarNo"},
        {std::string(Controlvalue), "Controlvalue"},
        {std::string(Mode), "Mode"},
        {std::string(Mute), "Mute"},
        {std::string(SavedAge), "SavedAge"},
        {std::string(AgedSaved), "AgedSaved"},
        {game::SavedLevelKey(1), "SavedLevel1"},
        {game::SavedLevelKey(7), "SavedLevel7"},
        {game::SavedLevelKey(10), "SavedLevel10"},
        {game::SavedLevelKey(20), "SavedLevel20"},
        {game::AdSlotKey(0), "IAS_ADSlot_0"},
        {game::AdSlotKey(4), "IAS_ADSlot_4"},
        {game::AdSlotKey(8), "IAS_ADSlot_8"},
    };
    for (const auto& [key, expected] : table) EXPECT_EQ(key, expected);
}

TEST(ProgressKeys, NumbersOutsideTheFamiliesAreRefused) {
    // 0 and 21 are the nearest numbers outside the levels, as -1 and 9 are for the slots. The
    // Progress calls must refuse what the key builders refuse.
    for (int level : {0, 21, -1, 100, INT_MIN, INT_MAX}) {
        EXPECT_THROW(game::SavedLevelKey(level), std::out_of_range) << level;
        EXPECT_THROW(Progress::SavedLevel(level), std::out_of_range) << level;
    }
    for (int slot : {-1, 9, INT_MAX}) {
        EXPECT_THROW(game::AdSlotKey(slot), std::out_of_range) << slot;
        EXPECT_THROW(Progress::SetAdSlot(slot, 1), std::out_of_range) << slot;
    }
    // The loop above checks that 21 throws; here the message must also name the number.
    try {
        game::SavedLevelKey(21);
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("21"), std::string::npos) << e.what();
    }
}

TEST_F(ProgressTest, FreshStoreGivesEveryReaderDefaultAndCreatesNothing) {
    EXPECT_EQ(Progress::LevelNo(), 0);
    for (int n = game::FirstLevel; n <= game::LastLevel; ++n) EXPECT_EQ(Progress::SavedLevel(n), 0) << n;
    EXPECT_EQ(Progress::MoneyPrize(), 0);
    EXPECT_EQ(Progress::DistanceCovered(), 0.0f);
    EXPECT_EQ(Progress::CarUnlocked(), 0);
    // The fallback for a missing car number depends on the caller: 1 for one reader, 0 for the
    // other.
    EXPECT_EQ(Progress::CarNo(Progress::CarNoDefaultSelectedCar), 1);
    EXPECT_EQ(Progress::CarNo(Progress::CarNoDefaultDataImplementer), 0);
    EXPECT_EQ(Progress::Controlvalue(), game::ControlValue::TouchButtons);
    EXPECT_EQ(Progress::Mode(), 0);
    EXPECT_EQ(Progress::Mute(), 0);
    EXPECT_EQ(Progress::SavedAge(), 0);
    EXPECT_LT(Progress::SavedAge(), game::AdultAge) << "no saved age counts as a child";
    EXPECT_EQ(Progress::AgedSaved(), 0);
    for (int k = game::FirstAdSlot; k <= game::LastAdSlot; ++k) EXPECT_EQ(Progress::AdSlot(k), 0) << k;

    for (const std::string& key : AllKeys()) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::Store().isDirty());
    Reopen();
    int entries = 0;
    PlayerPrefs::ForEach([&](const std::string&, const engine::PrefValue&) { ++entries; });
    EXPECT_EQ(entries, 0);
}

TEST_F(ProgressTest, EveryValueSurvivesAReopenUnderItsKeyAndType) {
    Progress::SetLevelNo(20);
    for (int n = game::FirstLevel; n <= game::LastLevel; ++n) Progress::SetSavedLevel(n, n);
    Progress::SetMoneyPrize(123456);
    Progress::SetDistanceCovered(1234.567f);
    Progress::SetCarUnlocked(7);
    Progress::SetCarNo(5);
    Progress::SetControlvalue(game::ControlValue::SteeringWheel);
    Progress::SetMode(1);
    Progress::SetMute(1);
    Progress::SetSavedAge(-2);
    Progress::SetAgedSaved(1);
    // With k + 1 slot 0 holds 1, which can be told from the 0 that an unsaved slot gives.
    for (int k = game::FirstAdSlot; k <= game::LastAdSlot; ++k) Progress::SetAdSlot(k, k + 1);
    Reopen();

    EXPECT_EQ(Progress::LevelNo(), 20);
    for (int n = game::FirstLevel; n <= game::LastLevel; ++n) EXPECT_EQ(Progress::SavedLevel(n), n);
    EXPECT_EQ(Progress::MoneyPrize(), 123456);
    EXPECT_EQ(Progress::DistanceCovered(), 1234.567f);
    EXPECT_EQ(Progress::CarUnlocked(), 7);
    EXPECT_EQ(Progress::CarNo(Progress::CarNoDefaultSelectedCar), 5);
    EXPECT_EQ(Progress::CarNo(Progress::CarNoDefaultDataImplementer), 5);
    EXPECT_EQ(Progress::Controlvalue(), 2);
    EXPECT_EQ(Progress::Mode(), 1);
    EXPECT_EQ(Progress::Mute(), 1);
    EXPECT_EQ(Progress::SavedAge(), -2);
    EXPECT_EQ(Progress::AgedSaved(), 1);
    for (int k = game::FirstAdSlot; k <= game::LastAdSlot; ++k) EXPECT_EQ(Progress::AdSlot(k), k + 1);

    // The stored types are part of the save format: the odometer is a float, the rest ints.
    EXPECT_EQ(PlayerPrefs::GetFloat("DistanceCovered"), 1234.567f);
    // A read of the wrong type does not convert the value but returns the caller's default, so -1
    // shows that no int is stored here.
    EXPECT_EQ(PlayerPrefs::GetInt("DistanceCovered", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("SavedLevel7"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("IAS_ADSlot_0"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("LevelNo", -1.0f), -1.0f);
    int entries = 0;
    PlayerPrefs::ForEach([&](const std::string&, const engine::PrefValue&) { ++entries; });
    EXPECT_EQ(entries, static_cast<int>(AllKeys().size()));
}

}  // namespace
