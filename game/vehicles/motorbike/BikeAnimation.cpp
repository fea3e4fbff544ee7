/*
 * Poses the rider on the bike and handles a crash from impact to recovery. Update leans the rider
 * while riding; a hard enough collision sets the bike's crash flag, which stops the leaning and
 * starts a countdown that ends in RestoreRider.
 */
#include "game/vehicles/motorbike/BikeAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Quaternion;

// Stores the seated pose before anything changes it; leaning and restoring both start from it.
void BikeAnimation::Awake() {
    bike_ = gameObject()->GetComponent<BikeControl>();
    if (engine::Transform* model = rider.get()) {
        riderRest_ = model->localRotation();
        riderRestPosition_ = model->localPosition();
    }
}

void BikeAnimation::Update() {
    BikeControl* bike = bike_.get();
    if (!bike) return;
    engine::Transform* model = rider.get();
    // Comes before the rider check, so the bike recovers even without a rider model.
    if (bike->crash) {
        crashTimer_ -= engine::Time::deltaTime();
        if (crashTimer_ <= 0.0f) RestoreRider();
        return;
    }
    if (!model) return;
    // Sitting up when reversing or standing; leaning with the steer otherwise.
    const bool upright = bike->Backward || bike->speed < 1.0f || !bike->grounded;
    // Steer 0.5 with leanAngle 20 gives -10 degrees.
    const float lean = upright ? 0.0f : -bike->steer * leanAngle;
    const float bend = bike->currentGear > 0 && !upright ? 10.0f : 0.0f;
    // Built from the rest rotation each frame, so the lean never accumulates.
    model->setLocalRotation(riderRest_ * Quaternion::Euler(bend, 0.0f, lean));
}

void BikeAnimation::OnCollisionEnter(const engine::Collision&) {
    BikeControl* bike = bike_.get();
    // Further hits during a crash are ignored and do not restart the countdown. A speed equal to
    // crashSpeed is not a crash.
    if (!bike || bike->crash || bike->speed <= crashSpeed) return;
    bike->crash = true;
    crashTimer_ = restoreTime;
    // Thrown off: the rider stays behind, lying on its side.
    if (engine::Transform* model = rider.get()) {
        model->SetParent(nullptr, true);
        model->setRotation(model->rotation() * Quaternion::Euler(0.0f, 0.0f, 90.0f));
    }
}

void BikeAnimation::RestoreRider() {
    BikeControl* bike = bike_.get();
    // Does nothing unless a crash is in progress.
    if (!bike || !bike->crash) return;
    engine::Transform* t = bike->transform();
    const float heading = t->eulerAngles().y;
    // Keeps the heading only: angles (20, 135, 80) become (0, 135, 0).
    t->setRotation(Quaternion::Euler(0.0f, heading, 0.0f));
    t->setPosition(t->position() + engine::Vector3::up() * 0.5f);
    if (auto* body = bike->gameObject()->GetComponent<engine::Rigidbody>()) {
        // Stops the motion left from the crash, which would otherwise carry on after the bike is
        // righted.
        body->setVelocity(engine::Vector3::zero());
        body->setAngularVelocity(engine::Vector3::zero());
    }
    if (engine::Transform* model = rider.get()) {
        // Reattached before the pose is written, because local values count from the parent.
        if (engine::Transform* seat = bike->bikeSetting.MainBody.get()) model->SetParent(seat, false);
        model->setLocalPosition(riderRestPosition_);
        model->setLocalRotation(riderRest_);
    }
    bike->crash = false;
}

void BikeAnimation::Reflect(engine::TypeBuilder<BikeAnimation>& t) {
    t.Field("rider", &BikeAnimation::rider)
        .Field("crashSpeed", &BikeAnimation::crashSpeed)
        .Field("restoreTime", &BikeAnimation::restoreTime)
        .Field("leanAngle", &BikeAnimation::leanAngle)
        .Op("RestoreRider", &BikeAnimation::RestoreRider);
}

}  // namespace game
