#pragma once
// The motorbike package's rider animation, on the bike's object next to BikeControl. Each frame
// the rider model (`rider`) leans into the bike's steer and sits up while reversing (Backward),
// standing or in the air (not grounded). A collision at a bike speed above crashSpeed (50) throws
// the rider off: crash is set on the bike and the rider model is left behind where the bike hit,
// tipped over. After restoreTime seconds (or at RestoreRider()) the rider is restored: the bike
// stands upright on its heading, at rest, the rider sits on bikeSetting.MainBody again at its
// pose from creation, and crash is cleared. Of BikeControl it reads grounded, speed, steer,
// currentGear, Backward and bikeSetting.MainBody, and writes crash.
//
// Scene fields: rider, crashSpeed, restoreTime, leanAngle.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/vehicles/motorbike/BikeControl.h"

namespace game {

class BikeAnimation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rider;  ///< the rider model; null: only the crash flag is kept
    float crashSpeed = 50.0f;              ///< bike speed above which a collision throws the rider off
    float restoreTime = 3.0f;              ///< s of game time before the rider is restored
    float leanAngle = 20.0f;               ///< degrees of rider lean at full steer

    /// Puts the rider back on the bike now (nothing when not crashed).
    void RestoreRider();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<BikeAnimation>& t);

private:
    engine::Ref<BikeControl> bike_;
    engine::Quaternion riderRest_ = engine::Quaternion::identity();
    engine::Vector3 riderRestPosition_;
    float crashTimer_ = 0.0f;
};

}  // namespace game
