#pragma once
// The ears of the scene (usually on the main camera) and the master controls of all sound.
// The controls belong to the running world: they outlive scene loads, and a new world starts
// with the defaults. With no world they read the defaults and setting them does nothing.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    /// Master volume, 0..1 (default 1), applied by the device over every source's own volume.
    static float volume();
    /// Clamped to 0..1 (NaN gives 0).
    static void setVolume(float value);

    /// While set, every source is held where it is and silent; sources keep their own volume
    /// and playing state and go on when it is cleared.
    static bool pause();
    static void setPause(bool value);
};

}  // namespace engine
