#pragma once
// The settings records of BikeControl: plain value holders that the scene fills; a record made
// fresh holds the defaults. Scene form of each: a JSON object keyed by the field names below;
// absent keys keep the defaults, unknown keys are load errors.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class TypeRegistry;
}

namespace game {

/// Where the bike's input comes from. Any other value leaves steering, throttle, brake and
/// nitro as they are.
enum class ControlMode : int {
    simple = 1,  ///< keys and the named axes "Horizontal", "Vertical", button "Jump", the Shift keys
    touch = 2,   ///< the chase camera's hooks write accelFwd, accelBack, steerAmount, brake, shift
};

/// Transforms of the bike's model.
struct ConnectWheel {
    engine::Ref<engine::Transform> wheelFront;  ///< spun by the controller
    engine::Ref<engine::Transform> wheelBack;
    engine::Ref<engine::Transform> AxleFront;  ///< moved up and down as suspension
    engine::Ref<engine::Transform> AxleBack;
};

struct WheelSetting {
    float Radius = 0.3f;     ///< m, of each wheel collider
    float Weight = 1000.0f;  ///< kg, of each wheel collider
    float Distance = 0.2f;   ///< m: suspension travel, and the axle's travel above and below rest
};

struct BikeWheels {
    ConnectWheel wheels;
    WheelSetting setting;
};

struct BikeLights {
    std::vector<engine::Ref<engine::Light>> brakeLights;
};

struct BikeSounds {
    engine::Ref<engine::AudioSource> IdleEngine;
    engine::Ref<engine::AudioSource> LowEngine;
    engine::Ref<engine::AudioSource> HighEngine;
    engine::Ref<engine::AudioSource> lowCrash;  ///< played from its start on every collision enter
    engine::Ref<engine::AudioSource> nitro;
    engine::Ref<engine::AudioSource> switchGear;  ///< played by every gear change that happens
};

struct BikeParticles {
    /// Template of the wheel particle object (must carry a ParticleSystem); null: no wheel
    /// particles and no rolling or skid sounds.
    engine::Ref<engine::GameObject> brakeParticlePrefab;
    engine::Ref<engine::ParticleSystem> shiftParticle1;  ///< nitro exhaust
    engine::Ref<engine::ParticleSystem> shiftParticle2;
};

/// A ground surface, found by the tag of the collider under a wheel.
struct HitGround {
    std::string tag = "street";
    bool grounded = false;  ///< true: throws particles and plays groundSound while simply rolling
    std::shared_ptr<engine::AudioClip> brakeSound;      ///< while skidding on it
    std::shared_ptr<engine::AudioClip> groundSound;     ///< while rolling on it
    engine::Color brakeColor = engine::Color::white();  ///< start colour of its particles
};

struct BikeSetting {
    bool showNormalGizmos = false;
    std::vector<HitGround> hitGround;
    engine::Ref<engine::Transform> bikerMan;                       ///< rider model (camera reads it)
    std::vector<engine::Ref<engine::Transform>> cameraSwitchView;  ///< camera viewpoints
    engine::Ref<engine::Transform> MainBody;                       ///< visual body: lean and wheelie
    engine::Ref<engine::Transform> bikeSteer;                      ///< handlebar; optional
    float maxWheelie = 40.0f;                                      ///< degrees
    float speedWheelie = 30.0f;                                    ///< wheelie rise and fall rate
    float slipBrake = 3.0f;      ///< slip factor aimed at with brake and forward throttle held
    float springs = 35000.0f;    ///< N/m, both colliders
    float dampers = 4000.0f;     ///< N s/m, both colliders
    float bikePower = 120.0f;    ///< torque factor of the engine
    float shiftPower = 150.0f;   ///< torque factor while the nitro fires
    float brakePower = 8000.0f;  ///< N m
    engine::Vector3 shiftCentre{0.0f, -0.6f, 0.0f};  ///< centre of mass while not crashed
    float maxSteerAngle = 30.0f;  ///< degrees of front wheel lock; also the steering speed divisor
    float maxTurn = 1.5f;         ///< gain of the body lean
    float shiftDownRPM = 1500.0f;
    float shiftUpRPM = 4000.0f;
    float idleRPM = 700.0f;
    float stiffness = 1.0f;                                          ///< friction stiffness of both wheels
    bool automaticGear = true;                                       ///< false: manual gearbox with neutral
    std::vector<float> gears{-10.0f, 9.0f, 6.0f, 4.5f, 3.0f, 2.5f};  ///< index 0 is reverse
    float LimitBackwardSpeed = 60.0f;  ///< no drive at or above this speed in gear 0
    float LimitForwardSpeed = 220.0f;  ///< no drive at or above this speed in gears 1 and up
};

/// Registers "BikeControl", "BikeCamera", "BikeAnimation" and "BikeManager" for scene files,
/// with the engine types they build on. Null `registry`: engine::TypeRegistry::Get(). Harmless
/// again (TypeRegistry.h: modules).
void RegisterMotorbikeTypes(engine::TypeRegistry* registry = nullptr);

}  // namespace game

namespace engine {

#define CITYDRIVE_BIKE_RECORD_CODEC(T)                                                                  \
    template <>                                                                                         \
    struct FieldCodec<game::T> {                                                                        \
        static std::string Name() { return #T; }                                                        \
        static bool Read(const nlohmann::json& v, game::T& out, LinkResolver& links, std::string& err); \
        static void Remap(game::T& r, const RemapFn& remap);                                            \
    };
CITYDRIVE_BIKE_RECORD_CODEC(ConnectWheel)
CITYDRIVE_BIKE_RECORD_CODEC(WheelSetting)
CITYDRIVE_BIKE_RECORD_CODEC(BikeWheels)
CITYDRIVE_BIKE_RECORD_CODEC(BikeLights)
CITYDRIVE_BIKE_RECORD_CODEC(BikeSounds)
CITYDRIVE_BIKE_RECORD_CODEC(BikeParticles)
CITYDRIVE_BIKE_RECORD_CODEC(HitGround)
CITYDRIVE_BIKE_RECORD_CODEC(BikeSetting)
#undef CITYDRIVE_BIKE_RECORD_CODEC

}  // namespace engine
