#pragma once
// Measures, every frame, the distance from its object to the active object tagged "Exploding"
// into distanceCar. Nothing reads the value; the component has no other effect.
//
// A level without an active "Exploding" object leaves distanceCar at its last value and logs one
// warning per component (the search is repeated each frame until an object turns up). The found
// object is kept while it stays active, so the tag search does not run every frame.
//
// Scene fields: distanceCar.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class distance : public engine::Behaviour {
public:
    float distanceCar = 0.0f;  ///< m to the "Exploding" object at the last frame that found one

    void Update() override;

    static void Reflect(engine::TypeBuilder<distance>& t);

private:
    engine::Ref<engine::GameObject> target_;
    bool warned_ = false;
};

}  // namespace game
