#pragma once
// The odometer, on the player's vehicle (with its own Rigidbody): adds up the distance driven in
// km over all levels and runs, keeps it under "DistanceCovered", shows it on the HUD, shows the
// unlock panel of car 2..7 while the total lies just past 5, 15, 25, 35, 45 or 60 km, shows a
// fixed camera inside "cameraFix" volumes, and carries the second copy of the vehicle sound
// switch, which the level loader and the menus call.
//
// At creation distanceTraveled = stored "DistanceCovered" (0 when never written). Before the
// first frame (after Level1Complete has put the vehicle on its spawn point): the text shows the
// total; lastPosition = the vehicle's position; body = own Rigidbody; hide the six unlock panels;
// camFix = false.
//
// Every physics step:
//   1. odometer: only while body's speed is above 1 m/s, distanceTraveled += (distance from
//      lastPosition to the vehicle's position) / 1000, lastPosition = the position, the total is
//      stored and the text reads the total with two decimals followed by " Km" ("0.25 Km").
//      At 1 m/s or less nothing is counted and lastPosition stays, so a move made meanwhile (a
//      respawn, a teleport) counts at the next faster step as the straight distance.
//   2. unlocks, for the six windows in order (both bounds exclusive, single precision):
//      5..5.01 car 2, 15..15.01 car 3, 25..25.01 car 4, 35..35.01 car 5, 45..45.01 car 6,
//      60..60.01 car 7: while the total lies inside, the car's panel is shown and its number
//      stored under "CarUnlocked" at every step. A step that jumps over a window unlocks nothing.
// The total is single precision, as stored: far from 0 small steps lose digits.
//
// Scene fields: camera, distanceTraveled, distanceTraveledText, carunlocked2_pnl ..
// carunlocked7_pnl, body, lastPosition, camFix. Required: distanceTraveledText, the six panels,
// and camera where "cameraFix" volumes exist.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class missionComplete : public engine::Behaviour {
public:
    static constexpr float kCountingSpeed = 1.0f;  ///< m/s: only faster steps count

    engine::Ref<engine::GameObject> camera;  ///< fixed camera of the "cameraFix" volumes
    float distanceTraveled = 0.0f;           ///< km, total over all runs
    engine::Ref<engine::Text> distanceTraveledText;
    engine::Ref<engine::GameObject> carunlocked2_pnl;
    engine::Ref<engine::GameObject> carunlocked3_pnl;
    engine::Ref<engine::GameObject> carunlocked4_pnl;
    engine::Ref<engine::GameObject> carunlocked5_pnl;
    engine::Ref<engine::GameObject> carunlocked6_pnl;
    engine::Ref<engine::GameObject> carunlocked7_pnl;
    engine::Ref<engine::Rigidbody> body;  ///< own body
    engine::Vector3 lastPosition;         ///< world, at the last counted step
    bool camFix = false;                  ///< the fixed camera is shown

    /// The total as the HUD shows it: two decimals and " Km".
    static std::string FormatDistance(float km);

    /// Hides the unlock panel of car 7 only (button).
    void CloseUnlock_Pnl();
    /// The vehicle sound switch (see VehicleSound.h) for this object.
    void SoundManager(bool on);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<missionComplete>& t);
};

}  // namespace game
