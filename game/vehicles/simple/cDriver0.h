#pragma once
// The plain simple car: SimpleCar's drive step every physics step while canDrive (set by the
// scene; it has no drive messages), tyre meshes synced every frame.
#include "game/vehicles/simple/SimpleCar.h"

namespace game {

class cDriver0 : public SimpleCar {
public:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<cDriver0>& t);
};

}  // namespace game
