#include "app/DemoDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "packages/sample_input/OnScreenInput.h"

namespace app {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

/// The zone of a level object: its child "Zone", else the active object tagged "Enemy<N>".
Transform* ZoneOf(GameObject& level) {
    if (Transform* zone = level.transform()->Find("Zone")) return zone;
    const std::string& name = level.name();
    if (name.rfind("Level", 0) != 0) return nullptr;
    GameObject* tagged = GameObject::FindWithTag("Enemy" + name.substr(5));
    return tagged ? tagged->transform() : nullptr;
}

}  // namespace

DemoDriver::~DemoDriver() { SetAxes(0.0f, 0.0f, 0.0f); }

void DemoDriver::SetAxes(float steer, float pedal, float handbrake) {
    SampleInput::OnScreenInput::SetAxis(kSteerAxis, steer);
    SampleInput::OnScreenInput::SetAxis(kPedalAxis, pedal);
    SampleInput::OnScreenInput::SetAxis(kHandbrakeAxis, handbrake);
}

bool DemoDriver::FindLevel() {
    if (car_ && car_->activeInHierarchy() && level_ && level_->activeInHierarchy() && !path_.empty())
        return true;
    car_ = GameObject::FindWithTag("Player");
    level_ = GameObject::FindWithTag("Level");
    path_.clear();
    current_ = 0;
    holding_ = false;
    if (!car_ || !level_) return false;

    Transform* zone = ZoneOf(*level_);
    if (!zone) {
        if (!warned_)
            engine::Debug::LogWarning("DemoDriver: level '" + level_->name() + "' has no target zone");
        warned_ = true;
        return false;
    }
    if (Transform* route = level_->transform()->Find("Route")) {
        for (Transform* point : route->children()) path_.push_back(point->position());
    }
    // The route's first point is the spawn point, where the car stands.
    if (path_.size() > 1) current_ = 1;
    if (path_.empty() || FlatDistance(path_.back(), zone->position()) > 0.5f)
        path_.push_back(zone->position());
    return true;
}

void DemoDriver::OnFrameStart() {
    if (engine::Time::timeScale() <= 0.0f || !FindLevel()) {
        SetAxes(0.0f, 0.0f, 0.0f);
        return;
    }
    Drive();
}

void DemoDriver::Drive() {
    Transform* car = car_->transform();
    const Vector3 position = car->position();
    Vector3 forward = car->forward();
    forward.y = 0.0f;
    forward = forward.normalized();
    const Vector3 right(forward.z, 0.0f, -forward.x);

    float speed = 0.0f;  // m/s along the heading; negative backwards
    if (engine::Rigidbody* body = car_->GetComponent<engine::Rigidbody>())
        speed = Vector3::Dot(body->velocity(), forward);

    const int last = static_cast<int>(path_.size()) - 1;
    while (current_ < last && FlatDistance(position, path_[current_]) < reachRadius) ++current_;

    const Vector3 target = path_[current_];
    Vector3 toTarget = target - position;
    toTarget.y = 0.0f;
    const float bearing =
        std::atan2(Vector3::Dot(toTarget, right), Vector3::Dot(toTarget, forward)) * engine::Mathf::Rad2Deg;

    // Speed allowed here: slow enough to make the next corner, or to stop at the zone centre.
    const float toGoal = FlatDistance(position, target);
    float wanted = cruiseSpeed;
    if (current_ < last) {
        wanted = std::min(wanted, std::sqrt(cornerSpeed * cornerSpeed + 2.0f * brakeDeceleration * toGoal));
    } else {
        wanted = std::min(wanted,
                          std::sqrt(2.0f * brakeDeceleration * std::max(toGoal - stopRadius * 0.5f, 0.0f)));
    }
    // Far off the heading: turn slowly rather than run wide into a block.
    if (std::fabs(bearing) > maxSteerAngle) wanted = std::min(wanted, cornerSpeed);

    holding_ = current_ == last && toGoal <= stopRadius;
    if (holding_ || (current_ == last && std::fabs(bearing) > 100.0f && toGoal < 2.0f * stopRadius)) {
        // At the centre (or just past it): brakes on while rolling, then the handbrake only; back
        // pedal on a stopped car would reverse it.
        holding_ = true;
        SetAxes(0.0f, speed > 0.3f ? -1.0f : 0.0f, 1.0f);
        return;
    }

    float steer = engine::Mathf::Clamp(bearing / maxSteerAngle, -1.0f, 1.0f);
    float pedal = engine::Mathf::Clamp((wanted - speed) * pedalGain, -1.0f, 1.0f);
    // Back pedal only while clearly rolling forward: standing, it would select reverse.
    if (speed <= 0.5f) pedal = std::max(pedal, 0.0f);
    if (std::fabs(bearing) > 100.0f && toGoal < 25.0f) {
        // The target is behind and close (overshot): back up toward it. Reversing, the steered
        // side is still the side the car's tail swings toward.
        pedal = speed > 0.5f ? -1.0f : -0.6f;
    }
    SetAxes(steer, pedal, 0.0f);
}

}  // namespace app
