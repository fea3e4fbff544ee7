/*
 * Exercises the preference store against real SQLite files: typed values, damaged files, killed
 * processes, timed saves and files that cannot be written. PrefsStore answers reads from memory
 * and brings changes to disk on Save, AutoSave, Close or destruction, so most tests write, close
 * and reopen to see what really reached the file. The raw SQLite helpers look at or build a file
 * without going through the store. PlayerPrefs is a static front to one shared store, so its test
 * closes it before and after use. Log recorders check that each problem is reported the expected
 * number of times.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "PlatformTestSupport.h"
#include "engine/core/Trace.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PrefsStore.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using engine::PrefsStore;
using platformtest::LogRecorder;
using platformtest::TempDir;

namespace {

// Looks at the file with a connection of its own, as the next run of the game would.
int RowCount(const std::string& path) {
    // The result stays -1 if the file cannot be opened or has no prefs table, which keeps that
    // apart from an empty table's 0. Opening read-only also means that the check cannot create the
    // file.
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on either path;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return n;
}

void ExecRaw(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, so a test can build a database from nothing. The ASSERT
    // is allowed here because the function returns void.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // The message is allocated by SQLite and must go back through its own free, which accepts
    // null.
    sqlite3_free(err);
    sqlite3_close(db);
}

std::vector<std::string> CorruptCopies(const std::string& path) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path())) {
        std::string name = e.path().string();
        // rfind with position 0 is a prefix test. SQLite's companion files are left out so that
        // one database set aside counts once.
        if (name.rfind(path + ".corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            out.push_back(name);
    }
    return out;
}

class PrefsFileTest : public ::testing::Test {
protected:
    // Members are initialised in this order, and path is built from dir, so dir must stay first.
    TempDir dir;
    std::string path = dir / "prefs.sqlite";
    LogRecorder errors;
};

TEST_F(PrefsFileTest, ReadsGiveTheDefaultAndCreateNothing) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("Count", 7);
    store.SetString("Name", "x");

    EXPECT_EQ(store.GetInt("Absent"), 0);
    EXPECT_EQ(store.GetInt("Absent", -5), -5);
    EXPECT_EQ(store.GetFloat("Absent"), 0.0f);
    EXPECT_EQ(store.GetString("Absent"), "");
    // Wrong type: the caller's default, and the stored value is left alone.
    EXPECT_EQ(store.GetFloat("Count", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Count", "d"), "d");
    EXPECT_EQ(store.GetInt("Name", 9), 9);
    EXPECT_EQ(store.GetInt("count", 1), 1) << "keys are case-sensitive";
    EXPECT_EQ(store.GetInt("Count"), 7);

    EXPECT_FALSE(store.HasKey("Absent"));
    EXPECT_FALSE(store.HasKey("count"));
    store.Close();
    // Two keys were written and several absent ones asked for; a count of 2 shows that no read
    // added a row.
    EXPECT_EQ(RowCount(path), 2);
    EXPECT_TRUE(errors.messages().empty());
}

TEST_F(PrefsFileTest, ValuesDeletesAndTypeChangesSurviveReopen) {
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path));
        store.SetInt("LevelNo", 4);
        store.SetInt("level", -1);
        store.SetFloat("Distance", 12.5f);
        // The explicit length keeps the NUL inside the string; built from the literal alone it
        // would be just "a".
        store.SetString("Name", std::string("a\0b", 3));
        store.SetInt("Gone", 1);
        store.SetInt("Changes", 3);
        // Saving here puts both keys on disk first, so the delete and the type change below must
        // alter existing rows and not merely pending writes.
        ASSERT_TRUE(store.Save());
        store.DeleteKey("Gone");
        store.SetString("Changes", "now a string");
    }  // the destructor saves the second batch
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_EQ(store.GetInt("LevelNo"), 4);
    EXPECT_EQ(store.GetInt("level"), -1);
    EXPECT_EQ(store.GetFloat("Distance"), 12.5f);
    EXPECT_EQ(store.GetString("Name"), std::string("a\0b", 3));
    EXPECT_FALSE(store.HasKey("Gone"));
    // The old int must be gone, not hidden behind the string: asking for an int gives the default
    // -9.
    EXPECT_EQ(store.GetInt("Changes", -9), -9);
    EXPECT_EQ(store.GetString("Changes"), "now a string");

    store.DeleteAll();
    store.SetInt("After", 1);
    store.Close();
    // One row is left, so Close carried out the DeleteAll and kept the write that came after it.
    EXPECT_EQ(RowCount(path), 1);
}

TEST_F(PrefsFileTest, NumbersRoundTripBitForBit) {
    // Covers the limits, subnormals, both zeros, infinities and NaNs with differing bits. 16777217
    // is 2^24 + 1, which a float cannot hold, so that entry is already 16777216 before it is
    // stored.
    const std::vector<float> floats = {0.1f,
                                       1e-38f,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       FLT_MIN,
                                       std::numeric_limits<float>::denorm_min(),
                                       1e-40f,
                                       -1e-45f,
                                       0.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::bit_cast<float>(0x7fc12345u),
                                       std::bit_cast<float>(0xffc00001u),
                                       16777217.0f,
                                       3.4028234e38f,
                                       1.17549421e-38f};
    const std::vector<int> ints = {0, 1, -1, INT32_MAX, INT32_MIN};
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(path));
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
    }
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    for (size_t i = 0; i < floats.size(); ++i) {
        // The default 42 is not in either list, so a key that was lost shows up as a mismatch.
        float back = store.GetFloat("f" + std::to_string(i), 42.0f);
        // Comparing bits is needed because a NaN is unequal to itself, while 0.0f equals -0.0f and
        // a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(floats[i]))
            << "float #" << i << " = " << floats[i] << " came back as " << back;
    }
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("i" + std::to_string(i), 42), ints[i]);
}

TEST_F(PrefsFileTest, UnreadableFileIsSetAsideWithOneErrorAndDefaults) {
    struct Case {
        const char* name;
        std::string garbage;  // written as the file's bytes, or empty to use `sql`
        const char* sql;
    };
    std::string noise;
    // The cast keeps the low byte: i = 1 gives 48, and i = 7 gives 270, which becomes 14. The
    // noise is the same on every run.
    for (int i = 0; i < 5000; ++i) noise.push_back(static_cast<char>(i * 37 + 11));
    // The first three are not valid databases. The last two are, but their table has the wrong
    // shape, and the store must treat them the same way. The header string has an explicit length
    // so that its final NUL is kept.
    const std::vector<Case> cases = {
        {"random bytes", noise, nullptr},
        {"a few bytes", "not a db", nullptr},
        {"sqlite header then junk", std::string("SQLite format 3\0", 16) + noise, nullptr},
        {"wrong columns", "",
         "CREATE TABLE prefs (k TEXT, v INTEGER); INSERT INTO prefs VALUES ('LevelNo', 3)"},
        {"key not the primary key", "",
         "CREATE TABLE prefs (key TEXT, type TEXT, value); INSERT INTO prefs VALUES ('LevelNo', 'int', 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        std::string file = caseDir / "prefs.sqlite";
        if (c.sql) ExecRaw(file, c.sql);
        else std::ofstream(file, std::ios::binary) << c.garbage;
        // The bytes are read before Open, which moves the file away and puts a new one in its
        // place.
        std::string before;
        {
            std::ifstream in(file, std::ios::binary);
            before.assign(std::istreambuf_iterator<char>(in), {});
        }

        LogRecorder caseErrors;
        PrefsStore store;
        // Open still succeeds, because a fresh file takes the place of the unreadable one; the
        // single error is the only sign of the loss.
        EXPECT_TRUE(store.Open(file));
        ASSERT_EQ(caseErrors.messages().size(), 1u);
        EXPECT_NE(caseErrors.messages()[0].find(file), std::string::npos) << caseErrors.messages()[0];
        // Two of the cases do hold a LevelNo of 3, but nothing is salvaged from a table of the
        // wrong shape.
        EXPECT_EQ(store.GetInt("LevelNo", -1), -1);
        EXPECT_FALSE(store.HasKey("a"));

        std::vector<std::string> copies = CorruptCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        std::ifstream in(copies[0], std::ios::binary);
        const std::string kept(std::istreambuf_iterator<char>(in), {});
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message,
        // which gives the sizes instead.
        EXPECT_TRUE(kept == before) << "the old file is kept byte for byte (" << kept.size() << " of "
                                    << before.size() << " bytes)";

        // The new file works like any other.
        store.SetInt("LevelNo", 2);
        store.Close();
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("LevelNo"), 2);
        // Still one error after the reopen, so the replacement file was accepted as valid.
        EXPECT_EQ(caseErrors.messages().size(), 1u);
    }
}

TEST_F(PrefsFileTest, OneBadRowIsSkippedWithAnErrorAndTheOtherRowsLoad) {
    struct Case {
        const char* name;
        const char* row;  // the bad row's VALUES
        const char* key;  // as the error names it
    };
    // The value column has no declared type, so SQLite stores whatever kind it is given.
    // 4294967296 is 2^32 and would turn into 0 if cut to 32 bits. Floats are kept as bit patterns,
    // for which -1 is out of range. The last key is a blob, which a TEXT column stores
    // unconverted.
    const Case cases[] = {
        {"value of the wrong kind", "('Bad', 'int', 'x')", "'Bad'"},
        {"unknown type", "('Bad', 'bool', 1)", "'Bad'"},
        {"int out of range", "('Bad', 'int', 4294967296)", "'Bad'"},
        {"float pattern out of range", "('Bad', 'float', -1)", "'Bad'"},
        {"non-text key", "(x'01ff', 'int', 1)", "non-text key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        std::string file = caseDir / "prefs.sqlite";
        ExecRaw(file,
                (std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY, type TEXT, value); "
                             "INSERT INTO prefs VALUES ('LevelNo', 'int', 3), ('Name', 'string', 'x'), ") +
                 c.row)
                    .c_str());

        LogRecorder caseErrors;
        PrefsStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_TRUE(store.isOpen());
        // A bad row is a smaller fault than a bad file: the store stays writable and nothing is
        // set aside.
        EXPECT_FALSE(store.readOnly());
        ASSERT_EQ(caseErrors.messages().size(), 1u);
        EXPECT_NE(caseErrors.messages()[0].find(file), std::string::npos) << caseErrors.messages()[0];
        EXPECT_NE(caseErrors.messages()[0].find(c.key), std::string::npos) << caseErrors.messages()[0];
        EXPECT_EQ(store.GetInt("LevelNo"), 3);
        EXPECT_EQ(store.GetString("Name"), "x");
        EXPECT_FALSE(store.HasKey("Bad"));
        EXPECT_TRUE(CorruptCopies(file).empty());

        // The bad row stays in the file until its key is written; then the new value wins.
        store.SetInt("LevelNo", 4);
        store.Close();
        // The two good rows and the bad one are all there, so saving LevelNo did not rewrite or
        // clean the rest of the table.
        EXPECT_EQ(RowCount(file), 3);
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("LevelNo"), 4);
        // In most cases this replaces the row with the same key. Where the bad key was a blob
        // there is no such row, and a new one is added.
        store.SetInt("Bad", 7);
        store.Close();
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("Bad"), 7);
        store.Close();
    }
}

TEST_F(PrefsFileTest, PathThatCannotBeOpenedLeavesEverythingInPlaceAndWorksInMemory) {
    // A folder is not a damaged database, so it must be neither renamed nor replaced.
    fs::create_directories(path);  // a folder where the file should be
    PrefsStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_EQ(errors.messages().size(), 1u);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(CorruptCopies(path).empty());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // The value above can be read back, but there is no file to save to, and Save says so.
    EXPECT_FALSE(store.Save());
}

// A child process saves in a loop until the parent kills it at a varying moment. Each save holds
// the same number under two keys, so a save that was only half applied would leave them different.
TEST_F(PrefsFileTest, KillDuringSaveLoopLeavesOldOrNewValuesWhole) {
    int last = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each side closes the pipe end it does not use. With the write end closed in the
            // parent, a child that dies early makes read return 0 instead of blocking for good.
            close(ready[0]);
            PrefsStore store;
            // _exit skips destructors and the test framework's shutdown. A normal exit path in the
            // child could delete the scratch folder the parent still uses or report results twice.
            if (!store.Open(path)) _exit(2);
            const int start = store.GetInt("a");
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::seconds(20);  // never outlive a broken parent
            // Counting goes on from the stored value, so the numbers rise across rounds and the
            // parent can tell new data from old.
            for (int i = start + 1; std::chrono::steady_clock::now() < deadline; ++i) {
                store.SetInt("a", i);
                store.SetInt("b", i);
                if (!store.Save()) _exit(3);
                // The byte is sent after the first Save has returned, so the parent knows that
                // this round put at least start + 1 on disk.
                if (i == start + 1 && write(ready[1], "x", 1) != 1) _exit(4);
            }
            _exit(0);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child never saved";
        close(ready[0]);
        // The delay runs from 1 ms in round 0 to 46 ms in round 5 (1000 + 5 * 9000 microseconds),
        // so the kill lands at different points of the loop.
        usleep(1000 + round * 9000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Rules out a child that ended by itself with one of its exit codes, in which case nothing
        // would have been interrupted.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

        // Opened once the child is gone and destroyed at the end of the round, so that no SQLite
        // connection is carried through the next fork.
        PrefsStore store;
        ASSERT_TRUE(store.Open(path));
        const int a = store.GetInt("a", -1);
        // The defaults differ on purpose: if both keys were missing, equal defaults would pass as
        // a matching pair.
        const int b = store.GetInt("b", -2);
        EXPECT_EQ(a, b);
        // Holds because a completed save must survive the kill: with last at 0, the first round
        // must leave at least 1.
        EXPECT_GT(a, last);
        last = a;
    }
    EXPECT_TRUE(errors.messages().empty());
    EXPECT_TRUE(CorruptCopies(path).empty());
}

TEST_F(PrefsFileTest, AutoSaveWaitsForTheIntervalAndForAChange) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    // The times below are worked out for this interval, so a changed default should fail here
    // first.
    ASSERT_EQ(store.autoSaveInterval, 3.0);

    EXPECT_FALSE(store.AutoSave(100.0)) << "the first call only starts the clock";
    store.SetFloat("DistanceCovered", 1.0f);
    EXPECT_FALSE(store.AutoSave(100.1));
    EXPECT_FALSE(store.AutoSave(102.9));
    EXPECT_EQ(store.saveCount(), 0u);
    // Zero, not -1: Open has already created the table, but the change is still in memory.
    EXPECT_EQ(RowCount(path), 0);

    // The clock started at 100.0, so 103.0 is exactly 3.0 later; the limit itself counts as due.
    EXPECT_TRUE(store.AutoSave(103.0));
    EXPECT_EQ(store.saveCount(), 1u);
    EXPECT_EQ(RowCount(path), 1);

    // Clean: nothing to write however long it waits; rewriting the same value is no change.
    EXPECT_FALSE(store.AutoSave(200.0));
    store.SetFloat("DistanceCovered", 1.0f);
    EXPECT_FALSE(store.AutoSave(300.0));
    EXPECT_EQ(store.saveCount(), 1u);

    // Dirty long after the last write: the next frame writes.
    store.SetFloat("DistanceCovered", 2.0f);
    // The last write was at 103.0, so the interval is long over and the change need not wait.
    EXPECT_TRUE(store.AutoSave(300.1));
    EXPECT_EQ(store.saveCount(), 2u);

    // An explicit save (scene change) restarts the interval.
    store.SetFloat("DistanceCovered", 3.0f);
    ASSERT_TRUE(store.Save());
    store.SetFloat("DistanceCovered", 4.0f);
    // Save is given no time, so the clock restarts at the next AutoSave call, here 301.0. Counted
    // from 300.1 the write would already be due at 303.9; counted from 301.0 it is due at 304.0.
    EXPECT_FALSE(store.AutoSave(301.0));
    EXPECT_FALSE(store.AutoSave(303.9));
    EXPECT_TRUE(store.AutoSave(304.0));
    // The four are the automatic saves at 103.0, 300.1 and 304.0 and the explicit one.
    EXPECT_EQ(store.saveCount(), 4u);

    // A shorter interval is honoured.
    store.autoSaveInterval = 0.5;
    store.SetFloat("DistanceCovered", 5.0f);
    // The last write was at 304.0: 0.4 has passed here and 0.5 on the next line.
    EXPECT_FALSE(store.AutoSave(304.4));
    EXPECT_TRUE(store.AutoSave(304.5));
}

TEST_F(PrefsFileTest, FacadeWorksInMemoryBeforeOpenAndKeepsThoseWrites) {
    {
        PrefsStore seed;
        ASSERT_TRUE(seed.Open(path));
        seed.SetInt("LevelNo", 3);
        seed.SetInt("Mute", 0);
        seed.SetInt("Old", 1);
    }
    // The store behind PlayerPrefs is shared by the whole process, so anything left by an earlier
    // test is dropped first.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::Store().isOpen());
    // The file holds 3, but it has not been opened yet, so the default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo"), 0);
    PlayerPrefs::SetInt("Mute", 1);
    PlayerPrefs::DeleteKey("Old");
    EXPECT_FALSE(PlayerPrefs::Save()) << "nowhere to save yet";
    EXPECT_EQ(PlayerPrefs::GetInt("Mute"), 1);

    // Opening merges the two sides: LevelNo comes from the file, while the pending write to Mute
    // and the pending delete of Old win over it.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelNo"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Mute"), 1) << "a write before Open is newer than the file";
    PlayerPrefs::Close();

    // After Close the values must come from the file, so this second Open shows that the merged
    // state was saved and not just held in memory.
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("Mute"), 1);
    std::vector<std::string> keys;
    PlayerPrefs::ForEach([&](const std::string& key, const engine::PrefValue&) { keys.push_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{"LevelNo", "Mute"}))
        << "a delete before Open reaches the file too";
    PlayerPrefs::Close();
}

TEST_F(PrefsFileTest, ForEachGivesEveryLiveEntryInKeyOrder) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetString("b", "two");
    store.SetFloat("a", 0.5f);
    store.SetInt("c", 3);
    // Set and deleted before any save, so the store must leave out an entry that exists only as a
    // pending delete.
    store.SetInt("deleted", 4);
    store.DeleteKey("deleted");
    std::vector<std::pair<std::string, engine::PrefValue>> seen;
    store.ForEach([&](const std::string& key, const engine::PrefValue& v) { seen.emplace_back(key, v); });
    // The keys were written as b, a, c, so the order here comes from the store and not from the
    // writes.
    const std::vector<std::pair<std::string, engine::PrefValue>> expected = {
        {"a", 0.5f}, {"b", std::string("two")}, {"c", 3}};
    EXPECT_EQ(seen, expected);
}

TEST_F(PrefsFileTest, EveryWriteIsTracedWhenTracingIsOn) {
    std::vector<nlohmann::json> events;
    engine::Trace::SetSink([&](std::string_view event, const nlohmann::json& fields) {
        if (event == "pref_written") events.push_back(fields);
    });
    PrefsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetFloat("DistanceCovered", 1.5f);
    store.SetFloat("DistanceCovered", 1.5f);
    store.SetString("Name", "x");
    // Clearing the sink ends the use of the local vector and also shows that the next write goes
    // untraced.
    engine::Trace::SetSink({});
    store.SetInt("Quiet", 1);

    // The repeated 1.5 counts too: tracing follows each Set call, whereas AutoSave sees an equal
    // value as no change.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (nlohmann::json{{"key", "DistanceCovered"}, {"value", 1.5}}));
    EXPECT_EQ(events[2], (nlohmann::json{{"key", "Name"}, {"value", "x"}}));
}

// A readable file that cannot be written: made so by one of these, undone by Release().
enum class Blocker { ReadOnlyFile, ReadOnlyFolder, HeldByAnotherProcess };

class UnwritablePrefsFile : public PrefsFileTest, public ::testing::WithParamInterface<Blocker> {
protected:
    /// False when this process can write through the block (root ignores file modes).
    bool Block() {
        switch (GetParam()) {
            case Blocker::ReadOnlyFile:
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                // Changing the mode is not proof enough, since root may write anyway; access asks
                // whether this process can.
                return access(path.c_str(), W_OK) != 0;
            case Blocker::ReadOnlyFolder:
                // The database file itself stays writable, but SQLite cannot create its journal
                // files beside it. Read and execute remain, so the file can still be found and
                // opened.
                fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
                return access(dir.path().c_str(), W_OK) != 0;
            case Blocker::HeldByAnotherProcess: {
                // An exclusive lock kept after a write: no other connection may read or write
                // through SQLite's locks.
                if (sqlite3_open(path.c_str(), &holder_) != SQLITE_OK) return false;
                // In exclusive locking mode COMMIT does not give the lock back; it lasts until
                // holder_ is closed. The insert is there because the lock is taken by writing. The
                // holder is a second connection within this process.
                return sqlite3_exec(holder_,
                                    "PRAGMA locking_mode=EXCLUSIVE; BEGIN IMMEDIATE; "
                                    "INSERT INTO prefs VALUES ('Holder', 'int', 1); COMMIT",
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
            }
        }
        return false;
    }
    void Release() {
        std::error_code ec;
        // Full rights on the folder come back first, which TempDir also needs to remove it. Errors
        // go to ec, so nothing is thrown during TearDown.
        fs::permissions(dir.path(), fs::perms::owner_all, ec);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
        sqlite3_close(holder_);
        // Release runs in the test and again in TearDown; with a null handle the second close does
        // nothing.
        holder_ = nullptr;
    }
    void TearDown() override { Release(); }

    sqlite3* holder_ = nullptr;
};

TEST_P(UnwritablePrefsFile, LoadsReadOnlyWithOneWarningAndKeepsWritesInMemory) {
    {
        // The inner scope closes this store before Block, so the data is on disk and no connection
        // of the test's own is in the way.
        PrefsStore seed;
        ASSERT_TRUE(seed.Open(path));
        seed.SetInt("LevelNo", 5);
        seed.SetFloat("DistanceCovered", 2.5f);
    }
    if (!Block()) {
        Release();
        GTEST_SKIP() << "this process writes through a read-only mode (running as root?); the held-file "
                        "case covers the read-only load";
    }

    LogRecorder warnings(engine::LogType::Warning);
    PrefsStore store;
    EXPECT_TRUE(store.Open(path));
    EXPECT_TRUE(store.readOnly());
    // Open returned true because the values were loaded, yet isOpen stays false: it tells whether
    // saves can reach the file, and readOnly explains why not.
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.path(), path);
    EXPECT_EQ(store.GetInt("LevelNo"), 5);
    EXPECT_EQ(store.GetFloat("DistanceCovered"), 2.5f);
    EXPECT_TRUE(errors.messages().empty()) << errors.messages()[0];
    ASSERT_EQ(warnings.messages().size(), 1u);
    EXPECT_NE(warnings.messages()[0].find(path), std::string::npos) << warnings.messages()[0];

    // Writes live in memory for the run; no save reaches the file, and none complains again.
    store.SetInt("LevelNo", 6);
    EXPECT_EQ(store.GetInt("LevelNo"), 6);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.AutoSave(0.0));
    // The first call starts the clock and this one is well past the interval with a change
    // pending, so the refusal comes from the read-only state and not from the timing.
    EXPECT_FALSE(store.AutoSave(100.0));
    store.Close();
    EXPECT_FALSE(store.readOnly());
    EXPECT_EQ(warnings.messages().size(), 1u);
    EXPECT_TRUE(errors.messages().empty());

    Release();
    EXPECT_TRUE(CorruptCopies(path).empty());
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.readOnly());
    // The 6 from the read-only run was dropped at Close, and the file still has its old value.
    EXPECT_EQ(store.GetInt("LevelNo"), 5);
}

INSTANTIATE_TEST_SUITE_P(Blockers, UnwritablePrefsFile,
                         ::testing::Values(Blocker::ReadOnlyFile, Blocker::ReadOnlyFolder,
                                           Blocker::HeldByAnotherProcess),
                         [](const ::testing::TestParamInfo<Blocker>& info) {
                             // The names become part of the test names, where GoogleTest allows
                             // only letters, digits and underscores.
                             switch (info.param) {
                                 case Blocker::ReadOnlyFile: return "ReadOnlyFile";
                                 case Blocker::ReadOnlyFolder: return "ReadOnlyFolder";
                                 case Blocker::HeldByAnotherProcess: return "HeldByAnotherProcess";
                             }
                             return "Unknown";
                         });

}  // namespace
