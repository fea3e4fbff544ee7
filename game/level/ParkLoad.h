#pragma once
// The park bar: sits on child 0 of the park panel (the object tagged "ParkPnl") and, every frame
// while its object is shown, drains the bar unless the player has left a trigger volume since the
// bar was last full.
//
// Every frame: triggerExit = Parktriggerexit of the Level1Complete on the object tagged "Player"
// (looked up every frame); if it is clear, the bar's fill amount drops by frame time /
// loadingTime. The image clamps the fill to 0..1, so a drained bar rests at exactly 0, which is
// what the mission's completion test asks for. A paused game (frame time 0) holds the bar. The
// refill is done by Level1Complete (it runs whether the panel is shown or not).
//
// Needs, or faults every frame it runs (logged): an active object tagged "Player" with a
// Level1Complete, and loadingBar. loadingTime must be above 0 (0 empties the bar at once).
//
// Scene fields: loadingTime, loadingBar, triggerExit.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ParkLoad : public engine::Behaviour {
public:
    float loadingTime = 3.0f;               ///< s for a full drain, and for a full refill
    engine::Ref<engine::Image> loadingBar;  ///< the bar; fill 1 full, 0 empty
    bool triggerExit = false;               ///< copy of the player's Parktriggerexit, taken every frame

    void Update() override;

    static void Reflect(engine::TypeBuilder<ParkLoad>& t);
};

}  // namespace game
