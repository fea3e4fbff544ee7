#pragma once
// The switch between driving and flying on the flying car (a car-physics vehicle that also
// carries the sample aeroplane scripts).
//
// Every frame:
//   1. "Jump" went down (on-screen input layer): the fly request flips; the wing animator's bool
//      "isFlyMode" follows it and the jet flames get Particles(!request) (full while requested).
//      The toggle also marks the mode as changed.
//   2. No request: car mode, re-applied every frame: car controller on, aeroplane scripts off
//      (both only in the frame that marks a change), gravity on, mass 1350, drag 0.05, angular
//      drag 0.5, car panel shown, flight panel hidden.
//   3. Request, but the car controller's brake input is above 0 or the body is slower than
//      20 m/s: nothing happens (the request waits, the change stays marked). Else flight,
//      re-applied every such frame: car controller off, aeroplane scripts on (in the frame that
//      marks a change), gravity off, mass 1000, car panel hidden, flight panel shown. Drag and
//      angular drag are left as they are. Once flying, braking or slowing down changes nothing
//      until "Jump" comes again.
//
// Sound (AudioManager): entering car mode leaves every source on the car and below (hidden
// children included) audible; entering flight mutes them all except the sources on the car
// object itself whose clip is "JetEngine " or "FlightWind".
//
// The components it drives are fetched from its own object at creation; any of them, and any
// scene link, may be missing and is then skipped.
//
// Scene fields: jetParticleEffect_1, jetParticleEffect_2, carControls, flyingControls,
// wingsAnimator, isFlying (read-out).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/vehicles/flying/JetParticleEffect.h"
#include "packages/aeroplane/AeroplaneAudio.h"
#include "packages/aeroplane/AeroplaneController.h"
#include "packages/aeroplane/AeroplaneUserControl2Axis.h"
#include "packages/car_physics/CarController.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Custom {

class SwitchForSACar : public engine::Behaviour {
public:
    static constexpr float kCarMass = 1350.0f;      ///< kg
    static constexpr float kCarDrag = 0.05f;        ///< 1/s
    static constexpr float kCarAngularDrag = 0.5f;  ///< 1/s
    static constexpr float kFlightMass = 1000.0f;   ///< kg
    static constexpr float kTakeOffSpeed = 20.0f;   ///< m/s

    bool isFlying = false;  ///< flight settings applied (read by AudioManager)
    engine::Ref<KorvaStandardAssets::Vehicles::Aeroplane::JetParticleEffect> jetParticleEffect_1;
    engine::Ref<KorvaStandardAssets::Vehicles::Aeroplane::JetParticleEffect> jetParticleEffect_2;
    engine::Ref<engine::GameObject> carControls;
    engine::Ref<engine::GameObject> flyingControls;
    engine::Ref<engine::Animator> wingsAnimator;

    void AudioManager(bool mute, bool flightCall);
    void Particles(bool enable);

    /// The fly request and whether a mode change is pending (read-outs for tests and overlays).
    bool flyRequested() const { return flyModeOn; }
    bool modeChangePending() const { return modeChanged; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<SwitchForSACar>& t);

private:
    void SetCarMode(bool on);
    void SetFlightMode(bool on);

    bool flyModeOn = false;
    bool modeChanged = false;
    engine::Ref<CarPhysics::CarController> carController;
    engine::Ref<Aeroplane::AeroplaneController> aeroplaneController;
    engine::Ref<Aeroplane::AeroplaneUserControl2Axis> aeroplaneUserControl;
    engine::Ref<Aeroplane::AeroplaneAudio> aeroplaneAudio;
    engine::Ref<engine::Rigidbody> body;
};

}  // namespace Custom
