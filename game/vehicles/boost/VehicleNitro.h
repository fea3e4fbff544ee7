#pragma once
// A nitro key for any car with a Rigidbody. Acceleration mode: while `key` is held and the
// body's speed is below maxVelocity, every physics step adds (0, 0, value) m/s² in the car's
// own frame. Impulse mode: each frame in which `key` went down while the speed is below
// maxVelocity adds (0, 0, value) m/s in the car's own frame at once (mass ignored).
//
// Scene fields: mode, value, maxVelocity, key.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Rigidbody.h"

namespace game {

enum class NitroMode : int { Acceleration = 0, Impulse = 1 };

class VehicleNitro : public engine::Behaviour {
public:
    NitroMode mode = NitroMode::Acceleration;
    float value = 10.0f;        ///< m/s² (Acceleration) or m/s per press (Impulse)
    float maxVelocity = 50.0f;  ///< m/s; no push at or above it
    engine::KeyCode key = engine::KeyCode::N;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<VehicleNitro>& t);

private:
    void Push(engine::ForceMode forceMode);
    engine::Ref<engine::Rigidbody> body;
};

}  // namespace game
