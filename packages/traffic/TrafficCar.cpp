/*
 * Moves traffic cars along their waypoint loops one time step at a time. Update and FixedUpdate
 * both ask kinematicBody(), and its answer decides which of them hands its step to Drive; Drive
 * picks the waypoint, asks WayBlocked about the road ahead, and changes speed before it moves the
 * car. Cars see each other through a list held as a service of the current world, which OnEnable
 * joins and which OnDisable and the destructor leave. PlaceOnLane sets the waypoint, speed and
 * blocked state from which the next Drive goes on.
 */
#include "packages/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "packages/traffic/TrafficSpawner.h"

namespace Traffic {

using engine::Vector3;

namespace {
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

struct CarList {
    std::vector<TrafficCar*> cars;
};

// The list holds raw pointers, so a car must leave it before it dies. Disabling and destruction
// both call this; the second call finds nothing to erase.
void Unlist(TrafficCar* car) {
    if (engine::World* w = engine::World::current())
        if (CarList* l = w->FindService<CarList>()) std::erase(l->cars, car);
}
}  // namespace

TrafficCar::~TrafficCar() { Unlist(this); }

const std::vector<TrafficCar*>& TrafficCar::all() {
    // Lets all() return a reference even when there is no world or list.
    static const std::vector<TrafficCar*> none;
    const CarList* l = engine::World::CurrentService<CarList>();
    return l ? l->cars : none;
}

void TrafficCar::OnEnable() {
    body_ = gameObject()->GetComponent<engine::Rigidbody>();
    CarList* l = engine::World::CurrentService<CarList>();
    // The search keeps a car that is already listed from being entered twice.
    if (l && std::find(l->cars.begin(), l->cars.end(), this) == l->cars.end()) l->cars.push_back(this);
}

void TrafficCar::OnDisable() { Unlist(this); }

void TrafficCar::PlaceOnLane(int index) {
    speed_ = 0.0f;
    blocked_ = false;
    if (!lane || lane->childCount() == 0) return;
    const int n = lane->childCount();
    // In C++ the remainder keeps the sign, hence the second step: with n = 4, index -1 gives -1,
    // then 3; index 9 gives 1.
    index = ((index % n) + n) % n;
    const Vector3 at = lane->GetChild(index)->position();
    const Vector3 next = lane->GetChild((index + 1) % n)->position();
    transform()->setPosition(at);
    // On a lane with a single waypoint, next equals at and the heading is zero, so the identity
    // rotation is used instead.
    const Vector3 heading = Flat(next - at);
    transform()->setRotation(heading.sqrMagnitude() > 0 ? engine::Quaternion::LookRotation(heading)
                                                        : engine::Quaternion::identity());
    waypoint_ = (index + 1) % n;
}

bool TrafficCar::WayBlocked(const Vector3& position, const Vector3& forward) const {
    auto ahead = [&](const Vector3& other) {
        const Vector3 d = Flat(other - position);
        // Splits the offset into a part along the heading and a part across it. With the default
        // limits, an obstacle 6 m ahead and 1.5 m aside blocks; one 3 m behind has along = -3 and
        // does not.
        const float along = Vector3::Dot(d, forward);
        if (along <= 0.0f || along > stopDistance) return false;
        const float side = (d - forward * along).magnitude();
        return side <= laneHalfWidth;
    };
    if (player_ && ahead(player_->position())) return true;
    for (TrafficCar* other : all())
        if (other != this && other->lane.get() == lane.get() && ahead(other->transform()->position()))
            return true;
    return false;
}

void TrafficCar::Drive(float seconds) {
    // Written as a negated comparison so that a NaN step is turned away too.
    if (!(seconds > 0.0f) || !lane || lane->childCount() == 0) return;
    if (transform()->up().y < 0.0f) {  // on its roof: the wheels are in the air
        speed_ = 0.0f;
        return;
    }
    const int n = lane->childCount();
    // The lane may have lost children since the last step, so the stored index is brought back
    // into range before use.
    waypoint_ = std::clamp(waypoint_, 0, n - 1);
    Vector3 position = transform()->position();
    Vector3 toTarget = Flat(lane->GetChild(waypoint_)->position() - position);
    if (toTarget.magnitude() <= reachRadius) {
        waypoint_ = (waypoint_ + 1) % n;
        toTarget = Flat(lane->GetChild(waypoint_)->position() - position);
    }
    const Vector3 forward = toTarget.normalized();
    // With the target straight above, below or at the car there is no direction to face, so the
    // step ends here.
    if (forward.sqrMagnitude() == 0.0f) return;

    // Searches by tag only while the reference is empty.
    if (!player_)
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            player_ = player->transform();
    blocked_ = WayBlocked(position, forward);
    const float wanted = blocked_ ? 0.0f : cruiseSpeed;
    const float step = deceleration * seconds;
    // min and max stop the change at the wanted speed: at 8 m/s² a 0.02 s step is 0.16, so 7.9
    // becomes 8.0, not 8.06. Braking from 8 m/s takes about 4 m.
    speed_ = speed_ < wanted ? std::min(wanted, speed_ + step) : std::max(wanted, speed_ - step);
    // Capping the move at the remaining distance keeps a long step from overshooting the waypoint.
    const float move = std::min(speed_ * seconds, toTarget.magnitude());
    position += forward * move;
    const engine::Quaternion heading = engine::Quaternion::LookRotation(forward);
    if (engine::Rigidbody* body = kinematicBody()) {
        body->MovePosition(position);
        body->MoveRotation(heading);
    } else {
        transform()->setPosition(position);
        transform()->setRotation(heading);
    }
}

// Evaluated on each call, so a body that is switched on, off or out of kinematic mode at run time
// moves the car to the other update.
engine::Rigidbody* TrafficCar::kinematicBody() const {
    engine::Rigidbody* body = body_.get();
    return body && body->isActiveAndEnabled() && body->isKinematic() ? body : nullptr;
}

void TrafficCar::Update() {
    if (!kinematicBody()) Drive(engine::Time::deltaTime());
}

void TrafficCar::FixedUpdate() {
    if (kinematicBody()) Drive(engine::Time::fixedDeltaTime());
}

void TrafficCar::Reflect(engine::TypeBuilder<TrafficCar>& t) {
    t.Field("lane", &TrafficCar::lane)
        .Field("cruiseSpeed", &TrafficCar::cruiseSpeed)
        .Field("deceleration", &TrafficCar::deceleration)
        .Field("stopDistance", &TrafficCar::stopDistance)
        .Field("laneHalfWidth", &TrafficCar::laneHalfWidth)
        .Field("reachRadius", &TrafficCar::reachRadius);
}

}  // namespace Traffic
