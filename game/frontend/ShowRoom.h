#pragma once
// A turntable: turns its object about the world's vertical axis through the origin and shows
// one of its children at a time.
//
// Every frame: a turn of kDegreesPerSecond x the frame's game time about the downward axis
// (so it stands still while paused); then the right arrow key pressed in this frame calls Next
// and the left arrow key pressed in this frame calls Previous.
//
// Next / Previous hide the child at currentIndex, move currentIndex one on or back with
// wrapping over the children, and show the new one. With one child it stays shown; with none
// they do nothing.
//
// Scene fields: currentIndex.
#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class ShowRoom : public engine::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 10.0f;  ///< turn rate, degrees per second of game time

    int currentIndex = 0;  ///< the child shown

    /// `value` wrapped into min..max over its max - min + 1 values: one past max gives min, one
    /// before min gives max. With max equal to min (or below it) the result is min.
    static int WrapIndex(int value, int min, int max);

    void Next();
    void Previous();

    void Update() override;

    static void Reflect(engine::TypeBuilder<ShowRoom>& t);

private:
    void Step(int by);
};

}  // namespace game
