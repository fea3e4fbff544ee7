/*
 * Runs coroutines and delayed calls by name from two lists that are walked once per phase. Resume
 * runs a coroutine to its next wait and notes the frame and clock target; IsDue later compares
 * these with the clocks and the current phase. Entries that finish or are stopped are marked, so
 * index loops stay valid while callbacks start or stop others, and Compact removes the marked ones
 * between phases. A phase saves the one it interrupts and restores it at the end.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Fault.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
// Clock targets are sums of float steps: compare with a little slack so that 5 x 0.02 s
// reaches a 0.1 s wait in the fifth frame, not the sixth.
constexpr double kClockSlack = 1e-5;
}  // namespace

// Held through unique_ptr, so a reference to an entry survives growth of the list while its
// coroutine runs.
struct RoutineScheduler::RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    const Behaviour* owner = nullptr;  // identity only
    Ref<Behaviour> ownerRef;           // for fault records: null once the owner is gone
    double until = 0;                  // clock target of a timed wait
    int suspendFrame = 0;
    bool suspendedAtEnd = false;
    bool running = false;
    bool killed = false;
    bool done = false;
};

struct RoutineScheduler::InvokeEntry {
    Ref<Behaviour> owner;
    // Compared by address, so it still matches the owner's entries once the Ref reads null.
    const Behaviour* ownerRaw = nullptr;
    std::string method;
    double at = 0;
    float interval = 0;
    bool repeat = false;
    bool cancelled = false;
};

RoutineScheduler::RoutineScheduler(const TimeState& clocks) : clocks_(clocks) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    // The scheduler owns the frame from here on; a moved-from or default Routine yields no handle
    // and adds no entry.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->handle = h;
    entry->owner = owner;
    entry->ownerRef = owner;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);
    return raw->done ? RoutineHandle{} : RoutineHandle{raw->id};
}

void RoutineScheduler::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        // A routine killed while running may have destroyed its owner, so its fault is logged
        // without one.
        LogCallbackFault(e.killed ? nullptr : e.ownerRef.get(), "routine", p.error);
        e.done = true;
    } else if (e.handle.done() || e.killed) {
        e.done = true;
    } else {
        e.suspendFrame = clocks_.frameCount;
        e.suspendedAtEnd = phase_ == Phase::EndOfFrame;
        // Counted from the clock at suspension: a 0.5 s wait begun at time 2.0 is due at 2.5.
        if (p.wait.kind == WaitKind::GameSeconds) e.until = clocks_.time + p.wait.seconds;
        else if (p.wait.kind == WaitKind::RealSeconds) e.until = clocks_.realtime + p.wait.seconds;
    }
    if (e.done) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Kill(RoutineEntry& e) {
    // A routine cannot be torn down while it runs: it ends at its next wait.
    if (e.running) {
        // Resume checks this flag once control returns and frees the frame then.
        e.killed = true;
        return;
    }
    e.handle.destroy();
    e.handle = {};
    e.done = true;
}

bool RoutineScheduler::IsDue(RoutineEntry& e) {
    const WaitState& w = e.handle.promise().wait;
    // A wait begun during Update of frame 7 ends in frame 7's end phase; one begun in that end
    // phase ends in frame 8's.
    if (phase_ == Phase::EndOfFrame)
        return w.kind == WaitKind::EndOfFrame && !(e.suspendFrame == clocks_.frameCount && e.suspendedAtEnd);
    if (w.kind == WaitKind::EndOfFrame || e.suspendFrame >= clocks_.frameCount) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameSeconds: return clocks_.time + kClockSlack >= e.until;
        case WaitKind::RealSeconds: return clocks_.realtime + kClockSlack >= e.until;
        case WaitKind::Until:
        case WaitKind::While: {
            bool holds = false;
            try {
                // An empty predicate counts as true: WaitUntil goes on, WaitWhile keeps waiting.
                holds = w.predicate ? w.predicate() : true;
            } catch (...) {
                LogCallbackFault(e.ownerRef.get(), "routine wait condition", std::current_exception());
                // This frees the frame that holds w, so w must not be read afterwards.
                Kill(e);
                return false;
            }
            return w.kind == WaitKind::Until ? holds : !holds;
        }
        // An empty, finished, stopped or already compacted handle reads as not running, so the
        // wait ends.
        case WaitKind::Routine: return !IsRunning(w.routine);
        case WaitKind::EndOfFrame: break;
    }
    return false;
}

void RoutineScheduler::ResumeFramePhase() {
    const Phase outer = phase_;
    phase_ = Phase::Frame;
    // Routines started meanwhile join the list but suspended in this frame: they wait.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // Taken by index because a resumed routine may append to the list and move its storage.
        RoutineEntry* e = routines_[i].get();
        if (!e->done && !e->running && IsDue(*e)) Resume(*e);
    }
    phase_ = outer;
}

void RoutineScheduler::ResumeEndOfFrame() {
    const Phase outer = phase_;
    phase_ = Phase::EndOfFrame;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e->done && !e->running && IsDue(*e)) Resume(*e);
    }
    phase_ = outer;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id && !e->done) Kill(*e);
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
    for (auto& e : routines_)
        if (e->owner == owner && !e->done) Kill(*e);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    // A killed routine still counts in routineCount until its next wait, yet reads as stopped
    // here.
    for (auto& e : routines_)
        if (e->id == handle.id) return !e->done && !e->killed;
    return false;
}

std::size_t RoutineScheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->done; }));
}

void RoutineScheduler::AddInvoke(Behaviour* owner, const std::string& method, float first, float interval,
                                 bool repeat) {
    // Written as a negation so that NaN is refused too.
    if (repeat && !(interval > 0)) {
        Debug::LogError("InvokeRepeating of '" + method + "' needs an interval above 0");
        return;
    }
    auto e = std::make_unique<InvokeEntry>();
    e->owner = owner;
    e->ownerRaw = owner;
    e->method = method;
    e->at = clocks_.time + std::max(0.0f, first);
    e->interval = interval;
    e->repeat = repeat;
    invokes_.push_back(std::move(e));
}

void RoutineScheduler::RunInvokes() {
    const Phase outer = phase_;
    phase_ = Phase::Invokes;
    const double now = clocks_.time;
    // Invokes added by the calls below are due from the next frame on.
    const std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry* e = invokes_[i].get();
        if (e->cancelled || e->at > now + kClockSlack) continue;
        Behaviour* b = e->owner.get();
        if (!b) {
            e->cancelled = true;
            continue;
        }
        const OperationInfo* op = b->typeInfo() ? b->typeInfo()->FindOperation(e->method) : nullptr;
        if (!op || op->arg != ArgKind::None) {
            Debug::LogError("Trying to Invoke method: " + b->typeName() + "." + e->method +
                            " couldn't be called.");
            e->cancelled = true;
            continue;
        }
        // Set before the call, so the callee can cancel its own repeat and a throw does not lose
        // it. The step is taken from the due time, not from now: due at 1.0 with interval 0.5 and
        // run at 1.03, it is next due at 1.5.
        if (e->repeat) e->at += e->interval;
        else e->cancelled = true;
        try {
            op->call(b, MessageArg{});
        } catch (...) {
            // Looked up again, since the call may have destroyed the owner.
            LogCallbackFault(e->owner.get(), e->method.c_str(), std::current_exception());
        }
    }
    phase_ = outer;
}

void RoutineScheduler::CancelInvokes(const Behaviour* owner, const std::string* method) {
    for (auto& e : invokes_)
        if (e->ownerRaw == owner && (!method || e->method == *method)) e->cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Behaviour* owner, const std::string& method) const {
    // An invoke whose owner is gone does not count, even before RunInvokes has dropped it.
    for (auto& e : invokes_)
        if (!e->cancelled && e->ownerRaw == owner && e->method == method && e->owner.get()) return true;
    return false;
}

void RoutineScheduler::CancelAllInvokes() { invokes_.clear(); }

void RoutineScheduler::Compact() {
    // Erasing now would shift the indices and free the entry a phase loop is using.
    if (busy()) return;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->done; });
    std::erase_if(invokes_, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

}  // namespace engine
