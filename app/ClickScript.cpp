/*
 * Replays scripted clicks by comparing each entry's frame with the engine's frame count at frame
 * start, over a list the constructor sorts once.
 */
#include "app/ClickScript.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UI.h"

namespace app {

ClickScript::ClickScript(std::vector<ScriptClick> clicks) : clicks_(std::move(clicks)) {
    // The sort is stable, so entries of one frame keep their given order; OnFrameStart needs
    // ascending frames to stop at the first later entry.
    std::stable_sort(clicks_.begin(), clicks_.end(),
                     [](const ScriptClick& a, const ScriptClick& b) { return a.frame < b.frame; });
}

void ClickScript::ClickNow(const std::string& target) const {
    if (engine::UI::HasClickTarget(target)) {
        engine::UI::Click(target);
        return;
    }
    if (engine::GUI::DrewButton(target)) {
        engine::GUI::QueueClick(target);
        return;
    }
    engine::UI::Click(target);  // logs why nothing was clicked
}

void ClickScript::OnFrameStart() {
    const int frame = engine::Time::frameCount();
    for (const ScriptClick& c : clicks_) {
        if (c.frame > frame) break;
        if (c.frame == frame) ClickNow(c.target);
    }
}

}  // namespace app
