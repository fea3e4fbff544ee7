#pragma once
// Driving into water, on the player's vehicle: three kinds of water trigger, told apart by the
// tag of the volume's object, each with its own place to come back to:
//   "Water"         the city's water: one of the five spawnPoints, drawn at random
//   "airportWater"  portSpawnPoint
//   "OffroadWater"  offRoadSpawnPoint
//
// Entering a volume of one of these tags shows TextField; then, if ready, the tag's respawn
// routine starts and ready = false. A second water entry while a routine runs shows TextField
// again and starts nothing; the running routine hides it at its end. Each routine, in game time
// (a pause holds it):
//   1. show splashSound and splash; disable the follow camera (it stays where it is); wait 1 s;
//   2. hide splash and splashSound; body kinematic (the car stops dead); wait 2 s;
//   3. hide TextField; this object takes the destination's position and keeps its rotation;
//      ready = true; body dynamic (at rest); enable the follow camera.
// For "Water" the destination is spawnPoints[randomNum], randomNum drawn in step 3 by
// engine::Random::Range(0, 5) from the world's shared stream (so a seeded world replays it).
//
// Before the first frame: ready = true; hide TextField; camera = the CarPhysics::FollowCamera
// on the active object tagged "Cam"; body = the Rigidbody of the active object tagged
// "Player"; hide splash and splashSound.
//
// Links the scene may leave out (the camera's "Cam" object, the texts, the splash objects, a
// destination, the player's body): each missing one is logged as one error before the first
// frame, and the routines go on without it. A missing destination leaves the vehicle where it
// stands; the rest of the routine runs as usual.
//
// Scene fields: spawnPoints, portSpawnPoint, offRoadSpawnPoint, TextField, ready, body, camera,
// splash, splashSound, randomNum (body and camera are overwritten before the first frame).
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/car_physics/FollowCamera.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class Respawn : public engine::Behaviour {
public:
    static constexpr float kSplashSeconds = 1.0f;  ///< s of game time the splash shows
    static constexpr float kFrozenSeconds = 2.0f;  ///< s of game time the vehicle is held after it
    static constexpr int kWaterPointCount = 5;     ///< "Water" draws its point from 0..4

    static constexpr std::string_view kWaterTag = "Water";
    static constexpr std::string_view kAirportWaterTag = "airportWater";
    static constexpr std::string_view kOffroadWaterTag = "OffroadWater";
    static constexpr std::string_view kCameraTag = "Cam";

    std::vector<engine::Ref<engine::GameObject>> spawnPoints;  ///< the five points of "Water"
    engine::Ref<engine::GameObject> portSpawnPoint;            ///< the point of "airportWater"
    engine::Ref<engine::GameObject> offRoadSpawnPoint;         ///< the point of "OffroadWater"
    engine::Ref<engine::GameObject> TextField;  ///< message shown while the vehicle is in the water
    bool ready = true;                          ///< no respawn routine runs
    engine::Ref<engine::Rigidbody> body;        ///< the player's body, taken before the first frame
    engine::Ref<CarPhysics::FollowCamera>
        camera;                              ///< on the object tagged "Cam", taken before the first frame
    engine::Ref<engine::GameObject> splash;  ///< splash effect
    engine::Ref<engine::GameObject> splashSound;  ///< object whose sound plays the splash
    int randomNum = 0;                            ///< index of the "Water" point last drawn, 0..4

    engine::Routine WaterRespawnRoutine();
    engine::Routine AirportWaterRespawnRoutine();
    engine::Routine OffroadWaterRespawnRoutine();

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<Respawn>& t);

private:
    enum class Water { City, Airport, Offroad };
    engine::Routine RespawnRoutine(Water kind);
    /// Where `kind` puts the vehicle; for City this draws randomNum.
    engine::GameObject* Destination(Water kind);
    void ReportMissingLinks();
};

}  // namespace game
