#pragma once
// The autoplay driver of `--autoplay`: plays the active level as a player would, only through
// the on-screen input layer's axes "Horizontal" (steer, -1 left .. 1 right), "Vertical" (pedal:
// forward drives, back brakes while rolling forward) and "Jump" (handbrake, 0..1). It never
// touches the car, its body or its controller; the car's VehicleStandardInput reads the axes.
//
// Each frame, before any callback (so that the physics steps of the frame drive with it):
//   - the car is the active object tagged "Player", the level the active object tagged "Level";
//     both are looked up again whenever the one held has gone (a scene reload);
//   - the path is the level's child "Route" (waypoints in child order, the first one being the
//     spawn point) ending on the target zone; without a "Route" the path is the zone alone (the
//     level's child "Zone", else the object tagged "Enemy" + the level's number);
//   - pure pursuit: steer toward the current waypoint, moving on once within reachRadius of it;
//     the speed is held to cruiseSpeed, to what still slows to cornerSpeed at the next corner, and
//     on the last leg to what stops at the zone centre, all at brakeDeceleration;
//   - within stopRadius of the zone centre it brakes and holds the handbrake (the park test wants
//     2 m/s or less); a stopped car never gets back pedal, which would make it reverse.
// While the game is paused (time scale 0), or with no car or no path, the axes are left at 0.
//
//   app::DemoDriver driver;          // keep it alive while the world runs
//   world.AddSystem(&driver);
//   ...
//   world.RemoveSystem(&driver);     // before the driver dies
//
// Main thread only. The axes it writes stay registered with the on-screen layer after it goes
// (SampleInput::OnScreenInput::Reset drops them); it zeroes them in its destructor.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"

namespace app {

class DemoDriver : public engine::WorldSystem {
public:
    float cruiseSpeed = 13.0f;       ///< m/s on a straight
    float cornerSpeed = 6.0f;        ///< m/s through a corner waypoint
    float brakeDeceleration = 3.0f;  ///< m/s², planned slowing toward corners and the stop
    float reachRadius = 9.0f;        ///< m in the ground plane: a corner counts as passed
    float stopRadius = 2.0f;         ///< m from the zone centre: brake to a halt and hold
    float maxSteerAngle = 35.0f;     ///< degrees of bearing that ask for full steering
    float pedalGain = 0.5f;          ///< pedal per m/s of speed error

    static constexpr const char* kSteerAxis = "Horizontal";
    static constexpr const char* kPedalAxis = "Vertical";
    static constexpr const char* kHandbrakeAxis = "Jump";

    ~DemoDriver() override;

    void OnFrameStart() override;

    /// Index in the path of the waypoint driven toward (-1 without a path).
    int currentWaypoint() const { return path_.empty() ? -1 : current_; }
    /// The path in use, world positions; the last one is the zone centre.
    const std::vector<engine::Vector3>& path() const { return path_; }
    /// Within stopRadius of the zone centre and holding the brakes.
    bool holding() const { return holding_; }

private:
    bool FindLevel();
    void Drive();
    void SetAxes(float steer, float pedal, float handbrake);

    engine::Ref<engine::GameObject> car_;
    engine::Ref<engine::GameObject> level_;
    std::vector<engine::Vector3> path_;
    int current_ = 0;
    bool holding_ = false;
    bool warned_ = false;
};

}  // namespace app
