#pragma once
// Input from a script: tests and the headless demo set the raw state (held keys and buttons, the
// pointer, touches, tilt) and the input system sees it at the start of the next frame.
//
//   ScriptInput script;
//   world.AddSystem(std::make_unique<InputSystem>(&script));
//   script.At(3, [](ScriptInput& s) { s.Press(KeyCode::Space); });
//   script.At(5, [](ScriptInput& s) { s.Release(KeyCode::Space); });
//
// Traps: the state is sampled once per frame, so a Press and a Release between the same two
// frames cancel out (no edge is seen). Touch phases are computed per frame: a touch begun since
// the last frame is Began (even if it also moved or ended since; the end then shows the frame
// after), one whose position changed is Moved, otherwise Stationary; an ended or canceled touch
// is reported once with that phase and is gone the frame after.
#include <functional>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

class ScriptInput : public InputSource {
public:
    using Action = std::function<void(ScriptInput&)>;

    /// Holds a key; Mouse0..Mouse6 hold the mouse buttons. Pressing a held key changes nothing.
    void Press(KeyCode key);
    void Release(KeyCode key);
    /// Moves the pointer to `pixels` (origin bottom-left); the move counts in this frame's delta.
    void SetMousePosition(Vector2 pixels);
    /// Moves the pointer by `pixels`.
    void MoveMouse(Vector2 pixels);
    /// Turns the wheel by `notches` (+ away from the user); adds up until the next frame.
    void Scroll(float notches);
    /// Device tilt in g (held until changed).
    void SetTilt(Vector3 g);

    /// Puts a finger down. An id that is already down is an error log and is ignored.
    void BeginTouch(int fingerId, Vector2 pixels);
    /// Moves a finger that is down; an unknown id is an error log.
    void MoveTouch(int fingerId, Vector2 pixels);
    /// Lifts a finger (phase Ended) or loses it (Canceled); an unknown id is an error log.
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);

    /// Runs `action` at the start of the frame whose Time::frameCount() is `frame` (the first
    /// frame of a new world is 1), before that frame's state is read. Actions due earlier (a past
    /// frame number) run at the next frame; actions of one frame run in the order given.
    void At(int frame, Action action);

    void Poll(InputState& state) override;

private:
    using Finger = TrackedFinger;
    struct Scheduled {
        int frame = 0;
        Action action;
    };

    Finger* FindFinger(int fingerId, const char* what);
    void RunDueActions();

    InputState raw_;
    Vector2 pendingMouseDelta_;
    float pendingScroll_ = 0;
    std::vector<Finger> fingers_;      // in the order they went down
    std::vector<Scheduled> schedule_;  // sorted by frame, stable
};

}  // namespace engine
