#pragma once
// The frame's input: at the start of every frame (before any callback) it polls the source,
// keeps last frame's state for the edges and advances the axis glides. Input::Install makes one;
// game code reads it through Input::.
#include "engine/core/WorldSystem.h"
#include "engine/input/InputAxes.h"
#include "engine/input/InputSource.h"

namespace engine {

class InputSystem : public WorldSystem {
public:
    /// `source` may be null (nothing is ever held); neither pointer is owned, both must outlive
    /// the system.
    InputSystem(InputSource* source, AxisSet* axes) : source_(source), axes_(axes) {}

    void OnFrameStart() override;

    const InputState& current() const { return current_; }
    const InputState& previous() const { return previous_; }

private:
    InputSource* source_;
    AxisSet* axes_;
    InputState current_;
    InputState previous_;
};

}  // namespace engine
