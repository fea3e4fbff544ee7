#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

TimeState& TimeStateRef() {
    static TimeState s;
    return s;
}

namespace Time {
float time() { auto& s = TimeStateRef(); return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time); }
float deltaTime() { auto& s = TimeStateRef(); return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime; }
float unscaledTime() { return static_cast<float>(TimeStateRef().unscaledTime); }
float unscaledDeltaTime() { return TimeStateRef().unscaledDeltaTime; }
float fixedTime() { return static_cast<float>(TimeStateRef().fixedTime); }
float fixedDeltaTime() { return TimeStateRef().fixedDeltaTime; }
void SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0001f)) {
        Debug::LogError("fixedDeltaTime must be positive; keeping " + std::to_string(TimeStateRef().fixedDeltaTime));
        return;
    }
    TimeStateRef().fixedDeltaTime = seconds;
}
float maximumDeltaTime() { return TimeStateRef().maximumDeltaTime; }
void SetMaximumDeltaTime(float seconds) { TimeStateRef().maximumDeltaTime = seconds > 0 ? seconds : TimeStateRef().maximumDeltaTime; }
float timeScale() { return TimeStateRef().timeScale; }
void SetTimeScale(float scale) {
    if (!(scale >= 0.0f)) {
        Debug::LogError("Time scale must be 0 or more; got " + std::to_string(scale));
        scale = 0.0f;
    }
    auto& s = TimeStateRef();
    if (s.timeScale == scale) return;
    s.timeScale = scale;
    if (Trace::Enabled()) Trace::Emit("time_scale", {{"scale", scale}});
}
double realtimeSinceStartup() { return TimeStateRef().realtime; }
float timeSinceLevelLoad() { auto& s = TimeStateRef(); return static_cast<float>(s.time - s.levelLoadTime); }
int frameCount() { return TimeStateRef().frameCount; }
bool inFixedTimeStep() { return TimeStateRef().inFixedStep; }
}  // namespace Time

}  // namespace engine
