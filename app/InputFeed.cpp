/*
 * Turns the script's key list into actions tied to frames once, then merges the script's state and
 * the live source's state on every poll.
 */
#include "app/InputFeed.h"

namespace app {

InputFeed::InputFeed(const std::vector<ScriptKey>& keys, engine::InputSource* live) : live_(live) {
    for (const ScriptKey& k : keys) {
        const engine::KeyCode key = k.key;
        // The key is captured by value because the action runs in a later poll, when the loop's
        // reference is gone.
        if (k.press) script_.At(k.frame, [key](engine::ScriptInput& s) { s.Press(key); });
        else script_.At(k.frame, [key](engine::ScriptInput& s) { s.Release(key); });
    }
}

void InputFeed::Poll(engine::InputState& state) {
    script_.Poll(scriptState_);
    if (!live_) {
        state = scriptState_;
        return;
    }
    live_->Poll(liveState_);
    state = liveState_;
    // Merged into the caller's copy, so liveState_ never picks up scripted keys.
    state.keys |= scriptState_.keys;
    state.mouseButtons |= scriptState_.mouseButtons;
    state.mouseDelta += scriptState_.mouseDelta;
    state.scrollDelta += scriptState_.scrollDelta;
    state.touches.insert(state.touches.end(), scriptState_.touches.begin(), scriptState_.touches.end());
}

}  // namespace app
