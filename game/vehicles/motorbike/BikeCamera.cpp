/*
 * Steers a camera after a BikeControl and passes the on-screen controls on to that bike.
 * LateUpdate does the work of a frame: it writes the linked buttons through the hooks, handles the
 * view and light keys, sets the field of view, then either copies a fixed viewpoint or glides
 * toward the chase point. The hooks store plain values in the bike's public fields, and the bike
 * acts on them in its own physics step. With no target, the hooks, LateUpdate and the display do
 * nothing.
 */
#include "game/vehicles/motorbike/BikeCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUI.h"
#include "game/vehicles/police/PoliceLights.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void BikeCamera::AccelForward(float value) {
    if (BikeControl* bike = target.get()) bike->accelFwd = value;
}
void BikeCamera::AccelBack(float value) {
    if (BikeControl* bike = target.get()) bike->accelBack = value;
}
void BikeCamera::Steer(float value) {
    if (BikeControl* bike = target.get()) bike->steerAmount = value;
}
void BikeCamera::Brake(bool held) {
    if (BikeControl* bike = target.get()) bike->brake = held;
}
void BikeCamera::Nitro(bool held) {
    if (BikeControl* bike = target.get()) bike->shift = held;
}

// A linked button writes its value on every call, pressed or not, so letting go sends 0 or false
// and no control stays on. If just one steering button is linked, the other counts as 0.
void BikeCamera::DriveHooks() {
    using CarPhysics::UIButton;
    auto value = [](const engine::Ref<UIButton>& b) { return b ? b->pressed() : 0.0f; };
    if (accelButton) AccelForward(value(accelButton));
    if (backButton) AccelBack(-value(backButton));
    if (leftButton || rightButton) Steer(value(rightButton) - value(leftButton));
    if (brakeButton) Brake(value(brakeButton) > 0.0f);
    if (nitroButton) Nitro(value(nitroButton) > 0.0f);
}

void BikeCamera::LateUpdate() {
    BikeControl* bike = target.get();
    if (!bike) return;
    DriveHooks();
    const auto& views = bike->bikeSetting.cameraSwitchView;

    if (engine::Input::GetKeyDown(engine::KeyCode::C)) {
        // With two viewpoints the presses run -1, 0, 1, -1. With an empty list the view stays at
        // -1.
        view_ = view_ + 1 < static_cast<int>(views.size()) ? view_ + 1 : -1;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::E)) {
        if (auto* lights = bike->gameObject()->GetComponent<PoliceLights>())
            lights->activeLight = (lightPresses_++ % 2) == 0;
    }

    // With the default fields, speed 100 gives 60 + 10 = 70 degrees, and the cap of 80 is reached
    // at speed 200.
    if (auto* camera = gameObject()->GetComponent<engine::Camera>())
        camera->fieldOfView = Mathf::Min(fieldOfView + bike->speed * fieldOfViewPerSpeed, maxFieldOfView);

    Transform* self = transform();
    const Transform* followed = bike->transform();
    // The index is checked again each frame because the list belongs to the bike and may have
    // shrunk, or the entry may be null. In both cases the chase view below is used while view_
    // keeps its value.
    if (view_ >= 0 && view_ < static_cast<int>(views.size()) && views[static_cast<std::size_t>(view_)]) {
        const Transform* point = views[static_cast<std::size_t>(view_)].get();
        self->setPosition(point->position());
        self->setRotation(point->rotation());
        return;
    }

    // The heading is flattened so that a wheelie or a slope does not swing the camera up or down.
    // A bike pointing straight up leaves no heading, and world forward stands in for it.
    Vector3 heading = followed->forward();
    heading.y = 0.0f;
    heading = heading.normalized();
    if (heading == Vector3::zero()) heading = Vector3::forward();
    const Vector3 goal = followed->position() - heading * distance + Vector3::up() * height;
    // At damping 6 and a frame of 1/60 s the camera covers a tenth of the remaining way. The clamp
    // makes a very long frame land on the goal instead of overshooting it.
    const float t = Mathf::Clamp01(damping * engine::Time::deltaTime());
    self->setPosition(Vector3::Lerp(self->position(), goal, t));

    Vector3 lookAt = followed->position() + Vector3::up() * lookAtHeight;
    if (bike->crash && bike->bikeSetting.bikerMan) lookAt = bike->bikeSetting.bikerMan->position();
    const Vector3 toward = lookAt - self->position();
    // A camera sitting on the look-at point has no direction to look in, so it keeps its rotation
    // for that frame.
    if (toward.magnitude() > 1e-3f) self->setRotation(Quaternion::LookRotation(toward));
}

namespace {
std::string GearText(const BikeControl& bike) {
    if (bike.currentGear == 0) return bike.NeutralGear ? "N" : "R";
    return std::to_string(bike.currentGear);
}
}  // namespace

std::string BikeCamera::DisplayText() const {
    const BikeControl* bike = target.get();
    if (!bike) return {};
    // The casts cut off the fraction: 59.9 is shown as 59.
    return "Speed " + std::to_string(static_cast<int>(bike->speed)) + "  Gear " + GearText(*bike) +
           (bike->bikeSetting.automaticGear ? " A" : "") + "  RPM " +
           std::to_string(static_cast<int>(bike->motorRPM));
}

void BikeCamera::OnGUI() {
    if (!showDisplay || !target) return;
    engine::GUI::Box(engine::Rect(10.0f, 10.0f, 320.0f, 30.0f), DisplayText());
}

void BikeCamera::Reflect(engine::TypeBuilder<BikeCamera>& t) {
    using C = BikeCamera;
    t.Field("target", &C::target)
        .Field("distance", &C::distance)
        .Field("height", &C::height)
        .Field("lookAtHeight", &C::lookAtHeight)
        .Field("damping", &C::damping)
        .Field("fieldOfView", &C::fieldOfView)
        .Field("fieldOfViewPerSpeed", &C::fieldOfViewPerSpeed)
        .Field("maxFieldOfView", &C::maxFieldOfView)
        .Field("showDisplay", &C::showDisplay)
        .Field("accelButton", &C::accelButton)
        .Field("backButton", &C::backButton)
        .Field("leftButton", &C::leftButton)
        .Field("rightButton", &C::rightButton)
        .Field("brakeButton", &C::brakeButton)
        .Field("nitroButton", &C::nitroButton)
        .Op("AccelForward", &C::AccelForward)
        .Op("AccelBack", &C::AccelBack)
        .Op("Steer", &C::Steer)
        .Op("Brake", &C::Brake)
        .Op("Nitro", &C::Nitro);
}

}  // namespace game
