#pragma once
// The motorbike package's chase camera, on the camera object. After all frame work it glides to
// a point `distance` behind and `height` above the followed bike and looks at it; its field of
// view widens with the bike's speed (fieldOfView + speed x fieldOfViewPerSpeed, at most
// maxFieldOfView). Key C steps through the bike's bikeSetting.cameraSwitchView viewpoints and
// back to the chase view; while the bike has crashed the camera looks at the rider
// (bikeSetting.bikerMan) instead. Key E toggles the PoliceLights of the followed object, when it
// has one (own counter from 0: the first press writes true).
//
// Hooks for the on-screen controls (scene buttons bind them): AccelForward(float) -> accelFwd,
// AccelBack(float) -> accelBack, Steer(float) -> steerAmount, Brake(bool) -> brake,
// Nitro(bool) -> shift, all on the followed bike. The driving display draws its speed (a whole
// number), gear (R, N or the number; "A" marks the automatic gearbox) and engine rpm.
//
// On-screen controls: each frame, after every control has read its touches and keys, the linked
// CarPhysics::UIButtons call the hooks: accelButton -> AccelForward(pressed), backButton ->
// AccelBack(-pressed), leftButton and rightButton -> Steer(right - left), brakeButton ->
// Brake(pressed), nitroButton -> Nitro(pressed). A hook whose buttons are not linked is left to
// whatever else calls it. The bike takes these only in ControlMode touch.
//
// Scene fields: target, distance, height, lookAtHeight, damping, fieldOfView,
// fieldOfViewPerSpeed, maxFieldOfView, showDisplay, accelButton, backButton, leftButton,
// rightButton, brakeButton, nitroButton.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vehicles/motorbike/BikeControl.h"
#include "packages/car_physics/MobileControls.h"

namespace game {

class BikeCamera : public engine::Behaviour {
public:
    engine::Ref<BikeControl> target;   ///< the followed bike; null: the camera stays put
    float distance = 5.0f;             ///< m behind the bike
    float height = 2.0f;               ///< m above it
    float lookAtHeight = 1.0f;         ///< m above its origin
    float damping = 6.0f;              ///< 1/s glide rate
    float fieldOfView = 60.0f;         ///< degrees at standstill
    float fieldOfViewPerSpeed = 0.1f;  ///< degrees per unit of bike speed
    float maxFieldOfView = 80.0f;
    bool showDisplay = true;
    engine::Ref<CarPhysics::UIButton> accelButton;  ///< forward throttle; null: hook not driven
    engine::Ref<CarPhysics::UIButton> backButton;   ///< back throttle (written negative)
    engine::Ref<CarPhysics::UIButton> leftButton;
    engine::Ref<CarPhysics::UIButton> rightButton;
    engine::Ref<CarPhysics::UIButton> brakeButton;
    engine::Ref<CarPhysics::UIButton> nitroButton;

    void AccelForward(float value);
    void AccelBack(float value);
    void Steer(float value);
    void Brake(bool held);
    void Nitro(bool held);

    /// -1 for the chase view, else the index into the bike's cameraSwitchView.
    int view() const { return view_; }
    /// The display's text, as drawn.
    std::string DisplayText() const;

    void LateUpdate() override;
    void OnGUI() override;

    static void Reflect(engine::TypeBuilder<BikeCamera>& t);

private:
    void DriveHooks();

    int view_ = -1;
    int lightPresses_ = 0;
};

}  // namespace game
