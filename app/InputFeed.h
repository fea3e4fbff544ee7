#pragma once
// The input a run installs: the --script-keys presses and releases through a ScriptInput, merged
// with a live source (the window's SDL input) when there is one. Key and button states are OR-ed
// (a key is held while either source holds it), pointer and wheel motion add up, touches of both
// are listed (live first), and the pointer position and tilt are the live source's.
#include <vector>

#include "app/CommandLine.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptInput.h"

namespace engine {
class InputSystem;
class World;
}

namespace app {

class InputFeed final : public engine::InputSource {
public:
    /// `live` may be null (the script alone); not owned, must outlive the feed.
    InputFeed(const std::vector<ScriptKey>& keys, engine::InputSource* live);

    /// Loads the axis settings from `assetRoot`/input.json when that file exists (a bad file is
    /// logged and the axes stay as they were) and installs this feed into `world`.
    void Install(engine::World& world, const std::string& assetRoot);
    /// Removes the installed input; call before the world is destroyed.
    void Uninstall();

    void Poll(engine::InputState& state) override;

private:
    engine::ScriptInput script_;
    engine::InputSource* live_;
    engine::InputState liveState_;    // each source is handed its own last frame
    engine::InputState scriptState_;
    engine::World* world_ = nullptr;
    engine::InputSystem* system_ = nullptr;  // owned by world_
};

}  // namespace app
