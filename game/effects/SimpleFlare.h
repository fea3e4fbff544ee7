#pragma once
// A flare that faces the camera while seen and grows with its distance to the main camera:
// Positive multiplies the base scale by multiplier x distance / 100 on the chosen axes, Negative
// adds distance / 100 x multiplier. Beyond `distance` it keeps its last scale. With `Raycast`,
// every `updateInterval` seconds of game time (the first check one interval after start) a line
// from the flare to the camera decides whether its renderer is shown (nothing in between).
//
// Mended: with no main camera at start the flare stands still and is never checked (no fault).
//
// Scene fields: flareType (0 Negative, 1 Positive), axis (0 X, 1 Y, 2 XY), multiplier, distance,
// updateInterval, Raycast.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SimpleFlare : public engine::Behaviour {
public:
    enum class FlareType : int { Negative = 0, Positive = 1 };
    enum class FlareAxis : int { X = 0, Y = 1, XY = 2 };

    FlareType flareType = FlareType::Negative;
    FlareAxis axis = FlareAxis::X;
    float multiplier = 3.0f;
    float distance = 1000.0f;
    float updateInterval = 0.3f;
    bool Raycast = true;

    bool isVisible() const { return isVisible_; }
    bool inRange() const { return inRange_; }
    float cameraDistance() const { return cameraDistance_; }

    /// The local scale for base scale `b` at distance `d`.
    static engine::Vector3 ScaleAt(FlareType type, FlareAxis axis, float multiplier, const engine::Vector3& b,
                                   float d);

    void Start() override;
    void Update() override;
    void OnBecameVisible() override { isVisible_ = true; }
    void OnBecameInvisible() override { isVisible_ = false; }
    engine::Routine OcclusionCheck();

    static void Reflect(engine::TypeBuilder<SimpleFlare>& t);

private:
    bool isVisible_ = false;
    bool inRange_ = false;
    float cameraDistance_ = 0.0f;
    engine::Ref<engine::Transform> cameraTransform_;
    engine::Ref<engine::GameObject> flareObject_;
    engine::Vector3 baseScale_ = engine::Vector3::one();
    bool scaleMultiplies_ = false;
    engine::Ref<engine::MeshRenderer> flareRenderer_;
};

}  // namespace game
