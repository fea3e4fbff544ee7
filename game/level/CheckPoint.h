#pragma once
// A checkpoint trigger: the first time a collider whose object is tagged "Players" enters it,
// the continue point SpawnPoint takes the checkpoint's world position and rotation and the
// checkpoint's object is destroyed (at the end of the frame), so each checkpoint counts once.
// The scene wires SpawnPoint to the same transform as RespawnScript.SpawnPoint.
//
// A checkpoint without a SpawnPoint logs one error when it is passed and still goes away.
//
// Scene fields: SpawnPoint.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CheckPoint : public engine::Behaviour {
public:
    static constexpr std::string_view kPassengerTag = "Players";  ///< the only tag a checkpoint reacts to

    engine::Ref<engine::Transform> SpawnPoint;  ///< the continue point this checkpoint moves

    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<CheckPoint>& t);
};

}  // namespace game
