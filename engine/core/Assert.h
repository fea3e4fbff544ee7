#pragma once
// Programmer errors: a broken invariant inside the engine (an erase at end(), an index out of
// range, a call made in the wrong phase). ENGINE_ASSERT is checked in builds without NDEBUG (the
// debug and asan presets) and compiles to nothing otherwise. Bad data from files and players is
// never asserted on: it is a logged error, clamped or skipped.
//
// The failure goes through a replaceable handler; the default prints the condition, the message
// and the place to stderr and aborts. Tests install a handler that throws to check an assert.
#include <string_view>

namespace engine {

using AssertHandler = void (*)(std::string_view condition, std::string_view message, const char* file,
                               int line);

/// Installs `handler` (null: the default) and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
/// Calls the current handler; if it returns, aborts.
[[noreturn]] void AssertFailed(std::string_view condition, std::string_view message, const char* file,
                               int line);

}  // namespace engine

#ifndef NDEBUG
#define ENGINE_ASSERT(cond, message) \
    ((cond) ? static_cast<void>(0) : ::engine::AssertFailed(#cond, (message), __FILE__, __LINE__))
#else
#define ENGINE_ASSERT(cond, message) static_cast<void>(0)
#endif
