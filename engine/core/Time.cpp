/*
 * Free functions that read and set the clocks of whichever world is current, looked up again on
 * every call, so no state is kept here between calls. Getters go through CurrentClocks(), setters
 * through Writable(), which yields null instead of the shared constant when no world runs.
 */
#include "engine/core/Time.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {

const TimeState& CurrentClocks() {
    static const TimeState kNoWorld{};  // constant: what the clocks read before a world runs
    World* w = World::current();
    return w ? w->clocks() : kNoWorld;
}

namespace {
TimeState* Writable() {
    World* w = World::current();
    return w ? &w->clocks() : nullptr;
}
}  // namespace

namespace Time {
// The clocks are kept as doubles and narrowed on return: past 262144 s, neighbouring floats are
// already 0.03125 s apart.
float time() {
    auto& s = CurrentClocks();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float deltaTime() {
    auto& s = CurrentClocks();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float unscaledTime() { return static_cast<float>(CurrentClocks().unscaledTime); }
float unscaledDeltaTime() { return CurrentClocks().unscaledDeltaTime; }
float fixedTime() { return static_cast<float>(CurrentClocks().fixedTime); }
float fixedDeltaTime() { return CurrentClocks().fixedDeltaTime; }
void SetFixedDeltaTime(float seconds) {
    TimeState* s = Writable();
    if (!s) return;
    // Written as a negated comparison so that NaN is refused too; 0.0001 itself is also refused,
    // and the old step stays.
    if (!(seconds > 0.0001f)) {
        Debug::LogError("fixedDeltaTime must be positive; keeping " + std::to_string(s->fixedDeltaTime));
        return;
    }
    s->fixedDeltaTime = seconds;
}
float maximumDeltaTime() { return CurrentClocks().maximumDeltaTime; }
void SetMaximumDeltaTime(float seconds) {
    if (TimeState* s = Writable(); s && seconds > 0) s->maximumDeltaTime = seconds;
}
float timeScale() { return CurrentClocks().timeScale; }
void SetTimeScale(float scale) {
    TimeState* s = Writable();
    if (!s) return;
    // NaN lands here along with negative values, and both continue as 0, a pause.
    if (!(scale >= 0.0f)) {
        Debug::LogError("Time scale must be 0 or more; got " + std::to_string(scale));
        scale = 0.0f;
    }
    // An unchanged scale leaves no trace event.
    if (s->timeScale == scale) return;
    s->timeScale = scale;
    if (Trace::Enabled()) Trace::Emit("time_scale", {{"scale", scale}});
}
double realtimeSinceStartup() { return CurrentClocks().realtime; }
float timeSinceLevelLoad() {
    auto& s = CurrentClocks();
    // Subtracting as doubles before narrowing keeps short spans exact late in a long run.
    return static_cast<float>(s.time - s.levelLoadTime);
}
int frameCount() { return CurrentClocks().frameCount; }
bool inFixedTimeStep() { return CurrentClocks().inFixedStep; }
}  // namespace Time

}  // namespace engine
