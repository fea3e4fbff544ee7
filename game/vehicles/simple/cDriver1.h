#pragma once
// The full simple car: SimpleCar's drive plus windows, doors, reverse lights, skid puffs, a
// steering wheel and its read-out, two tuning keys and the drive messages.
//
// Physics step: speed (km/h, always); lights back to normal while moving; a puff of slipprefab at
// each rear wheel that slides sideways (|slip| > 0.02) above 10 km/h, removed after
// kPuffLifetime seconds; O / P move every wheel's force point up / down by 0.1 (logged as
// "wfapd: " and the front-left value); then, while canDrive, the axes, the throttle cut, reverse
// lights on a negative throttle and the drive step.
//
// Frame: tyre meshes; ":: " and wheelFR's steer angle in guiSteerAngle; the steering wheel at
// (15, 0, -steer angle); window keys X / C / V (left) and Y / U / I (right): open, close, hold
// (a hold ends all motion 1 s later, a second hold within it resumes); door keys N / M (left)
// and K / L (right). A window or door moves one step of 1/movesq or 1/rotq of its travel per
// frame. LDnegative / RDnegative mirror a side.
//
// Messages: EnableDriving and DisableDriving set and clear canDrive.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Graphic.h"
#include "game/vehicles/simple/SimpleCar.h"

namespace game {

class cDriver1 : public SimpleCar {
public:
    static constexpr float kPuffLifetime = 1.5f;  ///< s of game time a skid puff stays

    engine::Ref<engine::Transform> winL, winR;
    float ydown = 0.0f, xside = 0.0f, zside = 0.0f;  ///< full window travel (local m)
    int movesq = 100;                                ///< frames of a full window travel
    engine::Ref<engine::Transform> doorL, doorR;     ///< door hinges
    float rotamax = 45.0f;                           ///< degrees of a fully open door
    int rotq = 100;                                  ///< frames of a full door travel
    bool LDnegative = false;
    bool RDnegative = false;
    engine::Ref<engine::Transform> steeringjoint;
    float steer = 0.0f;                       ///< last "Horizontal" axis value
    engine::Ref<engine::GameObject> rLight0;  ///< lights while not reversing
    engine::Ref<engine::GameObject> rLight1;  ///< reverse lights
    engine::Ref<engine::GameObject> slipprefab;
    engine::Ref<engine::Text> guiSteerAngle;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void EnableDriving() { canDrive = true; }
    void DisableDriving() { canDrive = false; }
    void StopLeftWindow();
    void StopRightWindow();

    int windowStepL() const { return left_.step; }
    int windowStepR() const { return right_.step; }
    float doorAngleL() const { return doorAngleL_; }
    float doorAngleR() const { return doorAngleR_; }

    static void Reflect(engine::TypeBuilder<cDriver1>& t);

private:
    struct Window {
        int step = 0;  // 0 closed, -movesq fully open
        bool opening = false, closing = false, stopped = false;
    };
    struct Door {
        bool opening = false, closing = false;
    };
    void SkidPuff(engine::WheelCollider& wheel);
    void TuneForcePoints(float delta);
    void WindowKeys(engine::KeyCode open, engine::KeyCode close, engine::KeyCode hold, Window& w,
                    const char* stopMethod);
    void MoveWindow(engine::Transform& pane, Window& w, const engine::Vector3& d);
    void MoveDoor(engine::Transform& hinge, Door& door, float& angle, bool negative, float a, float turnSign);

    Window left_, right_;
    Door leftDoor_, rightDoor_;
    float doorAngleL_ = 0.0f;
    float doorAngleR_ = 0.0f;
    int doorSignL = 1;
    int doorSignR = 1;
};

}  // namespace game
