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
    int fingerId = 0;             ///< stable while the finger is down
    Vector2 position;             ///< pixels, origin bottom-left
    Vector2 deltaPosition;        ///< pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

/// The raw input of one frame.
struct InputState {
    std::bitset<kKeyCodeCount> keys;         ///< held keyboard keys, by KeyCode (Mouse* bits unused)
    std::bitset<kMouseButtonCount> mouseButtons;  ///< held mouse buttons 0 left, 1 right, 2 middle
    Vector2 mousePosition;                   ///< pixels, origin bottom-left
    Vector2 mouseDelta;                      ///< pixels moved since the last frame
    float scrollDelta = 0;                   ///< wheel notches since the last frame, + away from the user
    std::vector<Touch> touches;              ///< this frame's touches; Ended/Canceled ones appear once
    Vector3 acceleration;                    ///< device tilt in g; (0, 0, 0) without a sensor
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
