#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void DefaultHandler(std::string_view condition, std::string_view message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: engine assert failed: %.*s (%.*s)\n", file, line,
                 static_cast<int>(message.size()), message.data(), static_cast<int>(condition.size()),
                 condition.data());
    std::fflush(stderr);
}

// A handler is a build-time choice of the program or the test binary, never game state.
std::atomic<AssertHandler> g_handler{&DefaultHandler};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return g_handler.exchange(handler ? handler : &DefaultHandler);
}

void AssertFailed(std::string_view condition, std::string_view message, const char* file, int line) {
    g_handler.load()(condition, message, file, line);
    std::abort();
}

}  // namespace engine
