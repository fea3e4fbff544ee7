#pragma once
// The flying car's wing mesh: Wingsopen widens it and Wingsclose narrows it by one fixed step of
// local x scale. Only the wing animation's events or scene buttons call them.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class wings : public engine::Behaviour {
public:
    static constexpr float kStep = 0.524877f;  ///< local x scale units

    void Wingsopen();
    void Wingsclose();

    static void Reflect(engine::TypeBuilder<wings>& t);
};

}  // namespace game
