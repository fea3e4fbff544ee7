/*
 * Drives the car in the physics step and animates its doors, windows and steering wheel per frame.
 * FixedUpdate measures speed first, because the lights, skid puffs and throttle cut all read it,
 * and leaves before the drive part when canDrive is clear. Update shows the steer angle that
 * ApplyDrive last set. Door and window keys only set flags, which MoveDoor and MoveWindow then act
 * on one step per frame, whether or not canDrive is set.
 */
#include "game/vehicles/simple/cDriver1.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "game/common/FloatText.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

void cDriver1::Start() {
    SetUpBody();
    // MoveDoor picks its limits from the live flag while the step's sign comes from here, so
    // LDnegative and RDnegative must be set before Start and left alone afterwards.
    doorSignL = LDnegative ? -1 : 1;
    doorSignR = RDnegative ? -1 : 1;
}

void cDriver1::FixedUpdate() {
    speed = BodySpeed();

    engine::GameObject* normal = rLight0.get();
    engine::GameObject* reverse = rLight1.get();
    // Runs before the throttle test below, so while the car is driven backwards that later block
    // turns the reverse lights on again in the same step. At zero speed the lights stay as they
    // are.
    if (normal && reverse && speed > 0.0f && reverse->activeSelf()) {
        normal->SetActive(true);
        reverse->SetActive(false);
    }

    SkidPuff(*wheelRL);
    SkidPuff(*wheelRR);

    if (Input::GetKeyDown(KeyCode::O)) TuneForcePoints(0.1f);
    if (Input::GetKeyDown(KeyCode::P)) TuneForcePoints(-0.1f);

    if (!canDrive) return;
    ReadAxes();
    steer = steerValue_;
    if (speed > maxSpeed) throttleValue_ /= 100.0f;
    if (throttleValue_ < 0.0f && normal && reverse) {
        reverse->SetActive(true);
        normal->SetActive(false);
    }
    ApplyDrive();
}

void cDriver1::SkidPuff(engine::WheelCollider& wheel) {
    engine::WheelHit hit;
    wheel.GetGroundHit(hit);
    // Slip counts in both directions: at 12 km/h a slip of -0.05 makes a puff, while a speed of
    // exactly 10 does not.
    if (speed <= 10.0f || (hit.sidewaysSlip <= 0.02f && hit.sidewaysSlip >= -0.02f)) return;
    if (engine::GameObject* prefab = slipprefab.get()) {
        // Each puff goes again on its own, so a long slide never piles them up.
        engine::GameObject* puff =
            engine::Object::Instantiate(prefab, hit.point, engine::Quaternion::identity());
        engine::Object::Destroy(puff, kPuffLifetime);
    }
}

void cDriver1::TuneForcePoints(float delta) {
    for (engine::Ref<engine::WheelCollider>* w : {&wheelFL, &wheelFR, &wheelRL, &wheelRR})
        (*w)->forceAppPointDistance += delta;
    engine::Debug::Log("wfapd: " + FloatText(wheelFL->forceAppPointDistance));
}

void cDriver1::Update() {
    SyncWheelMeshes();
    if (engine::Text* text = guiSteerAngle.get()) text->text = ":: " + FloatText(wheelFR->steerAngle);
    if (engine::Transform* joint = steeringjoint.get())
        joint->setLocalRotation(engine::Quaternion::Euler(15.0f, 0.0f, -wheelFR->steerAngle));

    WindowKeys(KeyCode::X, KeyCode::C, KeyCode::V, left_, "StopLeftWindow");
    WindowKeys(KeyCode::Y, KeyCode::U, KeyCode::I, right_, "StopRightWindow");

    const float steps = static_cast<float>(movesq);
    if (engine::Transform* pane = winL.get()) {
        const Vector3 d = Vector3{xside, -ydown, -zside} / steps;
        MoveWindow(*pane, left_, LDnegative ? -d : d);
    }
    if (engine::Transform* pane = winR.get()) {
        const Vector3 e = Vector3{-xside, -ydown, -zside} / steps;
        MoveWindow(*pane, right_, RDnegative ? -e : e);
    }

    if (engine::Transform* hinge = doorL.get()) {
        if (Input::GetKeyDown(KeyCode::N)) leftDoor_ = {true, false};
        if (Input::GetKeyDown(KeyCode::M)) leftDoor_ = {false, true};
        const float a = rotamax * static_cast<float>(doorSignL) / static_cast<float>(rotq);
        MoveDoor(*hinge, leftDoor_, doorAngleL_, LDnegative, a, 1.0f);
    }
    engine::Transform* hinge = doorR.get();
    // Ends Update for a car without a right door, so code that must run for every car belongs
    // above this line.
    if (!hinge) return;
    if (Input::GetKeyDown(KeyCode::K)) rightDoor_ = {true, false};
    if (Input::GetKeyDown(KeyCode::L)) rightDoor_ = {false, true};
    const float b = rotamax * static_cast<float>(doorSignR) / static_cast<float>(rotq);
    // The right door swings the other way about its hinge.
    MoveDoor(*hinge, rightDoor_, doorAngleR_, RDnegative, b, -1.0f);
}

void cDriver1::WindowKeys(KeyCode open, KeyCode close, KeyCode hold, Window& w, const char* stopMethod) {
    if (Input::GetKeyDown(open)) {
        w.opening = true;
        w.closing = false;
    }
    if (Input::GetKeyDown(close)) {
        w.closing = true;
        w.opening = false;
    }
    if (Input::GetKeyDown(hold)) {
        if (w.stopped) {
            w.stopped = false;
        } else {
            // `stopped` pauses the pane at once, but opening and closing keep their values until
            // the delayed call clears them; that is what lets a second press resume.
            w.stopped = true;
            Invoke(stopMethod, 1.0f);
        }
    }
}

// `step` counts whole moves, so closing makes as many moves back as opening made and the pane ends
// where it began. A flag may stay set at either end, where the step limits hold the pane still.
void cDriver1::MoveWindow(engine::Transform& pane, Window& w, const Vector3& d) {
    if (w.opening && !w.stopped && w.step > -movesq) {
        pane.Translate(d, engine::Space::Self);
        --w.step;
    }
    if (w.closing && !w.stopped && w.step < 0) {
        pane.Translate(-d, engine::Space::Self);
        ++w.step;
    }
}

// `angle` carries the sign of `a`, so a mirrored door runs from 0 down to -rotamax. turnSign
// changes only the hinge rotation: a right door with a = 0.45 turns by -0.45 while its angle grows
// by 0.45, reaching 45 after about 100 frames.
void cDriver1::MoveDoor(engine::Transform& hinge, Door& door, float& angle, bool negative, float a,
                        float turnSign) {
    const bool fullyOpen = negative ? !(angle > -rotamax) : !(angle < rotamax);
    const bool closed = negative ? !(angle < 0.0f) : !(angle > 0.0f);
    if (door.opening && !fullyOpen) {
        hinge.Rotate(Vector3{0.0f, turnSign * a, 0.0f}, engine::Space::Self);
        angle += a;
    }
    if (door.closing && !closed) {
        hinge.Rotate(Vector3{0.0f, -turnSign * a, 0.0f}, engine::Space::Self);
        angle -= a;
    }
}

// `step` is kept because it records where the pane is; resetting it would shift the limits of its
// travel.
void cDriver1::StopLeftWindow() { left_ = {left_.step, false, false, false}; }

void cDriver1::StopRightWindow() { right_ = {right_.step, false, false, false}; }

// The Op names are used as text elsewhere: vehicle_enterexit sends EnableDriving and
// DisableDriving, and WindowKeys passes the two stop names to Invoke. Rename them together.
void cDriver1::Reflect(engine::TypeBuilder<cDriver1>& t) {
    using D = cDriver1;
    ReflectShared(t);
    t.Field("winL", &D::winL)
        .Field("winR", &D::winR)
        .Field("ydown", &D::ydown)
        .Field("xside", &D::xside)
        .Field("zside", &D::zside)
        .Field("movesq", &D::movesq)
        .Field("doorL", &D::doorL)
        .Field("doorR", &D::doorR)
        .Field("rotamax", &D::rotamax)
        .Field("rotq", &D::rotq)
        .Field("LDnegative", &D::LDnegative)
        .Field("RDnegative", &D::RDnegative)
        .Field("steeringjoint", &D::steeringjoint)
        .Field("steer", &D::steer)
        .Field("rLight0", &D::rLight0)
        .Field("rLight1", &D::rLight1)
        .Field("slipprefab", &D::slipprefab)
        .Field("guiSteerAngle", &D::guiSteerAngle)
        .Op("EnableDriving", &D::EnableDriving)
        .Op("DisableDriving", &D::DisableDriving)
        .Op("StopLeftWindow", &D::StopLeftWindow)
        .Op("StopRightWindow", &D::StopRightWindow);
}

}  // namespace game
