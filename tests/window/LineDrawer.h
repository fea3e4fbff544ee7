#pragma once
// A test component for the window tests: draws a debug line from its object along `span` every
// frame, as skid marks and gizmos do.
#include "engine/core/Behaviour.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace windowtest {

class LineDrawer : public engine::Behaviour {
public:
    engine::Vector3 span = engine::Vector3(4, 0, 0);  ///< world metres from the object
    engine::Color color = engine::Color(0, 1, 0, 1);

    void Update() override {
        const engine::Vector3 p = transform()->position();
        engine::Debug::DrawLine(p, p + span, color);
    }

    static void Reflect(engine::TypeBuilder<LineDrawer>& t) {
        t.Field("span", &LineDrawer::span).Field("color", &LineDrawer::color);
    }
};

}  // namespace windowtest
