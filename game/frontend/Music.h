#pragma once
// Keeps the object that carries the background music ("MainSound") alive across scene loads, so
// the music plays on from scene to scene, and keeps one such object: at creation its object is
// moved to the keep-across-loads list, and when another Music not already on its way out exists
// it removes its own object. The first Music of a run therefore stays and the copy in every
// scene loaded later removes itself; of two copies that wake in the same scene the later one
// stays (both going would leave no music at all).
//
// No scene fields.
#include "engine/core/Behaviour.h"

namespace game {

class Music : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
