#pragma once
// The routines and invokes of one world. The world owns one and drives it from the frame
// (ResumeFramePhase after Update, RunInvokes right after, ResumeEndOfFrame after the GUI); it
// also runs on its own over any clocks, which is how its tests drive it.
//
// Resume rules, per wait (see Routine.h for the waits themselves):
//   - a routine never resumes in the phase of the same frame in which it suspended;
//   - NextFrame resumes at the next frame phase; WaitForSeconds / WaitForSecondsRealtime at the
//     first frame phase whose game / real clock has reached the target (a 1e-5 s slack absorbs
//     the float sum of frame steps);
//   - WaitUntil / WaitWhile check their condition once per frame phase; a condition that throws
//     logs the fault and ends the routine;
//   - WaitForRoutine resumes at the first frame phase after the other one finished or stopped;
//   - WaitForEndOfFrame resumes at the end-of-frame phase only: in the same frame when it
//     suspended earlier in the frame, in the next one when it suspended at the end of a frame.
// A routine stopped while it runs (it stops itself, or destroys its own object) ends at its next
// wait; any other stop frees its coroutine frame at once. An exception out of a routine is
// logged as a fault of its owner (or of no component once the owner is gone) and ends it.
//
// Invokes call a registered no-argument operation of their owner by name once game time has
// reached their due time; a repeating one is due again `interval` later. An invoke of an owner
// that is gone is dropped; one whose operation is missing logs an error and is dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
struct TimeState;

class RoutineScheduler {
public:
    /// Reads `clocks` (time, realtime, frameCount) at every call; they must outlive it.
    explicit RoutineScheduler(const TimeState& clocks);
    /// Frees every coroutine frame that is left.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs `routine` at once up to its first wait. `owner` may be null (no component to blame
    /// in a fault record). The handle is empty when the routine finished during that first run.
    RoutineHandle Start(Behaviour* owner, Routine routine);
    void Stop(RoutineHandle handle);
    /// Stops every routine of `owner`; the pointer is only compared, never read.
    void StopAllOf(const Behaviour* owner);
    /// Started, not finished and not stopped.
    bool IsRunning(RoutineHandle handle) const;
    /// Routines not finished yet (a stopped one that still runs counts until its next wait).
    std::size_t routineCount() const;

    /// The routine phase of a frame: resumes every routine whose wait is over.
    void ResumeFramePhase();
    /// The end-of-frame phase: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    /// `first` and `interval` are seconds of game time; a repeating invoke needs interval > 0
    /// (else an error is logged and nothing is added).
    void AddInvoke(Behaviour* owner, const std::string& method, float first, float interval, bool repeat);
    /// Calls the invokes that are due (once each per call, even when several intervals passed).
    void RunInvokes();
    /// Cancels `owner`'s invokes of `method`, or all of them when `method` is null.
    void CancelInvokes(const Behaviour* owner, const std::string* method);
    bool IsInvoking(const Behaviour* owner, const std::string& method) const;
    void CancelAllInvokes();

    /// True while it resumes routines or runs invokes: callers must not Compact() then.
    bool busy() const { return phase_ != Phase::Idle; }
    /// Drops finished routines and cancelled invokes (never while busy()).
    void Compact();

private:
    enum class Phase : std::uint8_t { Idle, Frame, EndOfFrame, Invokes };
    struct RoutineEntry;
    struct InvokeEntry;

    void Resume(RoutineEntry& e);
    void Kill(RoutineEntry& e);
    bool IsDue(RoutineEntry& e);

    const TimeState& clocks_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<InvokeEntry>> invokes_;
    std::uint64_t nextRoutineId_ = 1;
    Phase phase_ = Phase::Idle;
};

}  // namespace engine
