#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

void InputSystem::OnFrameStart() {
    previous_ = current_;
    if (source_) source_->Poll(current_);
    // Time::deltaTime() still holds last frame's value here; the world sets this frame's after
    // the physics steps, from the same clamp and scale.
    const TimeState& ts = CurrentClocks();
    const float dt = std::min(ts.unscaledDeltaTime, ts.maximumDeltaTime) * ts.timeScale;
    if (axes_) axes_->Advance(current_, dt);
}

}  // namespace engine
