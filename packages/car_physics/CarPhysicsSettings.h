#pragma once
// The car-physics package's settings object and its scene manager, as one service of the running
// world: which controller drives the player's vehicle (keyboard, mobile on-screen controls or a
// gamepad), which mobile layout is in force, the tilt sensitivity, and the active player vehicle.
//
// Mobile controller values: 0 touch-screen buttons, 1 tilt, 2 on-screen steering wheel,
// 3 joystick. SetMobileController takes 0..3 and logs each change; other values are refused with
// an error log and change nothing.
//
// Events: mainControllerChanged is raised by SetControllerType when the type changes,
// activeVehicleChanged by SetActivePlayerVehicle when the vehicle changes (null included).
// Handlers without arguments; Add gives the handle Remove takes.
//
// No world: Get() is null and the static helpers do nothing.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace CarPhysics {

class CarController;

enum class ControllerType : int { Keyboard = 0, Mobile = 1, Gamepad = 2 };

struct Settings {
    ControllerType controllerType = ControllerType::Mobile;
    int mobileController = 0;      ///< 0..3, see above
    float tiltSensitivity = 1.5f;  ///< steer per g of sideways device acceleration
};

class SceneManager {
public:
    /// The running world's instance, or null with no world.
    static SceneManager* Get();

    Settings settings;
    engine::Event<> mainControllerChanged;
    engine::Event<> activeVehicleChanged;

    /// The active player vehicle, or null (none set, or it was destroyed).
    CarController* activePlayerVehicle() const { return activeVehicle_.get(); }
    void SetActivePlayerVehicle(CarController* vehicle);
    void SetControllerType(ControllerType type);

private:
    engine::Ref<CarController> activeVehicle_;
};

/// The settings object of the running world (null with no world).
Settings* GetSettings();
/// Sets the mobile layout (0..3) and logs "Mobile controller set to N"; refuses other values.
void SetMobileController(int value);

}  // namespace CarPhysics
