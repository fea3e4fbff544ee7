#pragma once
// A list of bound calls, as a scene's button binds its click to a component's operation with an
// argument. Bound calls are settings (filled by the scene file); run-time listeners are not.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Message.h"
#include "engine/core/Ref.h"

namespace engine {

struct PersistentCall {
    Ref<Component>
        target;  ///< the component whose operation is called; a dead target is skipped with an error log
    std::string method;
    MessageArg arg;
};

class ActionList {
public:
    std::vector<PersistentCall> calls;
    /// The kind of value the owner hands to calls stored without an argument (Invoke(value)):
    /// a scene file may then bind an operation of that kind with no "arg". None for a plain
    /// list (a button's click), where an operation that takes an argument must be given one.
    ArgKind dynamicArg = ArgKind::None;

    int AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int handle) { listeners_.Remove(handle); }
    void RemoveAllListeners() { listeners_.Clear(); }

    /// Calls every bound operation in order, then the run-time listeners. A fault in one call
    /// is logged as an exception and the rest still run.
    void Invoke() const;
    /// The same, but a bound call stored without an argument ("arg" absent in the scene file)
    /// is handed `value` instead: the dynamic form of a widget that reports a value (a
    /// drop-down's new choice). Calls with a stored argument keep theirs.
    void Invoke(const MessageArg& value) const;

    // Copying a list (object copies) keeps the bound calls, not the run-time listeners.
    ActionList() = default;
    explicit ActionList(ArgKind dynamic) : dynamicArg(dynamic) {}
    ActionList(const ActionList& o) : calls(o.calls), dynamicArg(o.dynamicArg) {}
    ActionList& operator=(const ActionList& o) {
        calls = o.calls;
        dynamicArg = o.dynamicArg;
        return *this;
    }

private:
    Event<> listeners_;
};

}  // namespace engine
