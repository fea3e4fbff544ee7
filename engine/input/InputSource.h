#pragma once
// Where input comes from. A source fills the raw state of the current frame (what is held, where
// the pointer is, what moved since the last frame); the input system derives the edges (went
// down / went up) and the axes from it. Sources: ScriptInput (tests, headless runs) and the
// window's event pump.
#include <bitset>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;       ///< stable while the finger is down
    Vector2 position;       ///< pixels, origin bottom-left
    Vector2 deltaPosition;  ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// A finger as a source tracks it between polls. ReportTouches turns a source's fingers into
/// one frame's touches: Began the first time, then Moved or Stationary, Ended or Canceled once
/// after the finger went up, after which the finger is dropped.
struct TrackedFinger {
    enum class End { None, Ended, Canceled };
    int id = 0;
    Vector2 position;
    Vector2 lastReported;
    bool beganReported = false;
    bool endReported = false;
    End ending = End::None;
};
/// `track(f)` gives the TrackedFinger of an element of `fingers` (sources keep ids of their own
/// beside it). Appends to `out` in finger order.
template <class Finger, class Track>
void ReportTouches(std::vector<Finger>& fingers, std::vector<Touch>& out, Track track) {
    for (auto& finger : fingers) {
        TrackedFinger& f = track(finger);
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = Vector2{f.position.x - f.lastReported.x, f.position.y - f.lastReported.y};
        if (!f.beganReported) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = Vector2::zero();
            f.beganReported = true;
        } else if (f.ending != TrackedFinger::End::None) {
            t.phase = f.ending == TrackedFinger::End::Ended ? TouchPhase::Ended : TouchPhase::Canceled;
            f.endReported = true;
        } else {
            const bool moved = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f;
            t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.lastReported = f.position;
        out.push_back(t);
    }
    std::erase_if(fingers, [&track](Finger& f) { return track(f).endReported; });
}

/// The raw input of one frame.
struct InputState {
    std::bitset<kKeyCodeCount> keys;              ///< held keyboard keys, by KeyCode (Mouse* bits unused)
    std::bitset<kMouseButtonCount> mouseButtons;  ///< held mouse buttons 0 left, 1 right, 2 middle
    Vector2 mousePosition;                        ///< pixels, origin bottom-left
    Vector2 mouseDelta;                           ///< pixels moved since the last frame
    float scrollDelta = 0;       ///< wheel notches since the last frame, + away from the user
    std::vector<Touch> touches;  ///< this frame's touches; Ended/Canceled ones appear once
    Vector3 acceleration;        ///< device tilt in g; (0, 0, 0) without a sensor
};

/// Is `key` held in `state`? Mouse0..Mouse6 read the mouse buttons.
inline bool KeyHeld(const InputState& state, KeyCode key) {
    const int button = MouseButtonOf(key);
    if (button >= 0) return state.mouseButtons.test(static_cast<std::size_t>(button));
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount && state.keys.test(static_cast<std::size_t>(i));
}

class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called once at the start of every frame: write this frame's raw state into `state`, which
    /// holds last frame's state on entry. Per-frame quantities (mouseDelta, scrollDelta, touch
    /// deltas and phases) must be set every call, not left over.
    virtual void Poll(InputState& state) = 0;
};

}  // namespace engine
