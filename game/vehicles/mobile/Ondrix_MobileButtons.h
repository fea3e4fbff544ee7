#pragma once
// The on-screen control panel of the car-physics vehicles. It applies the stored control scheme
// ("Controlvalue": 0 touch buttons, 1 tilt, 2 steering wheel) to the package before the first
// frame, shows the controls of the scheme in force, reads them every frame and writes gas,
// brake, steer, handbrake and boost into the package's active player vehicle. It does all this
// only while the package's controller type is the mobile type.
//
// Per frame, by the package's mobile controller value (3, joystick, only when set elsewhere):
//   0 touch: left/right buttons shown, brake button back home when the left button was hidden;
//   1 tilt: steer from the device's sideways acceleration x the tilt sensitivity, the brake
//     button sits where the left button is, left/right hidden;
//   2 wheel: the steering wheel shown (brake button home when it was hidden), the wheel
//     layout's boost button instead of the plain one;
//   3 joystick: the joystick shown (brake button home when it was hidden).
// Then gas = gas + gradual gas (not clamped), boost = both boost buttons clamped to 0..1, steer =
// right - left + wheel + tilt + joystick (not clamped), and the values are written when the
// active vehicle canControl and is not externallyControlled. nosAvailable follows the vehicle
// (one frame late for the buttons) even when nothing is written.
//
// ControlSelect("TouchScreen" | "Tilt" | "Steering") switches the package's layout at once and
// stores nothing: the next start uses the stored scheme again.
//
// Missing controls are skipped and read 0. The schemes that move or hide the left and right
// buttons, the brake button and the steering wheel need them: when one is missing the panel
// logs one error naming it and runs the rest of the frame without it.
//
// Scene fields: gasButton, gradualGasButton, brakeButton, leftButton, rightButton,
// steeringWheel, handbrakeButton, NOSButton, NOSButtonSteeringWheel, gearButton, joystick,
// Controls.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "packages/car_physics/CarPhysicsSettings.h"
#include "packages/car_physics/MobileControls.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Ondrix_MobileButtons : public engine::Behaviour {
public:
    engine::Ref<CarPhysics::UIButton> gasButton;
    engine::Ref<CarPhysics::UIButton> gradualGasButton;
    engine::Ref<CarPhysics::UIButton> brakeButton;
    engine::Ref<CarPhysics::UIButton> leftButton;
    engine::Ref<CarPhysics::UIButton> rightButton;
    engine::Ref<CarPhysics::SteeringWheel> steeringWheel;
    engine::Ref<CarPhysics::UIButton> handbrakeButton;
    engine::Ref<CarPhysics::UIButton> NOSButton;
    engine::Ref<CarPhysics::UIButton> NOSButtonSteeringWheel;
    engine::Ref<engine::GameObject> gearButton;
    engine::Ref<CarPhysics::Joystick> joystick;
    int Controls = 0;  ///< stored control scheme, 0..2

    void ControlSelect(const std::string& choice);
    void HideAllControls();
    void ShowMobileControls();
    void ApplyControllerVisibility();
    CarPhysics::Settings* GetSettings();
    static float ButtonValue(const CarPhysics::UIButton* button);
    void PushInputsToVehicle();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Ondrix_MobileButtons>& t);

private:
    bool IsMobile();
    void ApplyScheme(int scheme);
    /// The control's object when present; else null, logging `name` once as missing.
    engine::GameObject* Needed(engine::Component* control, const char* name);

    CarPhysics::Settings* cachedSettings = nullptr;
    float gasValue = 0.0f, brakeValue = 0.0f, leftValue = 0.0f, rightValue = 0.0f, wheelSteerValue = 0.0f,
          handbrakeValue = 0.0f, boostValue = 0.0f, tiltSteerValue = 0.0f, joystickSteerValue = 0.0f;
    bool nosAvailable = false;
    engine::Vector3 brakeButtonHome;
    int controllerHandler_ = 0;
    int vehicleHandler_ = 0;
    unsigned missingLogged_ = 0;  // bit per control name logged as missing
};

}  // namespace game
