/*
 * Polls mouse and touch input each frame and turns a new press into a LoadLevel message.
 */
#include "game/frontend/LoadLevelOnClick.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game {
namespace {

bool PressedThisFrame() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    const int count = engine::Input::touchCount();
    // The first new touch ends the scan, so several fingers landing together count once.
    for (int i = 0; i < count; ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void LoadLevelOnClick::Update() {
    if (PressedThisFrame()) SendMessage("LoadLevel");
}

void LoadLevelOnClick::Reflect(engine::TypeBuilder<LoadLevelOnClick>& t) { (void)t; }

}  // namespace game
