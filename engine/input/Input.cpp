#include "engine/input/Input.h"

#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

struct Globals {
    std::unique_ptr<InputSystem> system;
    World* world = nullptr;
    AxisSet axes;
    std::unordered_set<std::string> reportedKeys;
    std::unordered_set<std::string> reportedAxes;
};

Globals& G() {
    static Globals g;
    return g;
}

const InputState* Now() { return G().system ? &G().system->current() : nullptr; }
const InputState* Before() { return G().system ? &G().system->previous() : nullptr; }

bool Held(KeyCode key) { return Now() && KeyHeld(*Now(), key); }
bool WentDown(KeyCode key) { return Now() && KeyHeld(*Now(), key) && !KeyHeld(*Before(), key); }
bool WentUp(KeyCode key) { return Now() && !KeyHeld(*Now(), key) && KeyHeld(*Before(), key); }

std::optional<KeyCode> Lookup(std::string_view name) {
    auto key = KeyCodeFromName(name);
    if (!key && G().reportedKeys.emplace(name).second)
        Debug::LogError("Input: unknown key name '" + std::string(name) + "'");
    return key;
}

bool KnownAxis(const std::string& name) {
    if (G().axes.Has(name)) return true;
    if (G().reportedAxes.insert(name).second) Debug::LogError("Input: unknown axis or button '" + name + "'");
    return false;
}

KeyCode MouseKey(int button) {
    return button >= 0 && button < kMouseButtonCount ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                                     : KeyCode::None;
}

// The mouse touch of this frame, if mouse button 0 is down or just went up.
std::optional<Touch> MouseTouch() {
    if (!Input::mouseAsTouch || !Now()) return std::nullopt;
    const bool now = KeyHeld(*Now(), KeyCode::Mouse0);
    const bool before = KeyHeld(*Before(), KeyCode::Mouse0);
    if (!now && !before) return std::nullopt;
    Touch t;
    t.fingerId = Input::mouseFingerId;
    t.position = Now()->mousePosition;
    if (now && !before) {
        t.phase = TouchPhase::Began;
        return t;
    }
    t.deltaPosition = Vector2{Now()->mousePosition.x - Before()->mousePosition.x,
                              Now()->mousePosition.y - Before()->mousePosition.y};
    const bool moved = t.deltaPosition.x != 0.0f || t.deltaPosition.y != 0.0f;
    t.phase = !now ? TouchPhase::Ended : moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

}  // namespace

void Input::Install(World& world, InputSource* source) {
    Uninstall();
    Globals& g = G();
    g.system = std::make_unique<InputSystem>(source, &g.axes);
    g.world = &world;
    g.axes.ResetValues();
    g.reportedKeys.clear();
    g.reportedAxes.clear();
    world.AddSystem(g.system.get());
}

void Input::Uninstall() {
    Globals& g = G();
    if (!g.system) return;
    // A world already destroyed is no longer current; never touch it.
    if (g.world && World::current() == g.world) g.world->RemoveSystem(g.system.get());
    g.system.reset();
    g.world = nullptr;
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
    return (Now()->keys & ~Before()->keys).any() || (Now()->mouseButtons & ~Before()->mouseButtons).any();
}

bool Input::LoadAxes(const std::string& path) {
    if (!G().axes.Load(path)) return false;
    G().reportedAxes.clear();
    return true;
}

float Input::GetAxis(const std::string& name) { return KnownAxis(name) ? G().axes.Value(name) : 0.0f; }
float Input::GetAxisRaw(const std::string& name) { return KnownAxis(name) ? G().axes.RawValue(name) : 0.0f; }

bool Input::GetButton(const std::string& name) { return KnownAxis(name) && Now() && G().axes.ButtonHeld(name, *Now()); }
bool Input::GetButtonDown(const std::string& name) {
    return KnownAxis(name) && Now() && G().axes.ButtonHeld(name, *Now()) && !G().axes.ButtonHeld(name, *Before());
}
bool Input::GetButtonUp(const std::string& name) {
    return KnownAxis(name) && Now() && !G().axes.ButtonHeld(name, *Now()) && G().axes.ButtonHeld(name, *Before());
}

}  // namespace engine
