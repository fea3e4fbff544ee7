#pragma once
// The console's log store: every record of the engine's log, in arrival order, from the moment
// the store is first read on. One store for the whole run; scene loads do not touch it.
//
// The store is capped at maxLogs records, the oldest dropped first, so a long session cannot grow
// memory without bound; record indices count from the oldest record still held.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace game {

class DebugLogs {
public:
    /// One captured message; a plain value holder.
    struct Log {
        engine::LogType type = engine::LogType::Log;  ///< error 0, assert 1, warning 2, log 3, exception 4
        std::string message;                          ///< as the engine delivered it
        /// The engine's stack trace less its last character (the line feed that ends a trace);
        /// an empty trace stays empty.
        std::string stackTrace;
    };

    /// The store, made (and subscribed to the engine's log) on first use. Never null.
    static DebugLogs& Instance();
    /// Destroys the store, unsubscribing it; the next Instance() makes a fresh, empty one.
    /// Tests only: destroy every console first (they hold listeners on the store). Nothing in
    /// the game calls it, and the store is deliberately not freed at exit.
    static void DestroyInstance();

    /// Raised after each append, with the new record. A record added from inside one of these
    /// callbacks is stored but raises no callbacks, so a listener that logs cannot recurse.
    engine::Event<const Log&> OnLogAdded;
    /// Raised after the store was emptied (also when it was empty already).
    engine::Event<> OnLogsCleared;

    std::size_t maxLogs = 10000;  ///< records kept; beyond it the oldest are dropped

    /// Appends `log` (dropping the oldest records beyond maxLogs), then raises OnLogAdded.
    void AddLog(Log log);
    /// Empties the store, then raises OnLogsCleared.
    void ClearLogs();
    /// The records themselves, oldest first; index them directly.
    const std::deque<Log>& Logs() const { return logs_; }

    ~DebugLogs();
    DebugLogs(const DebugLogs&) = delete;
    DebugLogs& operator=(const DebugLogs&) = delete;

private:
    DebugLogs();
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    // Never freed at exit: the engine's log may be gone by then, and nothing needs the memory back.
    static DebugLogs* instance;
    std::deque<Log> logs_;
    int listener_ = 0;
    bool raising_ = false;
    bool clearing_ = false;
};

/// `s` with its last character (a whole UTF-8 sequence) removed; empty stays empty.
std::string DropLastCharacter(const std::string& s);

}  // namespace game
