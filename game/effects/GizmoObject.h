#pragma once
// An editor marker: a ray along half the forward direction and a cube of edge GSize, in GColor.
// This engine has no scene editor, so the marker is drawn as debug lines only when a tool asks
// for gizmos (DrawGizmos); the running game never calls it.
//
// Scene fields: GColor, GSize.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GizmoObject : public engine::Behaviour {
public:
    engine::Color GColor = engine::Color::white();
    float GSize = 1.0f;
    void DrawGizmos() const;
    static void Reflect(engine::TypeBuilder<GizmoObject>& t);
};

}  // namespace game
