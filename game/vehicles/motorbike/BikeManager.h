#pragma once
// The motorbike package's bike switch: of its bikes, the selected one takes input (activeControl
// true) and every other is left alone to roll to a stop (false); the chase camera, when linked,
// follows the selected bike. Selection is applied before the first frame and at every change;
// key N (or NextBike()) selects the next bike, SelectBike(i) bike i (out of range: ignored).
// With skidMarks set it gives every wheel collider of its bikes a SkidMarks before the first
// frame (the bikes make their colliders at creation, so a scene cannot place them).
//
// Scene fields: bikes, camera, current, skidMarks.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/vehicles/motorbike/BikeCamera.h"
#include "game/vehicles/motorbike/BikeControl.h"

namespace game {

class BikeManager : public engine::Behaviour {
public:
    std::vector<engine::Ref<BikeControl>> bikes;
    engine::Ref<BikeCamera> camera;  ///< may be null
    int current = 0;                 ///< index of the selected bike
    bool skidMarks = true;           ///< lay skid marks under every bike's wheels

    void SelectBike(int index);
    void NextBike();

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<BikeManager>& t);

private:
    void Apply();
};

}  // namespace game
