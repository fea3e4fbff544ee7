/*
 * Turns an exception caught at a callback boundary into a log record with a readable trace.
 * CaptureNativeTrace walks the stack and formats its frames through FrameLine, which uses
 * DemangleTypeName for the symbols. LogCallbackFault does not walk the stack itself: by then it
 * has unwound, so it relies on the trace that a TracedException took with it when thrown.
 */
#include "engine/core/Fault.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// For buffers that the C runtime allocates with malloc, which must go back through free and not
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// One backtrace_symbols entry is "module(symbol+offset) [address]"; the symbol may be absent.
std::string FrameLine(const char* entry) {
    // For example "bin/app(_Z3foov+0x1a) [...]" gives "at foo() [app]". With no symbol, as in
    // "bin/app(+0x1a) [...]", the plus directly follows the bracket and the trailing "[...]" text
    // stands in for the name.
    std::string s(entry);
    const auto open = s.find('(');
    const auto plus = s.find('+', open == std::string::npos ? 0 : open);
    const auto close = s.find(')', open == std::string::npos ? 0 : open);
    std::string module = open == std::string::npos ? s : s.substr(0, open);
    if (const auto slash = module.rfind('/'); slash != std::string::npos) module = module.substr(slash + 1);
    std::string function;
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1 && plus < close)
        function = DemangleTypeName(s.substr(open + 1, plus - open - 1).c_str());
    if (function.empty()) {
        const auto at = s.rfind('[');
        function = at == std::string::npos ? std::string("?") : s.substr(at);
    }
    return "at " + function + " [" + module + "]\n";
}

}  // namespace

std::string DemangleTypeName(const char* mangled) {
    if (!mangled) return {};
    int status = 0;
    std::unique_ptr<char, FreeDeleter> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
    return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string CaptureNativeTrace(int skip) {
    constexpr int kMaxFrames = 48;
    void* frames[kMaxFrames];
    const int n = backtrace(frames, kMaxFrames);
    // Frame 0 is this function, hence the 1; a negative skip counts as 0.
    const int first = 1 + (skip > 0 ? skip : 0);
    if (n <= first) return {};
    // The strings live in the same block as the pointer array, so one free releases them all and
    // they must not be freed singly.
    std::unique_ptr<char*, FreeDeleter> symbols(backtrace_symbols(frames, n));
    if (!symbols) return {};
    std::string trace;
    for (int i = first; i < n; ++i) trace += FrameLine(symbols.get()[i]);
    return trace;
}

void LogCallbackFault(const Component* c, const char* callback, std::exception_ptr error) noexcept {
    try {
        std::string where = c ? c->typeName() + "." + callback + "()" : std::string(callback);
        if (c && c->gameObject()) where += " on '" + c->gameObject()->path() + "'";
        std::string message;
        std::string native;
        try {
            // Rethrowing is the way to look inside an exception_ptr, so `error` must hold an
            // exception.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            message = dynamic_cast<const MissingReferenceException*>(&e)
                          ? std::string("MissingReferenceException: ") + e.what()
                          : std::string(e.what());
            // TracedException does not derive from std::exception; this cross-cast finds it as a
            // second base of the thrown object.
            if (auto* traced = dynamic_cast<const TracedException*>(&e)) native = traced->nativeTrace();
        } catch (...) {
            message = "unknown exception";
        }
        const std::string origin =
            native.empty() ? " (engine callback; no native trace)\n" : " (engine callback)\n";
        Debug::LogException(message, native + "at " + where + origin);
    } catch (...) {
        // Out of memory while reporting: nothing sensible is left to do.
    }
}

}  // namespace engine
