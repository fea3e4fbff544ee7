/*
 * Holds the process's one trace sink and forwards events to it while one is installed.
 */
#include "engine/core/Trace.h"

namespace engine::Trace {
namespace {
Sink& TheSink() {
    static Sink sink;
    return sink;
}
bool enabled = false;
}  // namespace

void SetSink(Sink sink) {
    TheSink() = std::move(sink);
    // Emit relies on this flag, since calling an empty std::function throws.
    enabled = static_cast<bool>(TheSink());
}
bool Enabled() { return enabled; }
void Emit(std::string_view event, const nlohmann::json& fields) {
    if (enabled) TheSink()(event, fields);
}

}  // namespace engine::Trace
