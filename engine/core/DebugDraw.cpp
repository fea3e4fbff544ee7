/*
 * Keeps timed debug lines in a service of the current world: DrawLine stamps a line with its
 * expiry in game time, and Lines drops the expired ones when it is read.
 */
#include "engine/core/DebugDraw.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The running world's lines.
struct DebugLines {
    std::vector<DebugLine> lines;
};

}  // namespace

namespace Debug {
void DrawLine(const Vector3& start, const Vector3& end, const Color& color, float durationSeconds) {
    DebugLines* s = World::CurrentService<DebugLines>();
    if (!s) return;
    auto& lines = s->lines;
    // At 20000 lines the oldest 5000 go in one move, so the shift of the vector is paid once per
    // 5000 additions.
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
// The reference is to the stored vector itself, so a later DrawLine, Clear or Lines call can
// change it under a caller still walking it.
const std::vector<DebugLine>& Lines() {
    static const std::vector<DebugLine> none;
    DebugLines* s = World::CurrentService<DebugLines>();
    if (!s) return none;
    const double now = CurrentClocks().time;
    std::erase_if(s->lines, [now](const DebugLine& l) { return l.expiresAt < now; });
    return s->lines;
}
void Clear() {
    if (DebugLines* s = World::CurrentService<DebugLines>()) s->lines.clear();
}
}  // namespace DebugDraw

}  // namespace engine
