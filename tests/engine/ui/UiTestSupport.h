#pragma once
// A headless world with a script input and the UI types, plus a component whose operation
// buttons and input fields bind to.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInput.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/HeadlessFixture.h"

namespace uitest {

/// Records "<object>.Pick:<arg>" and "<object>.Poke".
class ClickTarget : public engine::Behaviour {
public:
    void Pick(std::string which) { testsupport::CallRecorder::Global().Add(name() + ".Pick:" + which); }
    void Poke() { testsupport::CallRecorder::Global().Add(name() + ".Poke"); }
    static void Reflect(engine::TypeBuilder<ClickTarget>& t) {
        t.Op("Pick", &ClickTarget::Pick).Op("Poke", &ClickTarget::Poke);
    }
};

class UiFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::RegisterUiTypes();
        engine::TypeRegistry::Get().Register<ClickTarget>("UiClickTarget");
        world->AddSystem(std::make_unique<engine::InputSystem>(&script));
    }

    /// Holds `key` for one frame and lets it go in the next.
    void Tap(engine::KeyCode key) {
        script.Press(key);
        Step();
        script.Release(key);
        Step();
    }

    engine::ScriptInput script;
};

}  // namespace uitest
