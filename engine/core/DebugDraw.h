#pragma once
// Debug lines that game code draws for a while (skid marks, gizmos of contacts, rays). The window
// draws the live ones, depth-tested, in the views on screen (not in reflections); headless runs
// only keep them, so tests can look. The lines belong to the running world: drawing with no world
// does nothing, and a new world starts with none.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    double expiresAt;  ///< game time (s); a line drawn with duration 0 lives for one frame
};

namespace Debug {
/// World-space line from `start` to `end`, shown for `durationSeconds` of game time (0: this frame).
void DrawLine(const Vector3& start, const Vector3& end, const Color& color = Color::white(),
              float durationSeconds = 0.0f);
void DrawRay(const Vector3& start, const Vector3& direction, const Color& color = Color::white(),
             float durationSeconds = 0.0f);
}  // namespace Debug

namespace DebugDraw {
/// The lines alive now; expired ones are dropped first. Capped so a per-step caller with a
/// long duration cannot grow it without bound (the oldest go).
const std::vector<DebugLine>& Lines();
void Clear();
constexpr std::size_t kMaxLines = 20000;
}  // namespace DebugDraw

}  // namespace engine
