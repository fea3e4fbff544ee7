#pragma once
// The on-screen input layer of the sample scripts: named virtual axes and buttons that on-screen
// controls (touch buttons, joysticks, tilt) drive, falling back to the engine's named axes and
// buttons for any name no control has registered. Gameplay reads it exactly like engine input.
//
// Button edges follow the sample layer's own rule: a press made during frame N (by a control,
// a UI click or a script) reads as "went down" for the whole of frame N+1, in every physics
// step and frame callback of it, and no longer in frame N+2. A press made before a frame begins
// (a script setting it between frames) therefore reads as down in the frame after that one.
//
// Main thread only. The layer belongs to the running world: registered names and their values
// live until Unregister, Reset or the end of the world, and a new world starts with none. With no
// world the reads fall back to the engine's (false / 0) and the writes do nothing.
#include <string>

namespace SampleInput {

class OnScreenInput {
public:
    /// A control registers the name it drives; registering an existing name is an error log
    /// (the first control keeps it), as two controls fighting over one axis would be.
    static bool RegisterAxis(const std::string& name);
    static bool RegisterButton(const std::string& name);
    static void UnregisterAxis(const std::string& name);
    static void UnregisterButton(const std::string& name);
    static bool AxisExists(const std::string& name);
    static bool ButtonExists(const std::string& name);
    /// Drops every virtual axis and button (scene changes keep them, like the sample layer).
    static void Reset();

    /// Virtual value when registered, else the engine axis of that name (smoothed / raw).
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    /// Writes a registered virtual axis (registering it first when nobody has: a script may
    /// drive any name). Values are stored as given; readers clamp.
    static void SetAxis(const std::string& name, float value);
    static void SetAxisPositive(const std::string& name) { SetAxis(name, 1.0f); }
    static void SetAxisNegative(const std::string& name) { SetAxis(name, -1.0f); }
    static void SetAxisZero(const std::string& name) { SetAxis(name, 0.0f); }
    /// Press and release a virtual button (registering it first when nobody has).
    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);
};

}  // namespace SampleInput
