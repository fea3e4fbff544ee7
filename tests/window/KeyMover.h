#pragma once
// A test component for the window tests: moves its object by a fixed step every frame its key is
// held, so how far it went counts frames, not the window's measured frame times.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

namespace windowtest {

class KeyMover : public engine::Behaviour {
public:
    std::string key = "right";                            ///< key name (KeyCode.h)
    engine::Vector3 step = engine::Vector3(0.05f, 0, 0);  ///< m per frame held, world axes

    void Update() override {
        if (engine::Input::GetKey(key)) transform()->setPosition(transform()->position() + step);
    }

    static void Reflect(engine::TypeBuilder<KeyMover>& t) {
        t.Field("key", &KeyMover::key).Field("step", &KeyMover::step);
    }
};

}  // namespace windowtest
