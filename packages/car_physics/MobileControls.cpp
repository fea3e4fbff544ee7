/*
 * Turns touches, keys and axes into the values of on-screen buttons, a steering wheel and a
 * joystick. Each control finds its screen rectangle every frame; a touch on it wins, and without
 * one the wheel and joystick fall back to named input axes. The results are kept in the controls
 * for other code to read. Two helpers read and move a control's position whether or not it has a
 * layout.
 */
#include "packages/car_physics/MobileControls.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectLayout.h"

namespace CarPhysics {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 Centre(const engine::ScreenRect& r) { return Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// Offset of `p` from the rectangle's centre, -1..1 of its half extents.
Vector2 Deflection(const engine::ScreenRect& r, Vector2 p) {
    const Vector2 c = Centre(r);
    // Half extents of at least 1 avoid a division by zero on an empty rectangle. On one 200 wide,
    // a point 50 right of the centre gives 0.5.
    const float hw = std::max(1.0f, r.width * 0.5f), hh = std::max(1.0f, r.height * 0.5f);
    return Vector2{std::clamp((p.x - c.x) / hw, -1.0f, 1.0f), std::clamp((p.y - c.y) / hh, -1.0f, 1.0f)};
}

bool TouchInside(const engine::ScreenRect& r) {
    for (int i = 0, n = Input::touchCount(); i < n; ++i) {
        // A finger lifted this frame can still be listed, so ended and cancelled touches do not
        // count as holding.
        const engine::Touch t = Input::GetTouch(i);
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled &&
            SampleInput::Contains(r, t.position))
            return true;
    }
    return false;
}

float AxisOrZero(const std::string& name) { return name.empty() ? 0.0f : Input::GetAxis(name); }

}  // namespace

// Gives the rectangle's centre in screen coordinates, or the transform's position when the control
// has no rectangle.
Vector3 ControlPosition(const engine::GameObject& control) {
    if (const auto r = SampleInput::ControlRect(control)) {
        const Vector2 c = Centre(*r);
        return Vector3{c.x, c.y, 0.0f};
    }
    return control.transform()->position();
}

void MoveControl(engine::GameObject& control, const Vector3& position) {
    auto* layout = control.GetComponent<engine::RectLayout>();
    if (!layout) {
        control.transform()->setPosition(position);
        return;
    }
    const Vector2 c = Centre(layout->rect());
    const Vector2 shift{position.x - c.x, position.y - c.y};
    // Both offsets shift by the same amount, so the control moves without changing size. Moving a
    // centre from x 100 to 130 adds 30 to each.
    layout->offsetMin = layout->offsetMin + shift;
    layout->offsetMax = layout->offsetMax + shift;
}

void UIButton::Update() {
    const auto rect = SampleInput::ControlRect(*gameObject());
    const bool held = (rect && TouchInside(*rect)) || (!key.empty() && Input::GetKey(key));
    const float dt = engine::Time::deltaTime();
    // The value ramps by rate times frame time: sensitivity 3 over 0.1 s adds 0.3, capped at 1. A
    // rate of 0 or less jumps straight to the end value.
    if (held) pressed_ = sensitivity > 0.0f ? std::min(1.0f, pressed_ + sensitivity * dt) : 1.0f;
    else pressed_ = gravity > 0.0f ? std::max(0.0f, pressed_ - gravity * dt) : 0.0f;
}

void UIButton::Reflect(engine::TypeBuilder<UIButton>& t) {
    t.Field("key", &UIButton::key)
        .Field("sensitivity", &UIButton::sensitivity)
        .Field("gravity", &UIButton::gravity);
}

void SteeringWheel::Update() {
    const auto rect = SampleInput::ControlRect(*gameObject());
    // The tracker needs a rectangle; without one the wheel still answers to its axis.
    const auto held = rect ? tracker_.Track(*rect) : std::nullopt;
    if (held) {
        // Steering comes from the sideways offset alone, not from an angle around the centre.
        value_ = Deflection(*rect, *held).x;
    } else if (const float a = AxisOrZero(axis); a != 0.0f) {
        value_ = std::clamp(a, -1.0f, 1.0f);
    } else {
        // Returns at a steady rate rather than easing: from full lock with a return speed of 2, it
        // takes half a second.
        value_ = engine::Mathf::MoveTowards(value_, 0.0f, returnSpeed * engine::Time::deltaTime());
    }
    // The angle is negated because positive z turns anticlockwise, while a positive value steers
    // right.
    transform()->setLocalEulerAngles(Vector3{0.0f, 0.0f, -value_ * maxAngle});
}

void SteeringWheel::OnDisable() {
    // Dropping the held touch and the value keeps a control hidden in mid-turn from coming back
    // still steering.
    tracker_.Release();
    value_ = 0.0f;
}

void SteeringWheel::Reflect(engine::TypeBuilder<SteeringWheel>& t) {
    t.Field("maxAngle", &SteeringWheel::maxAngle)
        .Field("returnSpeed", &SteeringWheel::returnSpeed)
        .Field("axis", &SteeringWheel::axis);
}

void Joystick::Update() {
    const auto rect = SampleInput::ControlRect(*gameObject());
    const auto held = rect ? tracker_.Track(*rect) : std::nullopt;
    if (held) {
        const Vector2 d = Deflection(*rect, *held);
        x_ = d.x;
        y_ = d.y;
    } else {
        // Unlike the wheel, the stick does not glide back: on release it takes the axis value at
        // once, 0 with no axis named.
        x_ = std::clamp(AxisOrZero(axisX), -1.0f, 1.0f);
        y_ = std::clamp(AxisOrZero(axisY), -1.0f, 1.0f);
    }
}

void Joystick::OnDisable() {
    tracker_.Release();
    x_ = y_ = 0.0f;
}

void Joystick::Reflect(engine::TypeBuilder<Joystick>& t) {
    t.Field("axisX", &Joystick::axisX).Field("axisY", &Joystick::axisY);
}

}  // namespace CarPhysics
