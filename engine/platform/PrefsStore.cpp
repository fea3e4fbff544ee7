#include "engine/platform/PrefsStore.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// Equal means "writing it changes nothing on disk": floats compare by bits, so -0.0f differs
// from 0.0f and a NaN equals the identical NaN.
bool Same(int a, int b) { return a == b; }
bool Same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Same(const std::string& a, std::string_view b) { return a == b; }

nlohmann::json ToJson(const PrefValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

std::string SqlError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool IsCorruptCode(int rc) {
    rc &= 0xff;  // primary code of an extended one
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// A file URI for `path`: everything but unreserved characters and '/' percent-encoded, so a
// '?', '#' or '%' in a folder name stays part of the path.
std::string FileUri(const std::string& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // An empty authority first, so that a path starting with "//" is not read as a host name.
    std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 15]);
        }
    }
    return uri + "?" + query;
}

// RAII for one prepared statement used during open/load.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

}  // namespace

PrefsStore::~PrefsStore() { Close(); }

// ---------------------------------------------------------------------------------------------
// Reads and writes (hot path: no I/O, no allocation for an existing key of the same type)

const PrefsStore::Slot* PrefsStore::FindLive(std::string_view key) const {
    auto it = slots_.find(key);
    if (it == slots_.end() || it->second.deleted) return nullptr;
    return &it->second;
}

int PrefsStore::GetInt(std::string_view key, int def) const {
    const Slot* s = FindLive(key);
    const int* v = s ? std::get_if<int>(&s->value) : nullptr;
    return v ? *v : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const Slot* s = FindLive(key);
    const float* v = s ? std::get_if<float>(&s->value) : nullptr;
    return v ? *v : def;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& def) const {
    const Slot* s = FindLive(key);
    const std::string* v = s ? std::get_if<std::string>(&s->value) : nullptr;
    return v ? *v : def;
}

bool PrefsStore::HasKey(std::string_view key) const { return FindLive(key) != nullptr; }

void PrefsStore::MarkDirty(Slot& slot) {
    if (!slot.dirty) {
        slot.dirty = true;
        ++dirtyCount_;
    }
}

template <typename Stored, typename In>
void PrefsStore::Write(std::string_view key, In value) {
    auto it = slots_.find(key);
    if (it == slots_.end()) {
        it =
            slots_.emplace(std::string(key), Slot{PrefValue(std::in_place_type<Stored>, value), false, false})
                .first;
        MarkDirty(it->second);
    } else {
        Slot& slot = it->second;
        Stored* cur = slot.deleted ? nullptr : std::get_if<Stored>(&slot.value);
        if (!cur || !Same(*cur, value)) {
            if (cur) *cur = value;
            else slot.value.template emplace<Stored>(value);
            slot.deleted = false;
            MarkDirty(slot);
        }
    }
    if (Trace::Enabled()) Trace::Emit("pref_written", {{"key", key}, {"value", ToJson(it->second.value)}});
}

void PrefsStore::SetInt(std::string_view key, int value) { Write<int>(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { Write<float>(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { Write<std::string>(key, value); }
void PrefsStore::DeleteKey(std::string_view key) {
    auto it = slots_.find(key);
    if (it == slots_.end() && !db_) {
        // Not open: the file may still hold the key, so the delete waits as a tombstone.
        it = slots_.emplace(std::string(key), Slot{}).first;
    } else if (it == slots_.end() || it->second.deleted) {
        return;
    }
    it->second.deleted = true;
    MarkDirty(it->second);
}

void PrefsStore::DeleteAll() {
    slots_.clear();
    dirtyCount_ = 0;
    clearPending_ = true;
}

void PrefsStore::ForEach(const std::function<void(const std::string&, const PrefValue&)>& fn) const {
    std::vector<const SlotMap::value_type*> live;
    live.reserve(slots_.size());
    for (const auto& kv : slots_)
        if (!kv.second.deleted) live.push_back(&kv);
    std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* kv : live) fn(kv->first, kv->second.value);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool PrefsStore::Save() {
    if (!db_) return false;
    if (!isDirty()) return true;

    bool ok = Exec(db_, "BEGIN IMMEDIATE");
    if (ok && clearPending_) {
        ok = sqlite3_step(clear_) == SQLITE_DONE;
        sqlite3_reset(clear_);
    }
    for (auto it = slots_.begin(); ok && it != slots_.end(); ++it) {
        const Slot& slot = it->second;
        if (!slot.dirty) continue;
        const std::string& key = it->first;
        sqlite3_stmt* st = slot.deleted ? erase_ : upsert_;
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (!slot.deleted) {
            if (const int* i = std::get_if<int>(&slot.value)) {
                sqlite3_bind_text(st, 2, kTypeInt, -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&slot.value)) {
                sqlite3_bind_text(st, 2, kTypeFloat, -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
            } else {
                const std::string& s = std::get<std::string>(slot.value);
                sqlite3_bind_text(st, 2, kTypeString, -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    if (ok) ok = Exec(db_, "COMMIT");
    if (!ok) {
        Debug::LogError("PlayerPrefs: saving to '" + path_ + "' failed (" + SqlError(db_) +
                        "); changes kept in memory");
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        return false;
    }

    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.deleted) {
            it = slots_.erase(it);
        } else {
            it->second.dirty = false;
            ++it;
        }
    }
    dirtyCount_ = 0;
    clearPending_ = false;
    ++saveCount_;
    clockStarted_ = false;  // the next AutoSave measures its interval from here
    return true;
}

bool PrefsStore::AutoSave(double realNowSeconds) {
    if (!clockStarted_ || realNowSeconds < lastWriteTime_) {
        clockStarted_ = true;
        lastWriteTime_ = realNowSeconds;
        return false;
    }
    if (!db_ || !isDirty() || realNowSeconds - lastWriteTime_ < autoSaveInterval) return false;
    bool wrote = Save();
    // Also after a failure: retry one interval later rather than every frame.
    clockStarted_ = true;
    lastWriteTime_ = realNowSeconds;
    return wrote;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

bool PrefsStore::Open(const std::string& path) {
    if (db_ || readOnly_) Close();  // when not open, Close() would drop the writes made before Open

    SlotMap loaded;
    std::vector<std::string> skipped;
    std::string why;
    OpenResult result = OpenFile(path, Access::ReadWrite, loaded, skipped, why);
    if (result == OpenResult::Failed) {
        // Not writable (read-only file or folder, disk full, held by another process) but maybe
        // readable: the player's progress still loads. A file held exclusively can only be read
        // past its lock, and a torn read there proves nothing about the file, so it never counts
        // as corrupt.
        std::string whyRead;
        OpenResult read = OpenFile(path, Access::ReadOnly, loaded, skipped, whyRead);
        if (read == OpenResult::Failed) {
            read = OpenFile(path, Access::Immutable, loaded, skipped, whyRead);
            if (read == OpenResult::Corrupt) read = OpenResult::Failed;
        }
        if (read == OpenResult::Ok) {
            Debug::LogWarning("PlayerPrefs: '" + path + "' cannot be written (" + why +
                              "); loaded it read-only, changes will not be saved this run");
            readOnly_ = true;
        } else if (read == OpenResult::Corrupt) {
            result = OpenResult::Corrupt;
            why = whyRead;
        }
    }
    if (result == OpenResult::Corrupt) {
        std::string movedTo;
        if (!MoveAside(path, movedTo)) {
            Debug::LogError("PlayerPrefs: '" + path + "' is not a readable preferences file (" + why +
                            ") and could not be moved aside; running on defaults without saving");
            return false;
        }
        loaded.clear();
        skipped.clear();
        std::string whyNew;
        result = OpenFile(path, Access::ReadWrite, loaded, skipped, whyNew);
        if (result == OpenResult::Ok) {
            Debug::LogError("PlayerPrefs: '" + path + "' was not a readable preferences file (" + why +
                            "); moved it to '" + movedTo + "' and started on defaults");
        } else {
            Debug::LogError("PlayerPrefs: '" + path + "' was not a readable preferences file (" + why +
                            "; moved to '" + movedTo + "') and a new one could not be made (" + whyNew +
                            "); running on defaults without saving");
            return false;
        }
    } else if (result == OpenResult::Failed && !readOnly_) {
        Debug::LogError("PlayerPrefs: cannot open '" + path + "' (" + why +
                        "); running in memory without saving");
        return false;
    }
    for (const std::string& row : skipped)
        Debug::LogError("PlayerPrefs: '" + path + "': skipped " + row + "; the other entries are loaded");

    // Pending writes made before Open are newer than the file; a pending DeleteAll drops the file's entries.
    if (!clearPending_) {
        for (auto& kv : loaded) slots_.try_emplace(kv.first, std::move(kv.second));
    }
    path_ = path;
    clockStarted_ = false;
    return true;
}

void PrefsStore::Close() {
    if (db_) Save();
    CloseFile();
    slots_.clear();
    dirtyCount_ = 0;
    clearPending_ = false;
    readOnly_ = false;
    path_.clear();
    clockStarted_ = false;
}

void PrefsStore::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(clear_);
    upsert_ = erase_ = clear_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

PrefsStore::OpenResult PrefsStore::OpenFile(const std::string& path, Access access, SlotMap& loaded,
                                            std::vector<std::string>& skipped, std::string& why) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        why = "empty path";
        return OpenResult::Failed;
    }
    const bool writing = access == Access::ReadWrite;
    loaded.clear();
    skipped.clear();

    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    if (writing) {
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    } else {
        // immutable: no locks, no WAL, no -shm to create (a read-only folder, an exclusive holder).
        const std::string uri = FileUri(path, access == Access::ReadOnly ? "mode=ro" : "immutable=1");
        rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    }
    if (rc != SQLITE_OK) {
        why = SqlError(db);
        sqlite3_close_v2(db);
        return IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 1);
    if (writing && sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        CloseFile();
        return OpenResult::Failed;
    }
    // Another instance saving; a save is milliseconds. A read-only attempt follows a writing one
    // that has waited already.
    if (writing) sqlite3_busy_timeout(db_, 1000);

    auto fail = [&](int code) {
        why = SqlError(db_);
        CloseFile();
        return IsCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    auto corrupt = [&](std::string reason) {
        why = std::move(reason);
        CloseFile();
        return OpenResult::Corrupt;
    };

    // Everything up to the load only reads, so a file that turns out to be foreign is moved
    // aside exactly as it was found. The quick check is the first read of the header: garbage
    // fails there with NOTADB.
    {
        Stmt check;
        if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.s, nullptr)) != SQLITE_OK)
            return fail(rc);
        rc = sqlite3_step(check.s);
        if (rc != SQLITE_ROW) return fail(rc);
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
        if (!verdict || std::strcmp(verdict, "ok") != 0)
            return corrupt(std::string("integrity check: ") + (verdict ? verdict : "?"));
    }

    std::vector<std::string> columns;
    {
        Stmt info;
        // The key must be the whole primary key: saves upsert on it.
        if ((rc = sqlite3_prepare_v2(db_, "SELECT name || ':' || pk FROM pragma_table_info(?1)", -1, &info.s,
                                     nullptr)) != SQLITE_OK)
            return fail(rc);
        sqlite3_bind_text(info.s, 1, "prefs", -1, SQLITE_STATIC);
        while ((rc = sqlite3_step(info.s)) == SQLITE_ROW)
            columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 0)));
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (!columns.empty() && columns != std::vector<std::string>{"key:1", "type:0", "value:0"})
        return corrupt("prefs table has the wrong shape");

    if (!columns.empty()) {
        Stmt all;
        if ((rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &all.s, nullptr)) !=
            SQLITE_OK)
            return fail(rc);
        // A bad row is skipped, not fatal: the rest of the player's progress still loads, and the
        // row stays in the file untouched until the game writes that key.
        while ((rc = sqlite3_step(all.s)) == SQLITE_ROW) {
            if (sqlite3_column_type(all.s, 0) != SQLITE_TEXT ||
                sqlite3_column_type(all.s, 1) != SQLITE_TEXT) {
                skipped.push_back("a row with a non-text key or type");
                continue;
            }
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all.s, 0)),
                            sqlite3_column_bytes(all.s, 0));
            std::string type(reinterpret_cast<const char*>(sqlite3_column_text(all.s, 1)),
                             sqlite3_column_bytes(all.s, 1));
            int valueType = sqlite3_column_type(all.s, 2);
            sqlite3_int64 n = valueType == SQLITE_INTEGER ? sqlite3_column_int64(all.s, 2) : 0;
            PrefValue value;
            if (type == kTypeInt && valueType == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) {
                value = static_cast<int>(n);
            } else if (type == kTypeFloat && valueType == SQLITE_INTEGER && n >= 0 && n <= UINT32_MAX) {
                value = std::bit_cast<float>(static_cast<std::uint32_t>(n));
            } else if (type == kTypeString && valueType == SQLITE_TEXT) {
                value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(all.s, 2)),
                                    sqlite3_column_bytes(all.s, 2));
            } else {
                skipped.push_back("entry '" + key + "' (type '" + type + "' with a value of the wrong kind)");
                continue;
            }
            loaded.emplace(std::move(key), Slot{std::move(value), false, false});
        }
        if (rc != SQLITE_DONE) return fail(rc);
    }
    if (!writing) {
        CloseFile();
        return OpenResult::Ok;
    }

    if ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);
    if (columns.empty()) {
        rc = sqlite3_exec(db_,
                          "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT "
                          "NULL) WITHOUT ROWID",
                          nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }

    const char* upsertSql =
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if ((rc = sqlite3_prepare_v3(db_, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                 &erase_, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &clear_,
                                 nullptr)) != SQLITE_OK)
        return fail(rc);
    return OpenResult::Ok;
}

bool PrefsStore::MoveAside(const std::string& path, std::string& movedTo) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    movedTo = base;
    for (int n = 1; fs::exists(movedTo, ec) || fs::exists(movedTo + "-wal", ec); ++n)
        movedTo = base + "-" + std::to_string(n);

    fs::rename(path, movedTo, ec);
    if (ec) return false;
    // A stale WAL or hot journal left at the old name would be replayed into the fresh file;
    // it moves with the file it belongs to (SQLite finds companions as "<db name>-wal" etc.).
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, movedTo + suffix, ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace engine
