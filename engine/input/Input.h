#pragma once
// What the game reads: keys, mouse, touches, tilt and the named axes and buttons of the input
// settings (InputAxes.h), of the running world: add an InputSystem with a source to the world
// first (InputSystem.h). With no world or no input system every read is false / 0 / no touches,
// and nothing fails. Axes, their values and the settings below belong to the world, so a new
// world starts with none loaded and the defaults.
//
// Edges: GetKeyDown / GetKeyUp / GetMouseButtonDown / GetButtonDown / ... are true for the whole
// frame in which the change was first seen — in every physics step (FixedUpdate) of that frame,
// in its Update and LateUpdate — and false from the next frame on. A frame with no physics step
// (a short frame, or a paused game) shows the edge to FixedUpdate not at all, so handle one-shot
// presses in Update when that matters.
//
// Axes glide once per frame by the frame's game time (Time::deltaTime of that frame): with the
// time scale at 0 the glides freeze where they are (raw values and buttons still follow the keys).
//
// Unknown key, axis and button names log one error per name (per world) and read false / 0.
#include <string>
#include <string_view>

#include "engine/input/InputAxes.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// By name ("w", "left shift", "space", "f1", "mouse 0", ...; see KeyCode.h).
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    /// 0 left, 1 right, 2 middle (up to 6); other numbers read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Pointer in pixels, origin bottom-left of the window, z 0.
    static Vector3 mousePosition();

    /// Touches this frame, including the mouse touch (see mouseAsTouch).
    static int touchCount();
    /// 0 <= index < touchCount(), else throws std::out_of_range.
    static Touch GetTouch(int index);
    /// Device tilt in g; zero without a sensor.
    static Vector3 acceleration();

    /// Is any key or mouse button held / did any go down this frame?
    static bool anyKey();
    static bool anyKeyDown();

    /// While true, mouse button 0 also counts as a touch with fingerId mouseFingerId, after the
    /// real touches: Began the frame it goes down, Moved/Stationary while held, Ended the frame
    /// it goes up. Desktop default: true; a setting of the world (no world: reads true, a set
    /// does nothing).
    static bool mouseAsTouch();
    static void setMouseAsTouch(bool value);
    static constexpr int mouseFingerId = 10;  ///< past the ten fingers a device reports

    /// Loads the axis settings (e.g. "assets/input.json") into the running world (a programmer
    /// error with none: false). On a bad file logs an error naming the file and the entry, keeps
    /// the previous axes and returns false.
    static bool LoadAxes(const std::string& path);
    /// Smoothed value, -1..1 for key and tilt axes; mouse axes are the frame's motion times the
    /// sensitivity and may exceed 1.
    static float GetAxis(const std::string& name);
    /// Unsmoothed: -1, 0 or 1 for key axes.
    static float GetAxisRaw(const std::string& name);
    /// Is any key of the axis or button `name` held / did the button go down / up this frame?
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
};

}  // namespace engine
