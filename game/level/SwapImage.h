#pragma once
// Toggles the colour of a button's image between two colours on each press. Before the first
// frame toggled = false. ShiftClicked (button operation): the Image on the same object takes
// onImage when toggled is set and offImage when it is clear, then toggled flips; so the first
// press shows offImage and the second onImage. Without an Image on the object the press only
// flips toggled, and that is logged once as an error.
//
// Scene fields: onImage, offImage, toggled.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SwapImage : public engine::Behaviour {
public:
    engine::Color onImage = engine::Color::white();
    engine::Color offImage = engine::Color::white();
    bool toggled = false;

    void Start() override;
    /// Button: shows the other colour.
    void ShiftClicked();

    static void Reflect(engine::TypeBuilder<SwapImage>& t);

private:
    bool warnedNoImage_ = false;
};

}  // namespace game
