#pragma once
// The continue operation of a failed level, on the scene object tagged "Respawn": the rewarded
// video calls Resetbutton when the player has watched it to the end.
//
// This is the bare operation: it only counts its calls (resetCount) until the level's recovery
// steps are built on it.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RespawnScript : public engine::Behaviour {
public:
    /// Puts the player back into the failed level.
    void Resetbutton();

    int resetCount() const { return resetCount_; }

    static void Reflect(engine::TypeBuilder<RespawnScript>& t);

private:
    int resetCount_ = 0;
};

}  // namespace game
