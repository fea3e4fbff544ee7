/*
 * Turns its object by a fixed step per Update, with no frame-time factor.
 */
#include "game/effects/GRCamRotate.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void GRCamRotate::Update() { transform()->Rotate(engine::Vector3::up(), kDegreesPerFrame); }

void GRCamRotate::Reflect(engine::TypeBuilder<GRCamRotate>&) {}

}  // namespace game
