#pragma once
// On a UI element: a click on it loads the current scene again, by name (the first of the
// loaded scenes; one scene is loaded at a time), at the end of the frame.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerClick.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class LevelReset : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(const engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<LevelReset>& t);
};

}  // namespace game
