#pragma once
// Cycles a list of objects (cameras): NextCamera activates the next one (after the last, the
// first) and deactivates all others, and `text` shows the active one's name; when enabled, `text`
// shows the current one's. Mended: an empty list or a missing text is skipped (logged once).
//
// Scene fields: objects, text. Button operation: NextCamera.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CameraSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    engine::Ref<engine::Text> text;

    int currentIndex() const { return currentIndex_; }
    void OnEnable() override;
    void NextCamera();
    static void Reflect(engine::TypeBuilder<CameraSwitch>& t);

private:
    void ShowName(int index);
    int currentIndex_ = 0;
    bool logged_ = false;
};

}  // namespace game
