#pragma once
// Fault records: how an exception out of a component's callback becomes an exception log
// record, and readable type names for every message that shows one.
//
// The record's message is the exception's text (prefixed "MissingReferenceException: " for a
// dead Ref). Its stack trace is lines, each ending in a line feed: the native call chain where
// the engine captured one when it threw (a dead Ref's dereference), then always one line naming
// the component, the callback and the object's path.
#include <exception>
#include <string>

namespace engine {

class Component;

/// The readable form of a compiler type name (typeid(T).name()); the input when it is not one.
std::string DemangleTypeName(const char* mangled);

/// The calling thread's native call chain, innermost first, one "at <function> [<module>]"
/// line per frame, each ending in a line feed; `skip` drops that many innermost frames besides
/// this function's own. Empty where the platform gives none.
std::string CaptureNativeTrace(int skip = 0);

/// An exception that carries the native trace captured where the engine threw it.
class TracedException {
public:
    virtual ~TracedException() = default;
    const std::string& nativeTrace() const { return nativeTrace_; }

protected:
    explicit TracedException(std::string nativeTrace) : nativeTrace_(std::move(nativeTrace)) {}

private:
    std::string nativeTrace_;
};

/// Logs `error`, thrown by `callback` of `c` (null: no component is known), as an exception
/// record. Never throws.
void LogCallbackFault(const Component* c, const char* callback, std::exception_ptr error) noexcept;

}  // namespace engine
