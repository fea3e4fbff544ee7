/*
 * Steps through a list of objects, activating one and deactivating the rest, with currentIndex_
 * shared by the stepping and the label. OnEnable only names the current object; activation happens
 * in NextCamera.
 */
#include "game/effects/CameraSwitch.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void CameraSwitch::ShowName(int index) {
    engine::GameObject* go = index >= 0 && index < static_cast<int>(objects.size())
                                 ? objects[static_cast<std::size_t>(index)].get()
                                 : nullptr;
    if (!text || !go) {
        // The flag is set on the first failure and never cleared, so later failures stay silent.
        if (!logged_)
            engine::Debug::LogError("CameraSwitch on '" + gameObject()->path() +
                                    "': no text or no object to name; the label is left as it is");
        logged_ = true;
        return;
    }
    text->text = go->name();
}

void CameraSwitch::OnEnable() { ShowName(currentIndex_); }

void CameraSwitch::NextCamera() {
    // Index 0 is out of range for an empty list, so this call ends in the logging branch.
    if (objects.empty()) return ShowName(0);
    int next = currentIndex_ + 1;
    if (next >= static_cast<int>(objects.size())) next = 0;
    // An empty slot is passed over here but still takes its turn as an index.
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (engine::GameObject* go = objects[i].get()) go->SetActive(static_cast<int>(i) == next);
    currentIndex_ = next;
    ShowName(next);
}

void CameraSwitch::Reflect(engine::TypeBuilder<CameraSwitch>& t) {
    t.Field("objects", &CameraSwitch::objects)
        .Field("text", &CameraSwitch::text)
        .Op("NextCamera", &CameraSwitch::NextCamera);
}

}  // namespace game
