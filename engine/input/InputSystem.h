#pragma once
// The frame's input: an ordinary world system. At the start of every frame (before any callback)
// it polls the source, keeps last frame's state for the edges and advances the world's axis
// glides. Adding it to a world makes it that world's input; game code reads it through Input::.
//
//   world.AddSystem(std::make_unique<InputSystem>(&script));
//
// A world has at most one input system (a second one is a programmer error; without asserts the
// newer one wins). Attaching restarts the axis values at 0; removing it leaves the world with no
// input (every read false / 0).
#include <string>
#include <unordered_set>

#include "engine/core/WorldSystem.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputSystem;

/// The world's input state (World::Service): which system feeds it, the loaded axes with their
/// values, the settings and the names already reported as unknown (one error per name per world).
struct InputService {
    InputSystem* system = nullptr;  ///< null: no input, reads are false / 0
    AxisSet axes;
    bool mouseAsTouch = true;
    std::unordered_set<std::string> reportedKeys;
    std::unordered_set<std::string> reportedAxes;
};

class InputSystem : public WorldSystem {
public:
    /// `source` may be null (nothing is ever held); not owned, it must outlive the system.
    explicit InputSystem(InputSource* source) : source_(source) {}

    void OnAttached(World& world) override;
    void OnDetached(World& world) override;
    void OnFrameStart() override;

    const InputState& current() const { return current_; }
    const InputState& previous() const { return previous_; }

private:
    InputSource* source_;
    World* world_ = nullptr;
    InputState current_;
    InputState previous_;
};

}  // namespace engine
