/*
 * Keeps virtual axes and buttons in two maps that belong to the running world, and asks the
 * engine's Input for names not in them. Being registered alone decides the source: a virtual axis
 * at 0 still hides the engine axis of that name. The reads never create an entry, while the Set
 * functions do. Button edges are stored as frame numbers and compared when read, so nothing needs
 * clearing each frame.
 */
#include "packages/sample_input/OnScreenInput.h"

#include <limits>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace SampleInput {

using engine::Input;
using engine::Debug::LogError;
namespace Time = engine::Time;

namespace {

// Must never equal frameCount() - 1. A plain -1 would match in frame 0 and report an edge nobody
// made.
constexpr int kNever = std::numeric_limits<int>::min() / 2;

// `pressed` is the current state; the two frame numbers hold the last edges independently, so a
// press and a release in one frame both survive.
struct VirtualButton {
    bool pressed = false;
    int pressedFrame = kNever;
    int releasedFrame = kNever;
};

// The running world's virtual axes and buttons.
struct Layer {
    std::unordered_map<std::string, float> axes;
    std::unordered_map<std::string, VirtualButton> buttons;
};

// Null when no world is running, so every caller checks the result.
Layer* L() { return engine::World::CurrentService<Layer>(); }

}  // namespace

bool OnScreenInput::RegisterAxis(const std::string& name) {
    Layer* l = L();
    if (!l) return false;
    // emplace leaves an existing entry as it is, so a refused registration does not reset the
    // value of the control that came first.
    if (!l->axes.emplace(name, 0.0f).second) {
        LogError("There is already a virtual axis named " + name + " registered.");
        return false;
    }
    return true;
}

bool OnScreenInput::RegisterButton(const std::string& name) {
    Layer* l = L();
    if (!l) return false;
    if (!l->buttons.emplace(name, VirtualButton{}).second) {
        LogError("There is already a virtual button named " + name + " registered.");
        return false;
    }
    return true;
}

void OnScreenInput::UnregisterAxis(const std::string& name) {
    if (Layer* l = L()) l->axes.erase(name);
}
void OnScreenInput::UnregisterButton(const std::string& name) {
    if (Layer* l = L()) l->buttons.erase(name);
}
bool OnScreenInput::AxisExists(const std::string& name) {
    const Layer* l = L();
    return l && l->axes.contains(name);
}
bool OnScreenInput::ButtonExists(const std::string& name) {
    const Layer* l = L();
    return l && l->buttons.contains(name);
}

void OnScreenInput::Reset() {
    if (Layer* l = L()) {
        l->axes.clear();
        l->buttons.clear();
    }
}

namespace {
// The pointer leads into the map and is valid only while the entry exists; callers read it at once
// and do not keep it.
const float* FindAxis(const std::string& name) {
    const Layer* l = L();
    if (!l) return nullptr;
    auto it = l->axes.find(name);
    return it != l->axes.end() ? &it->second : nullptr;
}
const VirtualButton* FindButton(const std::string& name) {
    const Layer* l = L();
    if (!l) return nullptr;
    auto it = l->buttons.find(name);
    return it != l->buttons.end() ? &it->second : nullptr;
}
}  // namespace

float OnScreenInput::GetAxis(const std::string& name) {
    const float* v = FindAxis(name);
    return v ? *v : Input::GetAxis(name);
}

float OnScreenInput::GetAxisRaw(const std::string& name) {
    const float* v = FindAxis(name);
    // A virtual axis has no smoothing, so this gives the same value as GetAxis; the two differ
    // only in the engine fallback.
    return v ? *v : Input::GetAxisRaw(name);
}

bool OnScreenInput::GetButton(const std::string& name) {
    const VirtualButton* b = FindButton(name);
    return b ? b->pressed : Input::GetButton(name);
}

bool OnScreenInput::GetButtonDown(const std::string& name) {
    const VirtualButton* b = FindButton(name);
    // The entry must still exist in the frame after the press. Unregistered sooner, the name reads
    // from the engine button and the press is lost.
    return b ? b->pressedFrame == Time::frameCount() - 1 : Input::GetButtonDown(name);
}

bool OnScreenInput::GetButtonUp(const std::string& name) {
    const VirtualButton* b = FindButton(name);
    return b ? b->releasedFrame == Time::frameCount() - 1 : Input::GetButtonUp(name);
}

void OnScreenInput::SetAxis(const std::string& name, float value) {
    // Creates the axis if needed and, unlike RegisterAxis, logs nothing when it already exists.
    if (Layer* l = L()) l->axes[name] = value;
}

void OnScreenInput::SetButtonDown(const std::string& name) {
    Layer* l = L();
    if (!l) return;
    VirtualButton& b = l->buttons[name];
    // A control may call this every frame while held; restamping pressedFrame each time would keep
    // GetButtonDown true throughout.
    if (b.pressed) return;  // held: no second edge
    b.pressed = true;
    b.pressedFrame = Time::frameCount();
}

void OnScreenInput::SetButtonUp(const std::string& name) {
    Layer* l = L();
    if (!l) return;
    VirtualButton& b = l->buttons[name];
    // pressedFrame stays untouched, so a press made earlier in this frame is still seen in the
    // next.
    b.pressed = false;
    b.releasedFrame = Time::frameCount();
}

}  // namespace SampleInput
