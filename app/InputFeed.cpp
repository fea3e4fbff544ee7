#include "app/InputFeed.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace app {

InputFeed::InputFeed(const std::vector<ScriptKey>& keys, engine::InputSource* live) : live_(live) {
    for (const ScriptKey& k : keys) {
        const engine::KeyCode key = k.key;
        if (k.press) script_.At(k.frame, [key](engine::ScriptInput& s) { s.Press(key); });
        else script_.At(k.frame, [key](engine::ScriptInput& s) { s.Release(key); });
    }
}

void InputFeed::Install(engine::World& world, const std::string& assetRoot) {
    const std::string axes = assetRoot + "/input.json";
    std::error_code ec;
    if (std::filesystem::is_regular_file(axes, ec)) engine::Input::LoadAxes(axes);
    world_ = &world;
    system_ = &world.AddSystem(std::make_unique<engine::InputSystem>(this));
}

void InputFeed::Uninstall() {
    if (world_ && system_ && engine::World::current() == world_) world_->RemoveSystem(system_);
    world_ = nullptr;
    system_ = nullptr;
}

void InputFeed::Poll(engine::InputState& state) {
    script_.Poll(scriptState_);
    if (!live_) {
        state = scriptState_;
        return;
    }
    live_->Poll(liveState_);
    state = liveState_;
    state.keys |= scriptState_.keys;
    state.mouseButtons |= scriptState_.mouseButtons;
    state.mouseDelta += scriptState_.mouseDelta;
    state.scrollDelta += scriptState_.scrollDelta;
    state.touches.insert(state.touches.end(), scriptState_.touches.begin(), scriptState_.touches.end());
}

}  // namespace app
