#pragma once
// A test component for the window tests: clicks the button at `path` through the UI layer at the
// start of frame `frame` (the first frame is 1), as a player's click would, so a screenshot run
// can open what only a button opens.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UI.h"

namespace windowtest {

class ClickAtFrame : public engine::Behaviour {
public:
    int frame = 1;
    std::string path;  ///< "Canvas/Button", from the scene root

    void Update() override {
        if (engine::Time::frameCount() == frame) engine::UI::Click(path);
    }

    static void Reflect(engine::TypeBuilder<ClickAtFrame>& t) {
        t.Field("frame", &ClickAtFrame::frame).Field("path", &ClickAtFrame::path);
    }
};

}  // namespace windowtest
