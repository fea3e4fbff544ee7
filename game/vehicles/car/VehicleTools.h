#pragma once
// Small helpers shared by the car controller and the vehicle package's telemetry and tire marks:
// the drive force curve over speed, its power bias, log-scaled debug vectors and debug lines.
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace Kelmar {

struct VehicleTools {
    /// Remembers the exponent of the last bias seen, so a steady bias costs one pow() and no log().
    /// Each curve user keeps its own cache.
    struct BiasCache {
        float cachedBias = -1.0f;
        float cachedExponent = 0.0f;
    };

    /// x shaped by `bias` (0..1): 0 for x <= 0, 1 for x >= 1, x itself for bias 0.5; smaller
    /// biases bend the curve down, larger ones up. The cache is written only when a new exponent
    /// is computed (bias strictly between 0 and 1 and not 0.5).
    static float PowerBias(float x, float bias, BiasCache& cache);

    /// Odd-symmetric curve of x in -1..1 with `shape` 0..1 (0.5 = linear). Used for the drive
    /// force over the fraction of top speed left.
    static float ForceCurve(float x, float shape, BiasCache& cache);

    /// ln(1 + |x|) with the sign of x (sign(0) = +1, so LogScale(0) = 0).
    static float LogScale(float x);
    /// Same direction as v, length ln(1 + |v|); the zero vector stays zero.
    static engine::Vector3 LogScale(const engine::Vector3& v);

    /// Three debug lines of length `size` through `center` along the transform's forward, up and
    /// right axes.
    static void DrawCross(const engine::Vector3& center, const engine::Transform& transform,
                          const engine::Color& color, float size);

    /// Debug line from start to end, shown for `duration` seconds (0 = this frame only), through
    /// the engine's debug lines (the window draws them; headless runs only keep them).
    static void DrawLine(const engine::Vector3& start, const engine::Vector3& end, const engine::Color& color,
                         float duration = 0.0f);
};

}  // namespace Kelmar
