#pragma once
// The sample aeroplane's two-axis user control: each physics step it flies the aeroplane
// controller on its object from the on-screen input layer's axes "Horizontal" (roll) and
// "Vertical" (pitch; positive lowers the nose), with no yaw and full throttle, or the air brakes
// and closing throttle while the button airBrakeButton is held (empty: never).
//
// Scene fields: airBrakeButton.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace Aeroplane {

class AeroplaneController;

class AeroplaneUserControl2Axis : public engine::Behaviour {
public:
    std::string airBrakeButton = "Fire1";

    void Awake() override;
    void FixedUpdate() override;
    static void Reflect(engine::TypeBuilder<AeroplaneUserControl2Axis>& t);

private:
    engine::Ref<AeroplaneController> aeroplane_;
};

}  // namespace Aeroplane
