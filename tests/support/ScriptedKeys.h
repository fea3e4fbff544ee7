#pragma once
// Keys pressed through a fixture's ScriptInput, a frame at a time:
//
//   class MyTest : public testsupport::ScriptedKeys<testsupport::PhysicsFixture> {
//       void SetUp() override {
//           ScriptedKeys::SetUp();
//           world->AddSystem(std::make_unique<engine::InputSystem>(&script));
//       }
//   };
//   Tap(engine::KeyCode::E);  // down in the next frame, up in the one after
//
// The fixture adds the input system with `script` itself (the order of systems is its own).
#include "engine/core/Time.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptInput.h"

namespace testsupport {

template <class Fixture>
class ScriptedKeys : public Fixture {
protected:
    /// Holds `key` from the next frame on.
    void Hold(engine::KeyCode key) {
        script.At(engine::Time::frameCount() + 1, [key](engine::ScriptInput& s) { s.Press(key); });
    }
    void Let(engine::KeyCode key) {
        script.At(engine::Time::frameCount() + 1, [key](engine::ScriptInput& s) { s.Release(key); });
    }
    /// Down in the next frame, up in the one after; runs both frames.
    void Tap(engine::KeyCode key) {
        Hold(key);
        this->Step(1);
        Let(key);
        this->Step(1);
    }

    engine::ScriptInput script;
};

}  // namespace testsupport
