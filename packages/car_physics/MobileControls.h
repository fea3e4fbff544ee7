#pragma once
// The car-physics package's on-screen controls, each on a UI object with a RectLayout (the mouse
// counts as a touch, Input.h). A hidden control (object inactive, component disabled) reads 0
// and lets go of its finger.
//
//   UIButton: pressed() is 1 while a touch is inside its rectangle or its `key` is held, else 0;
//     with a sensitivity or gravity above 0 it rises or falls at that rate per second instead.
//   SteeringWheel: a finger that went down on the wheel steers by its sideways offset from the
//     centre, -1..1 of half the width; let go, the wheel returns to 0 at returnSpeed per second.
//     Without a finger the engine axis `axis` (when named and not 0) steers instead. The wheel
//     turns on screen by up to maxAngle degrees.
//   Joystick: like the wheel in both directions (horizontal(), vertical()), back to 0 at once.
//
// Positions: a control's position is the centre of its rectangle in screen pixels (z 0), or its
// transform's world position when it has no RectLayout; MoveControl shifts the rectangle (or the
// transform) so that its centre lands on a position.
//
// Scene fields: UIButton key, sensitivity, gravity; SteeringWheel maxAngle, returnSpeed, axis;
// Joystick axisX, axisY.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "packages/sample_input/OnScreenControls.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace CarPhysics {

engine::Vector3 ControlPosition(const engine::GameObject& control);
void MoveControl(engine::GameObject& control, const engine::Vector3& position);

class UIButton : public engine::Behaviour {
public:
    std::string key;           ///< key name (KeyCode.h) that also presses the button; empty: none
    float sensitivity = 0.0f;  ///< 1/s rise while held; 0: at once
    float gravity = 0.0f;      ///< 1/s fall once let go; 0: at once

    float pressed() const { return pressed_; }
    bool isPressed() const { return pressed_ > 0.0f; }

    void Update() override;
    void OnDisable() override { pressed_ = 0.0f; }
    static void Reflect(engine::TypeBuilder<UIButton>& t);

private:
    float pressed_ = 0.0f;
};

class SteeringWheel : public engine::Behaviour {
public:
    float maxAngle = 180.0f;   ///< degrees the drawn wheel turns at full steer
    float returnSpeed = 4.0f;  ///< 1/s back to the centre once let go
    std::string axis;          ///< engine axis that steers without a finger; empty: none

    float steerValue() const { return value_; }

    void Update() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<SteeringWheel>& t);

private:
    SampleInput::TouchTracker tracker_;
    float value_ = 0.0f;
};

class Joystick : public engine::Behaviour {
public:
    std::string axisX;  ///< engine axes read without a finger; empty: none
    std::string axisY;

    float horizontal() const { return x_; }
    float vertical() const { return y_; }

    void Update() override;
    void OnDisable() override;
    static void Reflect(engine::TypeBuilder<Joystick>& t);

private:
    SampleInput::TouchTracker tracker_;
    float x_ = 0.0f;
    float y_ = 0.0f;
};

}  // namespace CarPhysics
