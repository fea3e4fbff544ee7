#pragma once
// The entry zone beside a simple car (a trigger collider on this object). The "Player" object
// entering it may get in: key E seats it (deactivated, at seatPoint's pose, a child of
// seatPoint), sends EnableDriving to `car` and plays a random clip of `soundsystem`; key R while
// seated puts it back out at exitPoint's pose (activated, detached) and sends DisableDriving.
// Leaving the zone while seated does not unseat the player.
//
// The engine sends no exit for an object deactivated inside a trigger, so a seated player is
// never seen leaving; E therefore also needs the player to touch the zone now (its colliders'
// bounds, or its position when it has none, overlap this object's trigger bounds), and a
// player object that has gone since it entered is forgotten.
//
// Scene fields: car, exitPoint, seatPoint, isPlayerVisible, controlling, soundsystem, guiEnter.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class vehicle_enterexit : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> car;  ///< receives EnableDriving / DisableDriving
    engine::Ref<engine::Transform> exitPoint;
    engine::Ref<engine::Transform> seatPoint;
    bool isPlayerVisible = false;  ///< the player is inside the zone
    int controlling = 0;           ///< 1 while the player is seated
    std::vector<std::shared_ptr<engine::AudioClip>> soundsystem;
    engine::Ref<engine::Text> guiEnter;  ///< shown while entry is possible

    engine::GameObject* playerObject() const { return playerObject_.get(); }

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void PlayRandomSound();

    static void Reflect(engine::TypeBuilder<vehicle_enterexit>& t);

private:
    void ShowEnter(bool on);
    bool PlayerTouchesZone(engine::GameObject& player) const;

    engine::Ref<engine::GameObject> playerObject_;
};

}  // namespace game
