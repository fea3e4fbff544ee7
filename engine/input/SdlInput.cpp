/*
 * Turns SDL events into held codes, pointer movement and fingers, and hands them out as one state
 * per frame. Key, mouse button, d-pad and stick events go through SetHeld, which merges the
 * devices and queues each real change; Poll applies the queue and builds the key and button bits
 * from the result. Mouse movement and wheel steps add up between polls, and tilt is read inside
 * Poll. SetViewSize supplies the scale and height for the coordinate conversions, so a new size
 * affects only events handled after it.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

KeyCode Offset(KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); }

struct SymbolKey {
    SDL_Keycode sym;
    KeyCode key;
};

// Symbols outside the letter, digit and function-key runs, which KeyCodeOf maps by arithmetic
// instead.
constexpr SymbolKey kSymbols[] = {
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_INSERT, KeyCode::Insert},
    {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},
    {SDLK_PAGEUP, KeyCode::PageUp},
    {SDLK_PAGEDOWN, KeyCode::PageDown},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
    {SDLK_RALT, KeyCode::RightAlt},
    {SDLK_LGUI, KeyCode::LeftCommand},
    {SDLK_RGUI, KeyCode::RightCommand},
    {SDLK_CAPSLOCK, KeyCode::CapsLock},
    {SDLK_BACKQUOTE, KeyCode::BackQuote},
    {SDLK_MINUS, KeyCode::Minus},
    {SDLK_EQUALS, KeyCode::Equals},
    {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
    {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
    {SDLK_SEMICOLON, KeyCode::Semicolon},
    {SDLK_QUOTE, KeyCode::Quote},
    {SDLK_COMMA, KeyCode::Comma},
    {SDLK_PERIOD, KeyCode::Period},
    {SDLK_SLASH, KeyCode::Slash},
    {SDLK_BACKSLASH, KeyCode::Backslash},
};

std::optional<KeyCode> PadButtonKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B: return KeyCode::Escape;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyCode> SdlInput::KeyCodeOf(std::int32_t sym) {
    // SDL numbers the symbols of each of these runs consecutively, as KeyCode does, so the
    // distance from the start carries over: 'c' is 2 past 'a' and gives KeyCode::C.
    if (sym >= SDLK_a && sym <= SDLK_z) return Offset(KeyCode::A, sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return Offset(KeyCode::Alpha0, sym - SDLK_0);
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return Offset(KeyCode::F1, sym - SDLK_F1);
    for (const auto& s : kSymbols)
        if (s.sym == sym) return s.key;
    return std::nullopt;
}

SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    // The sensor is closed before its subsystem is quit. SDL counts subsystem starts, so this one
    // quit pairs with the one successful start in ReadTilt.
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (sensorsUp_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

Vector3 SdlInput::ReadTilt() {
    // Tried once, even if it fails, so a device without an accelerometer does not repeat the
    // search every frame.
    if (!sensorsTried_) {
        sensorsTried_ = true;
        sensorsUp_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
        // A sensor that fails to open leaves the pointer null, and the search moves on to the next
        // one.
        for (int i = 0; sensorsUp_ && i < SDL_NumSensors() && !accelerometer_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
    }
    float v[3] = {0, 0, 0};
    bool read = accelerometer_ && SDL_SensorGetData(accelerometer_, v, 3) == 0;
    // Pads are tried in the order they were opened, until one gives a reading.
    for (SDL_GameController* c : controllers_) {
        if (read) break;
        read = SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL) &&
               SDL_GameControllerGetSensorData(c, SDL_SENSOR_ACCEL, v, 3) == 0;
    }
    if (!read) return Vector3::zero();
    // The minus sign flips the direction while the division changes the unit: about +9.81 on z
    // from SDL comes out as -1.
    const float g = -1.0f / SDL_STANDARD_GRAVITY;
    return Vector3(v[0] * g, v[1] * g, v[2] * g);
}

void SdlInput::SetViewSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Keeps the last usable scale and size; a zero window side would otherwise be a divisor below.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;  // minimised
    // On a high-density display 2560 pixels over 1280 points gives 2, so a mouse event at x = 100
    // lands at pixel 200.
    scaleX_ = static_cast<float>(pixelWidth) / static_cast<float>(windowWidth);
    scaleY_ = static_cast<float>(pixelHeight) / static_cast<float>(windowHeight);
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
}

Vector2 SdlInput::ToPixels(float x, float y) const {
    // SDL counts y down from the top. With a height of 720 and a scale of 1, y = 0 becomes 719 and
    // y = 719 becomes 0.
    return Vector2{x * scaleX_, static_cast<float>(pixelHeight_ - 1) - y * scaleY_};
}

Vector2 SdlInput::FingerPixels(float x, float y) const {
    // Fractions are multiplied by the pixel size directly, without the point scale: at 1280 x 720,
    // (0.5, 0.5) gives (640, 359).
    return Vector2{x * static_cast<float>(pixelWidth_),
                   static_cast<float>(pixelHeight_ - 1) - y * static_cast<float>(pixelHeight_)};
}

// Each kind of holder owns one bit, and a code is held while any bit is set. With Up held by
// keyboard and d-pad the bits are 1 | 2 = 3; releasing the key leaves 2, so no change is queued
// until the d-pad lets go too.
void SdlInput::SetHeld(KeyCode key, Holder holder, bool held) {
    const auto i = static_cast<std::size_t>(key);
    if (i == 0 || i >= holders_.size()) return;
    if (held) holders_[i] |= holder;
    else holders_[i] &= static_cast<std::uint8_t>(~holder);
    const bool now = holders_[i] != 0;
    // Compared with the state after the latest event, not with what Poll last reported, so a press
    // and release between two polls queues both changes. The entries of one code therefore
    // alternate between down and up.
    if (now == latest_.test(i)) return;
    latest_.set(i, now);
    changes_.emplace_back(static_cast<int>(i), now);
}

void SdlInput::OnStick(int axis, int value) {
    // SDL's range is -32768 to 32767, so v can fall just below -1, which the comparisons allow. At
    // a threshold of 0.5 the value 16384 holds an arrow and 16383 does not.
    const float v = static_cast<float>(value) / 32767.0f;
    const bool x = axis == SDL_CONTROLLER_AXIS_LEFTX;
    const Holder holder = x ? kPadStickX : kPadStickY;
    // SDL's stick y grows downward.
    SetHeld(x ? KeyCode::LeftArrow : KeyCode::UpArrow, holder, v <= -stickThreshold);
    // Both directions are updated on each event, so a flick from left to right releases one arrow
    // and holds the other, and a return to the centre releases both.
    SetHeld(x ? KeyCode::RightArrow : KeyCode::DownArrow, holder, v >= stickThreshold);
}

// Matches the touch device as well as the finger id. A finger that has lifted but is not yet
// reported is skipped, so the same SDL id can start a new touch.
SdlInput::Finger* SdlInput::FindFinger(std::int64_t touchId, std::int64_t sdlFingerId) {
    for (auto& f : fingers_)
        if (f.touchId == touchId && f.sdlFingerId == sdlFingerId &&
            f.track.ending == TrackedFinger::End::None)
            return &f;
    return nullptr;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Repeats come from a key that is already held and carry no new state.
            if (e.key.repeat) return;
            if (auto key = KeyCodeOf(e.key.keysym.sym)) SetHeld(*key, kKeyboard, e.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mousePosition_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Uses SDL's relative motion, not the difference of positions. Only the sign of y is
            // flipped, because the height offset in ToPixels cancels out of a difference.
            pendingMouseDelta_ += Vector2{static_cast<float>(e.motion.xrel) * scaleX_,
                                          -static_cast<float>(e.motion.yrel) * scaleY_};
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            mousePosition_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // SDL numbers 1 left, 2 middle, 3 right, then extras; the engine 0 left, 1 right, 2 middle.
            int button = -1;
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: button = 0; break;
                case SDL_BUTTON_RIGHT: button = 1; break;
                case SDL_BUTTON_MIDDLE: button = 2; break;
                // SDL's buttons 4 and 5 become 3 and 4; the range check below drops numbers past
                // the engine's last button.
                default: button = e.button.button - 1; break;
            }
            // Mouse buttons share the kKeyboard bit. KeyCodeOf never returns a mouse code, so a
            // key cannot disturb them.
            if (button >= 0 && button < kMouseButtonCount)
                SetHeld(Offset(KeyCode::Mouse0, button), kKeyboard, e.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float notches = static_cast<float>(e.wheel.y);
            // A flipped wheel reports the opposite sign, so it is negated to give both settings
            // the same direction.
            pendingScroll_ += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
            return;
        }
        case SDL_FINGERDOWN: {
            // Also skips touches that SDL makes up from the mouse, which already arrive as mouse
            // events.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || FindFinger(e.tfinger.touchId, e.tfinger.fingerId))
                return;
            // The lowest id no finger holds, so ids stay small and stable while a finger is down.
            int id = 0;
            // With ids 0 and 2 taken, the new finger gets 1. A lifted finger still in the list
            // keeps its id taken.
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [&](const Finger& f) { return f.track.id == id; }))
                ++id;
            const Vector2 p = FingerPixels(e.tfinger.x, e.tfinger.y);
            fingers_.push_back(Finger{e.tfinger.touchId, e.tfinger.fingerId, TrackedFinger{id, p, p}});
            return;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (Finger* f = FindFinger(e.tfinger.touchId, e.tfinger.fingerId)) {
                // The lift event carries a position too, so the end is reported where the finger
                // left.
                f->track.position = FingerPixels(e.tfinger.x, e.tfinger.y);
                if (e.type == SDL_FINGERUP) f->track.ending = TrackedFinger::End::Ended;
            }
            return;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // SDL leaves controller sensors off until they are enabled, and ReadTilt needs the
                // data.
                if (SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL))
                    SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE);
                controllers_.push_back(c);
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // The added event carries a device index, but the removed event carries an instance
            // id, so the pad is found by asking each open one for its id.
            auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
            });
            if (it == controllers_.end()) return;
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            // A pad that is gone sends no more releases, so its three bits (2 | 4 | 8 = 14) are
            // cleared for all codes. The kKeyboard bit stays, so a key also held there does not go
            // up.
            if (controllers_.empty())
                for (int k = 0; k < kKeyCodeCount; ++k)
                    SetHeld(static_cast<KeyCode>(k),
                            static_cast<Holder>(kPadButton | kPadStickX | kPadStickY), false);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = PadButtonKey(e.cbutton.button))
                SetHeld(*key, kPadButton, e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                OnStick(e.caxis.axis, e.caxis.value);
            return;
        default: return;
    }
}

void SdlInput::Poll(InputState& state) {
    // One change per code per frame; later changes of the same code wait for later frames.
    std::bitset<kKeyCodeCount> changed;
    std::vector<std::pair<int, bool>> later;
    // Down, up, down of one key between two polls reports down now, up in the next frame and down
    // in the one after. Codes do not delay each other, and what is put off keeps its order.
    for (const auto& [code, held] : changes_) {
        const auto i = static_cast<std::size_t>(code);
        if (changed.test(i)) {
            later.emplace_back(code, held);
            continue;
        }
        changed.set(i);
        reported_.set(i, held);
    }
    // Replaced only after the loop, which is still reading changes_.
    changes_ = std::move(later);

    state.keys.reset();
    state.mouseButtons.reset();
    // Starts at 1 because code 0 is None.
    for (int k = 1; k < kKeyCodeCount; ++k) {
        if (!reported_.test(static_cast<std::size_t>(k))) continue;
        const int button = MouseButtonOf(static_cast<KeyCode>(k));
        if (button >= 0) state.mouseButtons.set(static_cast<std::size_t>(button));
        else state.keys.set(static_cast<std::size_t>(k));
    }
    state.mousePosition = mousePosition_;
    state.mouseDelta = pendingMouseDelta_;
    state.scrollDelta = pendingScroll_;
    state.acceleration = ReadTilt();
    pendingMouseDelta_ = Vector2::zero();
    pendingScroll_ = 0;

    state.touches.clear();
    // The tracked part sits inside Finger beside SDL's own ids, so the accessor picks it out.
    ReportTouches(fingers_, state.touches, [](Finger& f) -> TrackedFinger& { return f.track; });
}

}  // namespace engine
