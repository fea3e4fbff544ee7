#pragma once
// The mission of a level, on the player's vehicle (the object tagged "Player", with its own
// Rigidbody): it puts the vehicle on the level's spawn point, opens the park panel when the
// vehicle stops in the level's target zone, completes the level when the park bar has drained,
// ends it on a crash into the explosive obstacle, and owns the six mission flags that the level
// timer (TimerReduce) and the continue operation read and write.
//
// Start order: runs before every other game component (execution order -100) so that the
// odometer, the direction arrow and the countdown see the vehicle already on the spawn point.
// The level loader (order -200) has activated the level object by then.
//
// Opening step, before the first frame, in this order: levelComplete = false; PlayerSpawn =
// child 0 of the object tagged "Level"; Park = the ParkLoad on child 0 of the object tagged
// "ParkPnl" (found by tag, so the panel must be active in the scene as loaded; it is hidden below);
// PartyParticles = child 3 and Camerafinish = child 4 of child 1 of the level object; the vehicle
// takes PlayerSpawn's world position and rotation; body = own Rigidbody; hide LevelCompleted;
// firstTime = true; hide the park panel (ParkLoad), RatePnl, Gameoverpnl and CrashPnl;
// Parktriggerexit = false; hide Camerafinish; ParkpnlDeactivate, Parkpnldisable, moneyadd = false.
//
// Target zone: every physics step, for every trigger volume the vehicle is inside (one pass per
// reported pair), a pass of TargetZoneRoutine runs:
//   1. if levelComplete is set, it first waits one frame;
//   2. if the volume's tag is "Enemy1".."Enemy20" (level N, exact text): Parkpnldisable = true,
//      and if the park bar's fill is exactly 0 the completion sequence of level N runs:
//      ShowLevelCompleteEffects; store N under "SavedLevel<N>"; wait 3 s (level 5: 6 s, then 3 s);
//      if firstTime: moneyadd = true, firstTime = false; show LevelCompleted; wait 3 s; time
//      scale 0; SoundManager(false);
//   3. the park test (ends every pass, also one that completed): if Speedd's speed is 2 m/s or
//      less, Parkpnldisable is set and ParkpnlDeactivate is clear: show the park panel,
//      levelComplete = true.
// The zone follows the volume's tag, not the loaded level ("Enemy7" completes level 7 anywhere).
// Waits are game time: a pause holds every waiting pass. Passes keep starting while the vehicle
// stays in the zone; each one that finds the bar empty repeats the completion, but only the first
// raises the reward flag, and the first to reach the end pauses the game.
//
// Leaving any trigger volume: levelComplete = false, Parktriggerexit = true. Every frame while
// Parktriggerexit is set the bar refills by frame time / Park.loadingTime; once it is full the
// park panel is hidden and Parktriggerexit cleared.
// Entering a volume tagged "PoliceStart" enables Policecar.
// First contact with a collider whose object is tagged "Exploding" (the crash): body kinematic;
// show CrashPnl; levelComplete = true; GameOverRoutine starts; hide the park panel;
// ParkpnlDeactivate = true; Parkpnldisable = false. GameOverRoutine: wait 3 s; firstTime =
// false; hide CrashPnl; show Gameoverpnl; time scale 0; SoundManager(false).
//
// Required of the scene (a missing one faults the callback that needs it; the fault is logged):
// the level object tagged "Level" with children 0 and 1 (child 1 with at least five children),
// the object tagged "ParkPnl" with a ParkLoad (and its loadingBar) on child 0, and the links
// LevelCompleted, ParkLoad, Gameoverpnl, CrashPnl, RatePnl; Policecar only where a "PoliceStart"
// volume exists.
//
// Scene fields: every field below, by its name. The opening step overwrites PlayerSpawn, Park,
// PartyParticles, Camerafinish, Speedd (at creation), body and the six flags.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/level/ParkLoad.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Level1Complete : public engine::Behaviour {
public:
    static constexpr float kParkSpeed =
        2.0f;  ///< m/s: at or below it a stop in the zone opens the park panel

    engine::Ref<engine::GameObject> LevelCompleted;  ///< completion panel
    engine::Ref<engine::Transform> PlayerSpawn;      ///< child 0 of the level object
    bool levelComplete = false;                      ///< halted: the level timer stands still
    bool firstTime = false;                          ///< the completion reward is still due
    engine::Ref<engine::GameObject> ParkLoad;        ///< the park panel (an object, not the component)
    engine::Ref<engine::GameObject> Gameoverpnl;     ///< game-over panel
    engine::Ref<game::ParkLoad> Park;                ///< the park bar
    engine::Ref<engine::GameObject> CrashPnl;        ///< shown from the crash until game over
    engine::Ref<engine::GameObject>
        PartyParticles;                            ///< celebration particles: child 3 of child 1 of the level
    engine::Ref<engine::GameObject> Camerafinish;  ///< finish camera: child 4 of child 1 of the level
    engine::Ref<engine::Rigidbody> Speedd;         ///< own body; its speed gates the park panel
    engine::Ref<engine::Animator> Policecar;       ///< enabled on entering "PoliceStart"
    engine::Ref<engine::GameObject> RatePnl;       ///< hidden at start; nothing here shows it
    engine::Ref<engine::Rigidbody> body;           ///< own body; made kinematic at completion and crash
    bool Parktriggerexit = false;                  ///< the park bar is refilling
    bool Parkpnldisable = false;                   ///< the vehicle has been in the target zone
    bool moneyadd = false;                         ///< a completion reward waits to be paid (by TimerReduce)
    bool ParkpnlDeactivate = false;                ///< the park panel may not open (after a crash)

    /// The vehicle sound switch (see VehicleSound.h) for this object.
    void SoundManager(bool on);
    /// levelComplete = true; hide the park panel; show PartyParticles; body kinematic; show Camerafinish.
    void ShowLevelCompleteEffects();
    /// The crash routine (wait 3 s, then game over); the crash starts it.
    engine::Routine GameOverRoutine();
    /// One pass of the target-zone test for the volume `zone` the vehicle is inside.
    engine::Routine TargetZoneRoutine(engine::Ref<engine::Collider> zone);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<Level1Complete>& t);

private:
    void ParkTest();
};

}  // namespace game
