#pragma once
// One line of the developer console: the component of a line template.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace game {

class DeviceLogUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> textUI;  ///< the text that shows the line; a template without it shows nothing

    static void Reflect(engine::TypeBuilder<DeviceLogUI>& t) { t.Field("textUI", &DeviceLogUI::textUI); }
};

}  // namespace game
