#include "engine/core/DebugDraw.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
    std::vector<DebugLine> lines;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

namespace Debug {
void DrawLine(const Vector3& start, const Vector3& end, const Color& color, float durationSeconds) {
    auto& lines = S().lines;
    if (lines.size() >= DebugDraw::kMaxLines) lines.erase(lines.begin(), lines.begin() + lines.size() / 4);
    // A zero duration keeps the line until the game clock moves on.
    double now = CurrentClocks().time;
    lines.push_back(DebugLine{start, end, color, now + std::max(0.0f, durationSeconds)});
}
void DrawRay(const Vector3& start, const Vector3& direction, const Color& color, float durationSeconds) {
    DrawLine(start, start + direction, color, durationSeconds);
}
}  // namespace Debug

namespace DebugDraw {
const std::vector<DebugLine>& Lines() {
    auto& lines = S().lines;
    const double now = CurrentClocks().time;
    std::erase_if(lines, [now](const DebugLine& l) { return l.expiresAt < now; });
    return lines;
}
void Clear() { S().lines.clear(); }
}  // namespace DebugDraw

}  // namespace engine
