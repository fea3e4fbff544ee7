#pragma once
// The clocks of the running world (World::current()'s). Inside a physics-step callback,
// deltaTime() is the fixed step and time() the fixed clock; elsewhere they are the frame's scaled
// values. With no world running, reads give the defaults of TimeState and setters do nothing.
#include <cstdint>

namespace engine::Time {

float time();               ///< game seconds since start (scaled)
float deltaTime();          ///< seconds of the current frame or physics step (scaled)
float unscaledTime();       ///< seconds since start, ignoring the time scale
float unscaledDeltaTime();  ///< this frame's seconds, ignoring the time scale
float fixedTime();          ///< game time of the latest physics step
float fixedDeltaTime();     ///< physics step length (default 0.02 s)
void SetFixedDeltaTime(float seconds);
float maximumDeltaTime();  ///< game time one frame may advance at most (default 1/3 s)
void SetMaximumDeltaTime(float seconds);
float timeScale();               ///< 1 normal, 0 paused (no physics steps, frame time 0)
void SetTimeScale(float scale);  ///< negative values are clamped to 0 with an error log
double realtimeSinceStartup();   ///< real seconds since start; runs on while paused
float timeSinceLevelLoad();      ///< game seconds since the active scene finished loading
int frameCount();                ///< frames begun since start
bool inFixedTimeStep();

}  // namespace engine::Time

namespace engine {

/// The clock state a world advances; each World has its own (World::clocks()).
struct TimeState {
    double time = 0;
    float deltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    double realtime = 0;
    double levelLoadTime = 0;
    int frameCount = 0;
    bool inFixedStep = false;
};
/// The running world's clocks, or a default TimeState when no world runs (read-only).
const TimeState& CurrentClocks();

}  // namespace engine
