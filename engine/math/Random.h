#pragma once
// Seedable pseudo-random numbers (xorshift128). The same seed always gives the same sequence
// on every platform, so gameplay randomness can be replayed.
//
// The static API draws from the running world's stream and is not thread-safe: call it from the
// main thread. A new world's stream starts as if seeded with 0. Drawing or seeding with no world
// running is a programmer error; without asserts each call uses a fresh stream seeded with 0.
// Systems that need their own reproducible stream (traffic, weather, ...) own a
// Random::Generator instead, so they do not disturb the shared one.
//
// Generator is plain math (engine_math); the static API reaches the world, so it is defined in
// engine_core (engine/core/SharedRandom.cpp): link engine_core to use it.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class Random {
public:
    class Generator {
    public:
        Generator() : Generator(0) {}
        explicit Generator(int seed) { InitState(seed); }

        /// Restarts the stream; the same seed gives the same sequence.
        void InitState(int seed);

        /// Uniform in [0, 1], both ends included.
        float value();
        /// Uniform integer in [min, max): max is EXCLUDED. Returns min when max <= min.
        int Range(int min, int max);
        /// Uniform float between min and max, both ends included (min > max is allowed). Pass
        /// float arguments: Range(0, 1.5f) or double arguments are ambiguous with the int overload.
        float Range(float min, float max);
        /// Uniform point inside (or on) the unit sphere / circle.
        Vector3 insideUnitSphere();
        Vector2 insideUnitCircle();
        /// Uniform unit-length direction.
        Vector3 onUnitSphere();
        /// Uniformly distributed unit rotation.
        Quaternion rotation();

    private:
        std::uint32_t NextUInt();
        std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
    };

    /// Reseeds the running world's stream. Until the first call it runs as if seeded with 0;
    /// seed it (e.g. from the clock) at startup when runs should differ.
    static void InitState(int seed) { shared().InitState(seed); }
    static float value() { return shared().value(); }
    static int Range(int min, int max) { return shared().Range(min, max); }        ///< max excluded.
    static float Range(float min, float max) { return shared().Range(min, max); }  ///< Both ends included.
    static Vector3 insideUnitSphere() { return shared().insideUnitSphere(); }
    static Vector2 insideUnitCircle() { return shared().insideUnitCircle(); }
    static Vector3 onUnitSphere() { return shared().onUnitSphere(); }
    static Quaternion rotation() { return shared().rotation(); }

private:
    // The running world's stream (see the file comment for no world).
    static Generator& shared();
};

}  // namespace engine
