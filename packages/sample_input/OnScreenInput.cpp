#include "packages/sample_input/OnScreenInput.h"

#include <limits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr int kNever = std::numeric_limits<int>::min() / 2;

struct VirtualButton {
    bool pressed = false;
    int pressedFrame = kNever;
    int releasedFrame = kNever;
};

struct Layer {
    std::unordered_map<std::string, float> axes;
    std::unordered_map<std::string, VirtualButton> buttons;
};

Layer& L() {
    static Layer layer;
    return layer;
}

}  // namespace

bool OnScreenInput::RegisterAxis(const std::string& name) {
    if (!L().axes.emplace(name, 0.0f).second) {
        Debug::LogError("There is already a virtual axis named " + name + " registered.");
        return false;
    }
    return true;
}

bool OnScreenInput::RegisterButton(const std::string& name) {
    if (!L().buttons.emplace(name, VirtualButton{}).second) {
        Debug::LogError("There is already a virtual button named " + name + " registered.");
        return false;
    }
    return true;
}

void OnScreenInput::UnregisterAxis(const std::string& name) { L().axes.erase(name); }
void OnScreenInput::UnregisterButton(const std::string& name) { L().buttons.erase(name); }
bool OnScreenInput::AxisExists(const std::string& name) { return L().axes.count(name) != 0; }
bool OnScreenInput::ButtonExists(const std::string& name) { return L().buttons.count(name) != 0; }

void OnScreenInput::Reset() {
    L().axes.clear();
    L().buttons.clear();
}

float OnScreenInput::GetAxis(const std::string& name) {
    auto it = L().axes.find(name);
    return it != L().axes.end() ? it->second : Input::GetAxis(name);
}

float OnScreenInput::GetAxisRaw(const std::string& name) {
    auto it = L().axes.find(name);
    return it != L().axes.end() ? it->second : Input::GetAxisRaw(name);
}

bool OnScreenInput::GetButton(const std::string& name) {
    auto it = L().buttons.find(name);
    return it != L().buttons.end() ? it->second.pressed : Input::GetButton(name);
}

bool OnScreenInput::GetButtonDown(const std::string& name) {
    auto it = L().buttons.find(name);
    if (it == L().buttons.end()) return Input::GetButtonDown(name);
    return it->second.pressedFrame == Time::frameCount() - 1;
}

bool OnScreenInput::GetButtonUp(const std::string& name) {
    auto it = L().buttons.find(name);
    if (it == L().buttons.end()) return Input::GetButtonUp(name);
    return it->second.releasedFrame == Time::frameCount() - 1;
}

void OnScreenInput::SetAxis(const std::string& name, float value) { L().axes[name] = value; }

void OnScreenInput::SetButtonDown(const std::string& name) {
    VirtualButton& b = L().buttons[name];
    if (b.pressed) return;  // held: no second edge
    b.pressed = true;
    b.pressedFrame = Time::frameCount();
}

void OnScreenInput::SetButtonUp(const std::string& name) {
    VirtualButton& b = L().buttons[name];
    b.pressed = false;
    b.releasedFrame = Time::frameCount();
}

}  // namespace engine
