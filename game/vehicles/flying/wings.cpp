/*
 * Changes the wings' local x scale by a fixed step per call; the steps add up and no limit is
 * applied here.
 */
#include "game/vehicles/flying/wings.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void wings::Wingsopen() {
    engine::Vector3 s = transform()->localScale();
    s.x += kStep;
    transform()->setLocalScale(s);
}

void wings::Wingsclose() {
    engine::Vector3 s = transform()->localScale();
    s.x -= kStep;
    transform()->setLocalScale(s);
}

void wings::Reflect(engine::TypeBuilder<wings>& t) {
    t.Op("Wingsopen", &wings::Wingsopen).Op("Wingsclose", &wings::Wingsclose);
}

}  // namespace game
