/*
 * Funnels solid hits and trigger entries with the repair tag into one Repair call, which moves the
 * object to a fixed world pose.
 */
#include "game/level/Repairing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace game {

// The raw length is about 127.28, the root of 90² + 90², so 90 becomes about 0.7071 in both y and
// w.
engine::Quaternion Repairing::RepairRotation() { return engine::Quaternion::Normalize(kRawRepairRotation); }

void Repairing::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider && collision.collider->tag() == kTag) Repair();
}

void Repairing::OnTriggerEnter(engine::Collider* other) {
    if (other && other->tag() == kTag) Repair();
}

void Repairing::Repair() {
    // A teleport of the transform only: the body keeps its velocity.
    engine::Transform* t = gameObject()->transform();
    t->setPosition(kRepairPosition);
    t->setRotation(RepairRotation());
}

void Repairing::Reflect(engine::TypeBuilder<Repairing>& t) { (void)t; }

}  // namespace game
