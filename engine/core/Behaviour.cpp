/*
 * Forwards a component's enable switch, routines and delayed calls to the current World, which
 * does the scheduling; only the enabled flag is kept here. Scheduling calls pass `this` as the
 * owner, so that stopping or cancelling can pick out one component's entries. With no current
 * world, the stop, invoke and cancel calls do nothing, while starting a routine logs an error.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::setEnabled(bool value) {
    if (enabled_ == value) return;
    // Written before the world is told, so isActiveAndEnabled() already gives the new answer to
    // anything the notification runs.
    enabled_ = value;
    if (Trace::Enabled())
        Trace::Emit(value ? "component_enabled" : "component_disabled",
                    {{"path", gameObject() ? gameObject()->path() : std::string()}, {"type", typeName()}});
    // A detached component changes only its flag and sends no notification.
    if (gameObject() && gameObject()->isAttached()) World::current()->OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && !isDestroyPending();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    World* w = World::current();
    if (!w || !gameObject() || !gameObject()->isAttached()) {
        Debug::LogError("StartRoutine on a component that is not in a running scene");
        return {};
    }
    // Only the object's activity counts: a disabled component on an active object can still start
    // a routine.
    if (!gameObject()->activeInHierarchy()) {
        Debug::LogError("Routine couldn't be started because the object '" + gameObject()->path() +
                        "' is inactive!");
        return {};
    }
    return w->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (World* w = World::current()) w->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (World* w = World::current()) w->routines().StopAllOf(this);
}

void Behaviour::Invoke(const std::string& method, float delaySeconds) {
    if (World* w = World::current()) w->routines().AddInvoke(this, method, delaySeconds, 0, false);
}

void Behaviour::InvokeRepeating(const std::string& method, float firstSeconds, float intervalSeconds) {
    if (World* w = World::current())
        w->routines().AddInvoke(this, method, firstSeconds, intervalSeconds, true);
}

void Behaviour::CancelInvoke() {
    if (World* w = World::current()) w->routines().CancelInvokes(this, nullptr);
}

void Behaviour::CancelInvoke(const std::string& method) {
    if (World* w = World::current()) w->routines().CancelInvokes(this, &method);
}

bool Behaviour::IsInvoking(const std::string& method) const {
    World* w = World::current();
    return w && w->routines().IsInvoking(this, method);
}

}  // namespace engine
