#include "game/level/RespawnScript.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void RespawnScript::Resetbutton() { ++resetCount_; }

void RespawnScript::Reflect(engine::TypeBuilder<RespawnScript>& t) {
    t.Op("Resetbutton", &RespawnScript::Resetbutton);
}

}  // namespace game
