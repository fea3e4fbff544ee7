#pragma once
// Routines: timed sequences written as C++20 coroutines that return Routine and co_await one
// of the waits below. Start one with Behaviour::StartRoutine: it runs at once up to its first
// wait. A routine never resumes in the same frame phase in which it suspended, so a routine that
// loops on NextFrame advances once per frame.
//
//   Routine Blink() {
//       for (;;) { light->setEnabled(!light->enabled()); co_await WaitForSeconds{0.5f}; }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

/// Resume at the routine phase of the next frame.
struct NextFrame {};
/// Resume once `seconds` of game time (scaled; stops while time scale is 0) have passed.
struct WaitForSeconds {
    float seconds = 0;
};
/// Resume once `seconds` of real time have passed (runs on while paused).
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Resume at the end of the frame, after cameras and GUI, before deferred destroys.
struct WaitForEndOfFrame {};
/// Resume at the first routine phase in which the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
};
/// Resume at the first routine phase in which the predicate no longer holds.
struct WaitWhile {
    std::function<bool()> predicate;
};

/// Names a started routine; empty when the routine finished during its synchronous start.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};
/// Resume once the named routine has finished (or was stopped).
struct WaitForRoutine {
    RoutineHandle routine;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, While, Routine };

struct WaitState {
    WaitKind kind = WaitKind::None;
    float seconds = 0;  // of game or real time, from the moment it suspends
    std::function<bool()> predicate;
    RoutineHandle routine;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame);
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(WaitForRoutine w);
        Awaiter await_transform(RoutineHandle h) { return await_transform(WaitForRoutine{h}); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the coroutine frame (to the scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

}  // namespace engine
