/*
 * Pushes the car forward when it enters a boost trigger, with a strength set in the scene.
 */
#include "game/vehicles/boost/Boost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Boost::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->gameObject()->CompareTag("boost")) return;
    engine::Debug::Log("Booossssssssssssstttttttttttttt");
    // A car without a Rigidbody still logs the line but gets no push.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(transform()->forward() * boostVel, engine::ForceMode::Acceleration);
}

void Boost::Reflect(engine::TypeBuilder<Boost>& t) { t.Field("boostVel", &Boost::boostVel); }

}  // namespace game
