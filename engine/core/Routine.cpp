/*
 * Turns each co_await of a wait into a record in the coroutine's promise. The returned Awaiter
 * always suspends, so control goes back to whoever resumed the coroutine, who reads the record to
 * decide when to go on.
 */
#include "engine/core/Routine.h"

namespace engine {

using P = Routine::promise_type;

P::Awaiter P::await_transform(NextFrame) {
    // Starting from a blank state drops the predicate or routine handle an earlier wait left
    // behind.
    wait = WaitState{};
    wait.kind = WaitKind::NextFrame;
    return {};
}
P::Awaiter P::await_transform(WaitForSeconds w) {
    wait = WaitState{};
    wait.kind = WaitKind::GameSeconds;
    wait.seconds = w.seconds;
    return {};
}
P::Awaiter P::await_transform(WaitForSecondsRealtime w) {
    wait = WaitState{};
    wait.kind = WaitKind::RealSeconds;
    wait.seconds = w.seconds;
    return {};
}
P::Awaiter P::await_transform(WaitForEndOfFrame) {
    wait = WaitState{};
    wait.kind = WaitKind::EndOfFrame;
    return {};
}
P::Awaiter P::await_transform(WaitUntil w) {
    wait = WaitState{};
    wait.kind = WaitKind::Until;
    wait.predicate = std::move(w.predicate);
    return {};
}
P::Awaiter P::await_transform(WaitWhile w) {
    wait = WaitState{};
    wait.kind = WaitKind::While;
    wait.predicate = std::move(w.predicate);
    return {};
}
P::Awaiter P::await_transform(WaitForRoutine w) {
    wait = WaitState{};
    wait.kind = WaitKind::Routine;
    wait.routine = w.routine;
    return {};
}

}  // namespace engine
