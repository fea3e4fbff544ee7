#pragma once
// The one log hook of the engine. Every subsystem logs through Debug::*, and listeners
// (console log store, trace, the app's stderr echo) subscribe to Log::messageReceived.
// Process-level by nature: the hook, its listeners and the echo setting are shared by every world.
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Severity of a log record. The numbers are part of the contract (the console stores them).
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
/// An exception record; `where` names the callback or routine that threw and becomes the stack trace.
void LogException(const std::exception& e, std::string_view where = {});
void LogException(std::string_view message, std::string_view stackTrace);
}  // namespace Debug

namespace Log {
using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

/// Adds a listener of every log record; returns a handle for RemoveListener.
/// Records are delivered on the main thread: a record logged on another thread is queued and
/// delivered by the next DeliverQueued() (the frame loop calls it at the start of every frame).
/// A record logged by a listener while records are being delivered reaches the other sinks
/// (stderr echo, trace) but is not handed to listeners again: a listener that logs cannot recurse.
int AddListener(Listener listener);
void RemoveListener(int handle);

/// Called by the frame loop on the main thread.
void DeliverQueued();

/// Marks the calling thread as the main thread (the thread that runs the world).
void SetMainThread();

/// Echo of records to stderr: records at or above this severity are printed (Error is most severe).
/// Default: warnings, errors, asserts and exceptions. `None` silences the echo.
enum class Echo { None, ErrorsOnly, WarningsAndErrors, All };
void SetEcho(Echo echo);

/// Counts of records delivered since start or since ResetCounts, by type.
int Count(LogType type);
void ResetCounts();
}  // namespace Log

}  // namespace engine
