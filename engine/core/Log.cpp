/*
 * Takes log records from any thread and hands them out on the main thread, as counts, stderr
 * output and listener calls. A record made on the main thread is delivered at once, inside the
 * logging call; one from another thread waits in a queue until DeliverQueued runs. All of it
 * shares one process-wide state, in which the mutex protects just the queue, so listeners must be
 * added and removed on the main thread.
 */
#include "engine/core/Log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Record {
    std::string message;
    std::string stackTrace;
    LogType type;
};

struct LogState {
    std::mutex mutex;  // guards queue only; listeners are main-thread state
    std::vector<Record> queue;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextHandle = 0;
    int delivering = 0;
    // Starts as whichever thread first touches the log; SetMainThread replaces it.
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> echo{static_cast<int>(Log::Echo::WarningsAndErrors)};
    // Indexed by the numeric value of LogType, 0 to 4, so a new type needs a larger array.
    std::array<int, 5> counts{};
};

LogState& State() {
    static LogState s;
    return s;
}

// Severity does not follow the enum numbers (Log is 3, Exception is 4), so types are compared by
// name, not by order.
bool ShouldEcho(LogType type, Log::Echo echo) {
    switch (echo) {
        case Log::Echo::None: return false;
        case Log::Echo::All: return true;
        case Log::Echo::ErrorsOnly:
            return type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
        case Log::Echo::WarningsAndErrors: return type != LogType::Log;
    }
    return true;
}

void Deliver(const Record& r) {
    LogState& s = State();
    s.counts[static_cast<int>(r.type)]++;
    if (ShouldEcho(r.type, static_cast<Log::Echo>(s.echo.load()))) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(r.type), r.message.c_str());
        if (!r.stackTrace.empty() && r.type != LogType::Log) {
            // Trailing newlines are cut from a copy, so listeners still get the trace unchanged:
            // "a\nb\n" is printed as "a\nb" plus the newline of the format.
            std::string trace = r.stackTrace;
            while (!trace.empty() && trace.back() == '\n') trace.pop_back();
            std::fprintf(stderr, "    at %s\n", trace.c_str());
        }
    }
    // A listener that logs gets its record echoed and counted but not handed round again.
    if (s.delivering > 0) return;
    ++s.delivering;
    // Listeners may add or remove listeners while being called. The loop runs over a copy, so such
    // changes take effect from the next record, and a listener removed midway can still get this
    // one.
    auto snapshot = s.listeners;
    for (auto& [handle, fn] : snapshot) {
        try {
            fn(r.message, r.stackTrace, r.type);
        } catch (const std::exception& e) {
            // Written straight to stderr rather than logged, and the remaining listeners still get
            // the record.
            std::fprintf(stderr, "[Exception] log listener threw: %s\n", e.what());
        }
    }
    --s.delivering;
}

void Submit(Record r) {
    LogState& s = State();
    if (std::this_thread::get_id() != s.mainThread) {
        std::lock_guard lock(s.mutex);
        s.queue.push_back(std::move(r));
        return;
    }
    Deliver(r);
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "?";
}

namespace Debug {
// The text is copied into the record because a queued record can outlive the caller's view.
void Log(std::string_view m) { Submit({std::string(m), {}, LogType::Log}); }
void LogWarning(std::string_view m) { Submit({std::string(m), {}, LogType::Warning}); }
void LogError(std::string_view m) { Submit({std::string(m), {}, LogType::Error}); }
void LogException(const std::exception& e, std::string_view where) {
    Submit({std::string(e.what()), std::string(where), LogType::Exception});
}
void LogException(std::string_view message, std::string_view stackTrace) {
    Submit({std::string(message), std::string(stackTrace), LogType::Exception});
}
}  // namespace Debug

namespace Log {
int AddListener(Listener listener) {
    LogState& s = State();
    // Handles start at 1 and count up, so a removed listener's handle is not given to the next
    // one.
    int h = ++s.nextHandle;
    s.listeners.emplace_back(h, std::move(listener));
    return h;
}
void RemoveListener(int handle) {
    auto& ls = State().listeners;
    std::erase_if(ls, [handle](const auto& p) { return p.first == handle; });
}
void DeliverQueued() {
    LogState& s = State();
    std::vector<Record> batch;
    {
        std::lock_guard lock(s.mutex);
        // Swapping keeps the lock short: listeners run without it, so other threads can go on
        // logging. What they add meanwhile waits for the next call.
        batch.swap(s.queue);
    }
    for (auto& r : batch) Deliver(r);
}
void SetMainThread() { State().mainThread = std::this_thread::get_id(); }
void SetEcho(Echo echo) { State().echo = static_cast<int>(echo); }
int Count(LogType type) { return State().counts[static_cast<int>(type)]; }
void ResetCounts() { State().counts.fill(0); }
}  // namespace Log

}  // namespace engine
