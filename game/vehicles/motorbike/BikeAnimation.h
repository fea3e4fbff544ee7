#pragma once
// The motorbike package's rider animation, on the bike's object next to BikeControl. Each frame
// the rider (bikeSetting.bikerMan) leans into the bike's steer and sits up while reversing
// (Backward) or standing. A collision at a bike speed above crashSpeed (50) while grounded throws
// the rider off: crash is set on the bike and the rider model is tipped over beside it. After
// restoreTime seconds (or at RestoreRider()) the rider is restored: the bike stands upright on
// its heading, at rest, and crash is cleared.
//
// Scene fields: crashSpeed, restoreTime, leanAngle.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "game/vehicles/motorbike/BikeControl.h"

namespace game {

class BikeAnimation : public engine::Behaviour {
public:
    float crashSpeed = 50.0f;  ///< bike speed above which a collision throws the rider off
    float restoreTime = 3.0f;  ///< s of game time before the rider is restored
    float leanAngle = 20.0f;   ///< degrees of rider lean at full steer

    /// Puts the rider back on the bike now (nothing when not crashed).
    void RestoreRider();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<BikeAnimation>& t);

private:
    engine::Ref<BikeControl> bike_;
    engine::Quaternion riderRest_ = engine::Quaternion::identity();
    float crashTimer_ = 0.0f;
};

}  // namespace game
