#include "engine/math/Mathf.h"

#include <climits>

namespace engine {

float Mathf::Round(float f) {
    if (!std::isfinite(f)) return f;
    float r = std::floor(f);
    const float frac = f - r;  // exact: f and floor(f) are close enough for Sterbenz
    if (frac > 0.5f || (frac == 0.5f && std::fmod(r, 2.0f) != 0.0f)) r += 1.0f;
    return std::copysign(r, f);  // -0.5 rounds to -0, as rint does
}

int Mathf::ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A zero step would otherwise compute 0/0 for the velocity once the target is reached.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Pade approximation of exp(-x); stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {  // overshot (or already there)
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

}  // namespace engine
