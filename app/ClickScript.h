#pragma once
// The --click entries of a run: at the start of their frame, right after the frame's input and
// the window's pointer (so in the same place a mouse click runs), each entry clicks its target:
//
//   1. a target that names an object, or a drop-down item "PATH/Item N" (engine::UI::Click):
//      a Button's click, a Dropdown's list opened or closed, a drop-down option picked;
//   2. otherwise the label of a button the immediate-mode GUI drew in its last repaint, clicked in
//      this frame's GUI phase;
//   3. otherwise an error log naming the target ("no object at ..."); the run goes on.
//
// Entries of one frame run in command-line order. An entry whose frame has passed without the
// world reaching it (a run shorter than the frame) never runs.
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/WorldSystem.h"

namespace app {

class ClickScript final : public engine::WorldSystem {
public:
    explicit ClickScript(std::vector<ScriptClick> clicks);

    void OnFrameStart() override;

private:
    void ClickNow(const std::string& target) const;
    std::vector<ScriptClick> clicks_;
};

}  // namespace app
