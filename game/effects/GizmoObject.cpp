/*
 * Draws a wire cube and a forward ray from the object's current position and rotation, keeping no
 * state between calls.
 */
#include "game/effects/GizmoObject.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void GizmoObject::DrawGizmos() const {
    const engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    engine::Debug::DrawRay(p, t->forward() * 0.5f, GColor);
    // The cube is drawn with a scale of GSize on top of its edge of GSize.
    const float h = GSize * GSize / 2.0f;
    // Only position and rotation are applied, so the transform's own scale does not affect the
    // cube.
    const engine::Quaternion q = t->rotation();
    engine::Vector3 c[8];
    // Bits 0, 1 and 2 of i pick the sign on x, y and z: corner 5 is (+h, -h, +h).
    for (int i = 0; i < 8; ++i)
        c[i] = p + q * engine::Vector3(i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h);
    // Each pair differs in one bit, so it joins neighbouring corners: four edges along x, then y,
    // then z.
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges) engine::Debug::DrawLine(c[e[0]], c[e[1]], GColor);
}

void GizmoObject::Reflect(engine::TypeBuilder<GizmoObject>& t) {
    t.Field("GColor", &GizmoObject::GColor).Field("GSize", &GizmoObject::GSize);
}

}  // namespace game
