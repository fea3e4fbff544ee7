#pragma once
// Input from the window: SDL keyboard, mouse, touch and game-controller events, turned into the
// raw state the input system reads once per frame. The window loop hands every SDL event to
// HandleEvent as it pumps them, and gives the source to the world's InputSystem.
//
// No tap is lost between frames: each key and button changes at most once per Poll, in the order
// its events came, so a press and release within one frame shows as down that frame and up the
// next (a double tap takes four frames). Touches follow ScriptInput's phases: a finger that went
// down since the last frame is Began (even if it also moved or lifted; the end then shows the
// frame after), one that moved is Moved, else Stationary; Ended is reported once (SDL reports
// no cancelled touches).
//
// Keys are mapped by the symbol on the key (the key labelled A is KeyCode::A whatever the layout);
// keys the engine has no code for are ignored, keypad Enter counts as Return. Mouse coordinates
// become pixels with (0, 0) at the bottom-left. Mouse events that SDL makes up from touches are
// ignored (the touch is reported as a touch, and Input's mouse touch would double it).
// Controllers (opened as SDL reports them): the d-pad and the left stick past stickThreshold hold
// the arrow keys, A holds Return and B holds Escape, together with the keyboard.
// Tilt: the device's own accelerometer when SDL has one (phones), else the first controller with
// one (motion-sensing pads), else none (zero). SDL reports m/s^2 with +Y away from the ground at
// rest; the engine's tilt is in g the other way round (a device flat on its back reads z = -1).
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

class SdlInput : public InputSource {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    float stickThreshold = 0.5f;  ///< fraction of full tilt (0..1) at which a stick holds an arrow key

    /// Takes one SDL event; kinds other than keyboard, mouse, finger and controller are ignored.
    void HandleEvent(const SDL_Event& event);
    /// The window's size in points (mouse event coordinates) and in drawable pixels; call when
    /// it changes (the window loop does each frame). Default: 1280 x 720 both.
    void SetViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    void Poll(InputState& state) override;

    /// The engine code of an SDL key symbol, or nullopt for a key the engine has no code for.
    static std::optional<KeyCode> KeyCodeOf(std::int32_t sdlKeySymbol);

private:
    enum Holder : std::uint8_t { kKeyboard = 1, kPadButton = 2, kPadStickX = 4, kPadStickY = 8 };
    struct Finger {
        std::int64_t touchId = 0;
        std::int64_t sdlFingerId = 0;
        TrackedFinger track;
    };

    void SetHeld(KeyCode key, Holder holder, bool held);
    void OnStick(int axis, int value);
    Vector2 ToPixels(float x, float y) const;      // window points
    Vector2 FingerPixels(float x, float y) const;  // 0..1 of the window
    Finger* FindFinger(std::int64_t touchId, std::int64_t sdlFingerId);
    Vector3 ReadTilt();

    // Per code: who holds it (keyboard, controller); held when any does.
    std::array<std::uint8_t, kKeyCodeCount> holders_{};
    std::bitset<kKeyCodeCount> latest_;          // held after the latest event
    std::bitset<kKeyCodeCount> reported_;        // held as the last Poll reported
    std::vector<std::pair<int, bool>> changes_;  // not yet reported, in event order

    Vector2 mousePosition_;
    Vector2 pendingMouseDelta_;
    float pendingScroll_ = 0;
    std::vector<Finger> fingers_;  // in the order they went down
    std::vector<_SDL_GameController*> controllers_;
    _SDL_Sensor* accelerometer_ = nullptr;  // the device's own, opened on the first Poll
    bool sensorsTried_ = false;
    bool sensorsUp_ = false;  // SDL's sensor subsystem, quit again at the end

    float scaleX_ = 1.0f;  // pixels per point
    float scaleY_ = 1.0f;
    int pixelWidth_ = 1280;
    int pixelHeight_ = 720;
};

}  // namespace engine
