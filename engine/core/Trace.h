#pragma once
// The debugging record of what happened when: one JSON line per engine event. The app installs
// a sink when --trace is given; with no sink, Emit costs one branch.
// Process-level by nature: one sink for the process, whichever world runs.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::Trace {

/// The sink receives the event name and its fields; it adds frame number and clocks itself.
using Sink = std::function<void(std::string_view event, const nlohmann::json& fields)>;

void SetSink(Sink sink);  ///< An empty sink turns tracing off.
bool Enabled();
void Emit(std::string_view event, const nlohmann::json& fields);

}  // namespace engine::Trace
