/*
 * Shapes numbers and draws debug lines without state of its own: ForceCurve builds on PowerBias,
 * and both keep the last exponent in a cache that the caller owns.
 */
#include "game/vehicles/car/VehicleTools.h"

#include "engine/core/DebugDraw.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Kelmar {

using engine::Mathf;
using engine::Vector3;

float VehicleTools::PowerBias(float x, float bias, BiasCache& cache) {
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    if (bias == cache.cachedBias) return std::pow(x, cache.cachedExponent);
    if (bias <= 0.0f) return 0.0f;
    if (bias >= 1.0f) return 1.0f;
    if (bias == 0.5f) return x;
    // 1.4427 is about 1 / ln 2, so x = 0.5 maps to the bias itself: for bias 0.25 the exponent is
    // about 2, and 0.5 squared is 0.25.
    const float exponent = std::log(bias) * -1.4427f;
    cache.cachedBias = bias;
    cache.cachedExponent = exponent;
    return std::pow(x, exponent);
}

float VehicleTools::ForceCurve(float x, float shape, BiasCache& cache) {
    const float ax = Mathf::Abs(x);
    // Above 0.5 the curve is mirrored: x 0.5 with shape 0.75 gives 1 - PowerBias(0.5, 0.25) =
    // 0.75, and the cache is then keyed by 0.25, not 0.75.
    const float y =
        shape <= 0.5f ? PowerBias(ax, shape, cache) : 1.0f - PowerBias(1.0f - ax, 1.0f - shape, cache);
    return x < 0.0f ? -y : y;
}

float VehicleTools::LogScale(float x) { return std::log(1.0f + Mathf::Abs(x)) * Mathf::Sign(x); }

Vector3 VehicleTools::LogScale(const Vector3& v) {
    const float length = v.magnitude();
    // Avoids 0 / 0 in the scale below.
    if (length == 0.0f) return Vector3::zero();
    return v * (std::log(1.0f + length) / length);
}

void VehicleTools::DrawCross(const Vector3& center, const engine::Transform& transform,
                             const engine::Color& color, float size) {
    const float half = size * 0.5f;
    const Vector3 axes[3] = {transform.forward(), transform.up(), transform.right()};
    for (const Vector3& axis : axes) DrawLine(center - axis * half, center + axis * half, color);
}

void VehicleTools::DrawLine(const Vector3& start, const Vector3& end, const engine::Color& color,
                            float duration) {
    engine::Debug::DrawLine(start, end, color, duration);
}

}  // namespace Kelmar
