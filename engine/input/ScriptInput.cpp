/*
 * Keeps a scripted input state that Poll copies out once per frame. The setters change the raw
 * state, the pending mouse and wheel sums or the finger list at once; scheduled actions run at the
 * start of Poll and use the same setters, so their effect shows in that very frame. Held keys,
 * pointer position and tilt persist between polls, while the pending sums restart at zero.
 */
#include "engine/input/ScriptInput.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void ScriptInput::Press(KeyCode key) {
    // Mouse codes have their own bitset counted from 0: Mouse2 sets bit 2 of mouseButtons and
    // nothing in keys.
    const int button = MouseButtonOf(key);
    if (button >= 0) raw_.mouseButtons.set(static_cast<std::size_t>(button));
    else if (key != KeyCode::None && key != KeyCode::Count) raw_.keys.set(static_cast<std::size_t>(key));
}

void ScriptInput::Release(KeyCode key) {
    const int button = MouseButtonOf(key);
    if (button >= 0) raw_.mouseButtons.reset(static_cast<std::size_t>(button));
    else if (key != KeyCode::None && key != KeyCode::Count) raw_.keys.reset(static_cast<std::size_t>(key));
}

void ScriptInput::SetMousePosition(Vector2 pixels) {
    // Taken before the position is overwritten. Going from (0, 0) to (10, 0) and then to (10, 5)
    // leaves a pending delta of (10, 5).
    pendingMouseDelta_ += Vector2{pixels.x - raw_.mousePosition.x, pixels.y - raw_.mousePosition.y};
    raw_.mousePosition = pixels;
}

void ScriptInput::MoveMouse(Vector2 pixels) {
    pendingMouseDelta_ += pixels;
    raw_.mousePosition += pixels;
}

void ScriptInput::Scroll(float notches) { pendingScroll_ += notches; }

void ScriptInput::SetTilt(Vector3 g) { raw_.acceleration = g; }

// Skips fingers that are already ending, so a lifted id can go down again while its old entry
// still waits to be reported. The pointer leads into fingers_ and holds only until that vector
// changes.
ScriptInput::Finger* ScriptInput::FindFinger(int fingerId, const char* what) {
    for (auto& f : fingers_)
        if (f.id == fingerId && f.ending == Finger::End::None) return &f;
    Debug::LogError(std::string("ScriptInput: ") + what + " of finger " + std::to_string(fingerId) +
                    ", which is not down");
    return nullptr;
}

void ScriptInput::BeginTouch(int fingerId, Vector2 pixels) {
    for (const auto& f : fingers_) {
        if (f.id == fingerId && f.ending == Finger::End::None) {
            Debug::LogError("ScriptInput: finger " + std::to_string(fingerId) + " is already down");
            return;
        }
    }
    fingers_.push_back(Finger{fingerId, pixels, pixels, false, false, Finger::End::None});
}

void ScriptInput::MoveTouch(int fingerId, Vector2 pixels) {
    if (Finger* f = FindFinger(fingerId, "move")) f->position = pixels;
}

void ScriptInput::EndTouch(int fingerId) {
    // Only marks the finger; the entry stays in the list so that Poll can still report the end.
    if (Finger* f = FindFinger(fingerId, "end")) f->ending = Finger::End::Ended;
}

void ScriptInput::CancelTouch(int fingerId) {
    if (Finger* f = FindFinger(fingerId, "cancel")) f->ending = Finger::End::Canceled;
}

void ScriptInput::At(int frame, Action action) {
    // After every entry of the same frame, so one frame's actions keep their order.
    auto pos = std::upper_bound(schedule_.begin(), schedule_.end(), frame,
                                [](int f, const Scheduled& s) { return f < s.frame; });
    // With frames 3, 5, 5 stored, a new entry for 5 goes in at index 3 and one for 4 at index 1.
    schedule_.insert(pos, Scheduled{frame, std::move(action)});
}

void ScriptInput::RunDueActions() {
    const int now = Time::frameCount();
    // An action may schedule more; take one at a time so the list stays valid.
    while (!schedule_.empty() && schedule_.front().frame <= now) {
        // Moved out and erased before the call, since an At inside the action may reallocate or
        // shift the list.
        Action action = std::move(schedule_.front().action);
        schedule_.erase(schedule_.begin());
        // Calling an empty std::function would throw.
        if (action) action(*this);
    }
}

void ScriptInput::Poll(InputState& state) {
    RunDueActions();

    state.keys = raw_.keys;
    state.mouseButtons = raw_.mouseButtons;
    state.mousePosition = raw_.mousePosition;
    state.mouseDelta = pendingMouseDelta_;
    state.scrollDelta = pendingScroll_;
    state.acceleration = raw_.acceleration;
    pendingMouseDelta_ = Vector2::zero();
    pendingScroll_ = 0;

    state.touches.clear();
    ReportTouches(fingers_, state.touches, [](Finger& f) -> TrackedFinger& { return f; });
}

}  // namespace engine
