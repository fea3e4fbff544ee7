#pragma once
// Switches the police light bar (PoliceLights) of the player's vehicle: on 7 s of game time after
// the level starts, and off and on again with the button operation PoliceLightSwitch.
//
// Before the first frame: target = the object tagged "Player"; the switch-on routine begins
// (wait 7 s, then activeLight = true when target has a light bar); lightState = 1.
// PoliceLightSwitch: when target has a light bar, lightState = lightState + 1, or 0 when that
// would pass 1; activeLight = (lightState == 1). Without a light bar nothing happens. So a press
// in the first 7 s sets lightState 0 and the lights off, the routine turns them on anyway at 7 s,
// and the next press sets lightState 1 and leaves them on.
//
// Content faults: no object tagged "Player" is logged once as an error; the switch and the
// routine then do nothing.
//
// Scene fields: lightState, target (set before the first frame).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class PoliceLights;

class PoliceLighton : public engine::Behaviour {
public:
    static constexpr float kSwitchOnSeconds = 7.0f;  ///< game time from the start to lights on

    int lightState = 1;                     ///< 0 off, 1 on
    engine::Ref<engine::Transform> target;  ///< the player's vehicle

    void Start() override;
    /// Button: turns the light bar off and on.
    void PoliceLightSwitch();
    engine::Routine PoliceLightsOnRoutine();

    static void Reflect(engine::TypeBuilder<PoliceLighton>& t);

private:
    PoliceLights* Bar() const;
};

}  // namespace game
