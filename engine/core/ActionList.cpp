/*
 * Runs bound calls by looking up each operation by name at call time, then the run-time listeners;
 * a call that cannot be resolved is logged and skipped.
 */
#include "engine/core/ActionList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void ActionList::Invoke() const { Invoke(MessageArg{}); }

void ActionList::Invoke(const MessageArg& value) const {
    auto calls_ = calls;  // a call may rebind the list
    for (auto& call : calls_) {
        Component* c = call.target.get();
        if (!c) {
            Debug::LogError("Bound call '" + call.method + "' has a destroyed or missing target");
            continue;
        }
        // A component without type info takes the same path as an unknown method name.
        const OperationInfo* op = c->typeInfo() ? c->typeInfo()->FindOperation(call.method) : nullptr;
        if (!op) {
            Debug::LogError("Bound call: " + c->typeName() + " has no operation '" + call.method + "'");
            continue;
        }
        // Monostate is how a missing argument is stored: given 5, such a call receives 5, while
        // one that stored 2 keeps 2.
        const bool dynamic = std::holds_alternative<std::monostate>(call.arg);
        World::Guard(c, call.method.c_str(), [&] { op->call(c, dynamic ? value : call.arg); });
    }
    listeners_.Invoke();
}

}  // namespace engine
