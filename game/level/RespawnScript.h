#pragma once
// The continue operation, on the scene object tagged "Respawn": the rewarded video calls
// Resetbutton once for each video watched to the end, and the failed level runs again.
//
// Before the first frame: Player = the active object tagged "Player"; mission = its
// Level1Complete; ExtraTime = the TimerReduce of the active object tagged "Level"; playerBody =
// Player's Rigidbody.
//
// Resetbutton, in this order:
//   1. time scale 1;
//   2. Player takes SpawnPoint's world position and rotation (a teleport: a dynamic body keeps
//      its velocity, and the odometer counts the jump as distance);
//   3. hide FellPanel (only that panel: the other result panels stay as they are);
//   4. Timeadd = min(ExtraTime.timeLeft + BonusTime, ExtraTime.StartTime); ExtraTime.timeLeft =
//      Timeadd (limit 120: 10 s left gives 70, 90 gives 120, -0.01 after time-up gives 59.99);
//   5. playerBody dynamic;
//   6. mission.SoundManager(true);
//   7. mission.levelComplete = false, firstTime = true (a later completion pays again, once),
//      Parkpnldisable = false, ParkpnlDeactivate = false.
// The park bar, the reward flag moneyadd and the fuel state are left as they are.
//
// Links the scene may leave out (SpawnPoint, FellPanel, the player with its mission and body,
// the level's timer) are logged as one error before the first frame; Resetbutton then does the
// steps it has the links for. Called before the first frame, it takes its links first.
//
// Scene fields: SpawnPoint, Player, FellPanel, mission, ExtraTime, BonusTime, Timeadd,
// playerBody (Player, mission, ExtraTime and playerBody are overwritten before the first frame).
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Level1Complete.h"
#include "game/level/TimerReduce.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class RespawnScript : public engine::Behaviour {
public:
    static constexpr std::string_view kTag = "Respawn";  ///< the tag of the object that carries it

    engine::Ref<engine::Transform> SpawnPoint;  ///< the continue point (moved by checkpoints)
    engine::Ref<engine::GameObject> Player;     ///< the object tagged "Player"
    engine::Ref<engine::GameObject> FellPanel;  ///< the panel the continue hides
    engine::Ref<Level1Complete> mission;        ///< the player's mission
    engine::Ref<TimerReduce> ExtraTime;         ///< the level's timer
    float BonusTime = 60.0f;                    ///< s a continue adds, up to the level's limit
    float Timeadd = 0.0f;                       ///< s: the time left the last continue set
    engine::Ref<engine::Rigidbody> playerBody;  ///< the player's body

    /// The continue (see the file comment).
    void Resetbutton();

    void Start() override;

    static void Reflect(engine::TypeBuilder<RespawnScript>& t);

private:
    void TakeLinks();
    bool linksTaken_ = false;
};

}  // namespace game
