#pragma once
// Typed key/value preferences backed by one SQLite file. The in-memory map is the truth while
// the game runs: a write is seen by every later read at once and costs a hash-map update, and
// the file only catches up on Save()/AutoSave(), each of which is ONE transaction. A crash or
// kill therefore loses at most the writes since the last save and never leaves half of one.
//
// File: table `prefs(key TEXT PRIMARY KEY, type TEXT, value)`, type one of "int", "float",
// "string". Floats are stored as their 32-bit pattern (an INTEGER 0..2^32-1; SQLite would turn
// a NaN REAL into NULL), so every value round-trips bit for bit: -0.0f, denormals and
// infinities included, and a NaN written is read back as a NaN (quiet NaNs keep their payload).
// Callers that must never hold NaN (the odometer) guard before writing: the store keeps what it
// is given.
//
// Journal: WAL with synchronous=NORMAL. A commit is atomic against a kill of the process at
// any point (the WAL is replayed or ignored whole on the next open); only a power cut can lose
// the last few commits, which is no worse than the autosave interval already allows, and in
// exchange a commit does not wait for an fsync while the game is rendering.
//
// Trap: if another process holds the file (a second copy of the game), a save waits up to 1 s
// for it and then fails (logged, changes kept for the next try).
//
// Main thread only: no call here is safe to make from two threads at once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

static_assert(sizeof(int) == 4, "preference ints are 32-bit");

/// One stored preference value: int (32-bit signed), float (32-bit IEEE) or string (bytes).
using PrefValue = std::variant<int, float, std::string>;

class PrefsStore {
public:
    PrefsStore() = default;
    ~PrefsStore();  ///< Close()s, so a store that goes out of scope saves.
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Minimum real time between two autosave writes.
    double autoSaveInterval = 3.0;  ///< seconds of real (unscaled) time

    /// Opens (creating it and its folder if needed) the file at `path` and loads every entry.
    /// A store that was already open is Close()d first. Writes and deletes made while no file
    /// was open stay pending on top of the file's values (a DeleteAll made then wipes the file
    /// at the next save).
    /// A file that is not a database, fails SQLite's quick check, or holds a prefs table of the
    /// wrong shape is renamed to "<path>.corrupt-<unix seconds>" (never deleted; its -wal/-shm/
    /// -journal companions move with it), one error naming the file is logged, and a new empty
    /// file takes its place. A sound file with a bad row (unknown type, value of the wrong kind,
    /// non-text key) loads its other rows; each bad row is skipped with an error naming the file
    /// and the key, and stays in the file until that key is written.
    /// A file that can be read but not written (read-only file or folder, disk full, held by
    /// another process) is loaded read-only with one warning: readOnly() is then true, writes
    /// live in memory for the run and Save() returns false without touching the file.
    /// Returns false only if no file could be opened at all (error logged); the store then
    /// keeps working in memory and saves nothing.
    bool Open(const std::string& path);
    /// Saves, closes the file and forgets every entry. Safe to call when not open.
    void Close();
    /// True while a writable file is open (false when loaded read-only).
    bool isOpen() const { return db_ != nullptr; }
    /// True when the file in use was loaded read-only: nothing reaches it this run.
    bool readOnly() const { return readOnly_; }
    /// The file in use (also when loaded read-only); empty when not open.
    const std::string& path() const { return path_; }

    // Reads never create an entry. An absent key, or one that holds another type, gives `def`.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& def = {}) const;
    bool HasKey(std::string_view key) const;

    // Writes replace whatever the key held, of any type. No disk I/O here. Writing the value a
    // key already holds (same type, same bits) does not make the store dirty.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes every pending change in one transaction. True when the file now matches memory
    /// (including when nothing was pending); false when not open or the write failed (the
    /// changes then stay pending and the error is logged).
    bool Save();
    /// Call every frame with a monotonic real-time clock. Saves when something is pending and
    /// at least autoSaveInterval has passed since the last write; the first call after Open or
    /// an explicit Save() only starts the clock. True when it wrote.
    bool AutoSave(double realNowSeconds);

    /// Every live entry, in ascending key order (for run reports; not for the hot path).
    void ForEach(const std::function<void(const std::string& key, const PrefValue& value)>& fn) const;

    /// True when memory holds changes the file does not have yet.
    bool isDirty() const { return dirtyCount_ > 0 || clearPending_; }
    /// Transactions committed since this process started using this store (read-only, for
    /// tests and diagnostics).
    std::uint64_t saveCount() const { return saveCount_; }

private:
    struct Slot {
        PrefValue value;
        bool dirty = false;
        bool deleted = false;  // tombstone kept until the delete reaches the file
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using SlotMap = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

    const Slot* FindLive(std::string_view key) const;
    template <typename Stored, typename In>
    void Write(std::string_view key, In value);
    void MarkDirty(Slot& slot);

    enum class OpenResult { Ok, Corrupt, Failed };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    /// Loads `path` into `loaded`; rows it could not use are described in `skipped`. Only
    /// ReadWrite keeps the connection open (in db_) for saving.
    OpenResult OpenFile(const std::string& path, Access access, SlotMap& loaded,
                        std::vector<std::string>& skipped, std::string& why);
    void CloseFile();
    bool MoveAside(const std::string& path, std::string& movedTo);

    SlotMap slots_;
    std::size_t dirtyCount_ = 0;
    bool clearPending_ = false;
    bool readOnly_ = false;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;

    std::uint64_t saveCount_ = 0;
    double lastWriteTime_ = 0.0;
    bool clockStarted_ = false;
};

}  // namespace engine
