/*
 * Stores the height at start, then sets height and roll afresh from the clock each frame, so no
 * error builds up.
 */
#include "game/vehicles/cameras/Boat.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void Boat::Start() { baseHeight = transform()->position().y; }

void Boat::Update() {
    const float t = engine::Time::time();
    engine::Transform* self = transform();
    const engine::Vector3 p = self->position();
    self->setPosition({p.x, baseHeight + bobAmplitude * std::sin(t * bobFrequency), p.z});
    const engine::Vector3 e = self->localEulerAngles();
    // At t = 0 the roll is 3 x sin(1.5), about 2.99 degrees.
    self->setLocalEulerAngles({e.x, e.y, std::sin(t * bobFrequency + 1.5f) * 3.0f});
}

}  // namespace game
