/*
 * Answers input reads by comparing two snapshots that the running world's input system holds, the
 * current frame's state and the previous one's. Held, WentDown and WentUp do this for keys, and
 * mouse buttons pass through them as key codes. Reads by name first find the key, or look the name
 * up among the world's axes, and log a name that fails. The world is looked up afresh on every
 * call, so nothing here keeps state of its own.
 */
#include "engine/input/Input.h"

#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// The current world's input, or null with no world running.
InputService* Svc() { return World::CurrentService<InputService>(); }

const InputState* Now() {
    const InputService* s = Svc();
    return s && s->system ? &s->system->current() : nullptr;
}
// Null exactly when Now() is null, as both test the same pointers, so callers check Now() alone
// before dereferencing either.
const InputState* Before() {
    const InputService* s = Svc();
    return s && s->system ? &s->system->previous() : nullptr;
}

bool Held(KeyCode key) { return Now() && KeyHeld(*Now(), key); }
bool WentDown(KeyCode key) { return Now() && KeyHeld(*Now(), key) && !KeyHeld(*Before(), key); }
bool WentUp(KeyCode key) { return Now() && !KeyHeld(*Now(), key) && KeyHeld(*Before(), key); }

std::optional<KeyCode> Lookup(std::string_view name) {
    auto key = KeyCodeFromName(name);
    InputService* s = key ? nullptr : Svc();
    // Only the first insertion of a name succeeds, so a misspelt name read every frame logs once.
    // With no world there is no list to insert into, and the lookup fails silently.
    if (s && s->reportedKeys.emplace(name).second)
        Debug::LogError("Input: unknown key name '" + std::string(name) + "'");
    return key;
}

// The current world's axes when `name` is one of them; an unknown name is reported once per world.
const AxisSet* KnownAxis(const std::string& name) {
    InputService* s = Svc();
    if (!s) return nullptr;
    if (s->axes.Has(name)) return &s->axes;
    if (s->reportedAxes.insert(name).second) Debug::LogError("Input: unknown axis or button '" + name + "'");
    return nullptr;
}

// Relies on the mouse codes being consecutive: button 2 gives Mouse0 + 2. Numbers outside the
// range become None, so the cast never lands on some other key.
KeyCode MouseKey(int button) {
    return button >= 0 && button < kMouseButtonCount
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
               : KeyCode::None;
}

// The mouse touch of this frame, if mouse button 0 is down or just went up.
std::optional<Touch> MouseTouch() {
    if (!Input::mouseAsTouch() || !Now()) return std::nullopt;
    const bool now = KeyHeld(*Now(), KeyCode::Mouse0);
    const bool before = KeyHeld(*Before(), KeyCode::Mouse0);
    // Up now but down before still counts, which gives the touch one last frame in which to report
    // Ended.
    if (!now && !before) return std::nullopt;
    Touch t;
    t.fingerId = Input::mouseFingerId;
    t.position = Now()->mousePosition;
    // Returns before deltaPosition is set, so pointer motion from before the press is not counted
    // as a drag.
    if (now && !before) {
        t.phase = TouchPhase::Began;
        return t;
    }
    t.deltaPosition = Vector2{Now()->mousePosition.x - Before()->mousePosition.x,
                              Now()->mousePosition.y - Before()->mousePosition.y};
    const bool moved = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f;
    // Release is tested before motion: a pointer that moves 5 pixels in the release frame reports
    // Ended with that delta, not Moved.
    t.phase = !now ? TouchPhase::Ended : moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

}  // namespace

bool Input::mouseAsTouch() {
    const InputService* s = Svc();
    return s ? s->mouseAsTouch : true;
}

void Input::setMouseAsTouch(bool value) {
    if (InputService* s = Svc()) s->mouseAsTouch = value;
}

bool Input::GetKey(KeyCode key) { return Held(key); }
bool Input::GetKeyDown(KeyCode key) { return WentDown(key); }
bool Input::GetKeyUp(KeyCode key) { return WentUp(key); }

bool Input::GetKey(std::string_view name) {
    auto key = Lookup(name);
    return key && Held(*key);
}
bool Input::GetKeyDown(std::string_view name) {
    auto key = Lookup(name);
    return key && WentDown(*key);
}
bool Input::GetKeyUp(std::string_view name) {
    auto key = Lookup(name);
    return key && WentUp(*key);
}

bool Input::GetMouseButton(int button) { return Held(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return WentDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return WentUp(MouseKey(button)); }

Vector3 Input::mousePosition() { return Now() ? Vector3(Now()->mousePosition) : Vector3::zero(); }

int Input::touchCount() {
    if (!Now()) return 0;
    return static_cast<int>(Now()->touches.size()) + (MouseTouch() ? 1 : 0);
}

// Real touches take the indices below `real` and the mouse touch comes right after: with two
// fingers down and the button held, index 2 is the mouse. A negative index fails both tests and
// throws.
Touch Input::GetTouch(int index) {
    const int real = Now() ? static_cast<int>(Now()->touches.size()) : 0;
    if (index >= 0 && index < real) return Now()->touches[static_cast<std::size_t>(index)];
    if (index == real)
        if (auto t = MouseTouch()) return *t;
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " of " +
                            std::to_string(touchCount()) + " touches");
}

Vector3 Input::acceleration() { return Now() ? Now()->acceleration : Vector3::zero(); }

bool Input::anyKey() { return Now() && (Now()->keys.any() || Now()->mouseButtons.any()); }

bool Input::anyKeyDown() {
    if (!Now()) return false;
    // Compared bit by bit, so a key pressed while another is already held still counts.
    return (Now()->keys & ~Before()->keys).any() || (Now()->mouseButtons & ~Before()->mouseButtons).any();
}

bool Input::LoadAxes(const std::string& path) {
    InputService* s = Svc();
    ENGINE_ASSERT(s != nullptr, "Input::LoadAxes needs a running world");
    if (!s) return false;
    if (!s->axes.Load(path)) return false;
    // Names are judged against the new axes from here on, so each may be reported again. A failed
    // load returns earlier and keeps the list.
    s->reportedAxes.clear();
    return true;
}

float Input::GetAxis(const std::string& name) {
    const AxisSet* axes = KnownAxis(name);
    return axes ? axes->Value(name) : 0.0f;
}
float Input::GetAxisRaw(const std::string& name) {
    const AxisSet* axes = KnownAxis(name);
    return axes ? axes->RawValue(name) : 0.0f;
}

bool Input::GetButton(const std::string& name) {
    const AxisSet* axes = KnownAxis(name);
    // KnownAxis needs a world but no input system, so Now() can still be null here.
    return axes && Now() && axes->ButtonHeld(name, *Now());
}
bool Input::GetButtonDown(const std::string& name) {
    const AxisSet* axes = KnownAxis(name);
    // The edge belongs to the button as a whole: pressing "right" while "d" already holds it is no
    // new press, and GetButtonUp waits until its last key is released.
    return axes && Now() && axes->ButtonHeld(name, *Now()) && !axes->ButtonHeld(name, *Before());
}
bool Input::GetButtonUp(const std::string& name) {
    const AxisSet* axes = KnownAxis(name);
    return axes && Now() && !axes->ButtonHeld(name, *Now()) && axes->ButtonHeld(name, *Before());
}

}  // namespace engine
