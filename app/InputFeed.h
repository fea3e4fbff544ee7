#pragma once
// The input a run polls: the --script-keys presses and releases through a ScriptInput, merged
// with a live source (the window's SDL input) when there is one. Key and button states are OR-ed
// (a key is held while either source holds it), pointer and wheel motion add up, touches of both
// are listed (live first), and the pointer position and tilt are the live source's.
#include <vector>

#include "app/CommandLine.h"
#include "engine/input/InputSource.h"
#include "engine/input/ScriptInput.h"

namespace app {

class InputFeed final : public engine::InputSource {
public:
    /// `live` may be null (the script alone); not owned, must outlive the feed.
    InputFeed(const std::vector<ScriptKey>& keys, engine::InputSource* live);

    void Poll(engine::InputState& state) override;

private:
    engine::ScriptInput script_;
    engine::InputSource* live_;
    engine::InputState liveState_;  // each source is handed its own last frame
    engine::InputState scriptState_;
};

}  // namespace app
