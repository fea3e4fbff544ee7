/*
 * Scales the turn by frame time: a speed of 90 gives 1.5 degrees in a 1/60 s frame.
 */
#include "game/effects/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void Rotate::Update() { transform()->Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime()); }

void Rotate::Reflect(engine::TypeBuilder<Rotate>& t) { t.Field("speed", &Rotate::speed); }

}  // namespace game
