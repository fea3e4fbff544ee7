#pragma once
// Scalar maths in the vocabulary gameplay code expects. Angles are in degrees unless the name
// says otherwise (Sin/Cos/Tan/Asin/Acos/Atan/Atan2 work in radians, like the C library).
// Everything is float; IEEE inf/NaN propagate as usual (the build never uses fast-math).
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    /// Smallest positive float (the denormal minimum, 1.401298e-45), not machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Sin(float rad) { return std::sin(rad); }
    static float Cos(float rad) { return std::cos(rad); }
    static float Tan(float rad) { return std::tan(rad); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }  ///< Natural logarithm.
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    /// +1 for zero and positive values, -1 for negative ones. See Sgn for the three-way sign.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// Three-way sign: -1, 0 or +1 (Sgn(0) == 0).
    static constexpr float Sgn(float f) { return f > 0.0f ? 1.0f : (f < 0.0f ? -1.0f : 0.0f); }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// Round half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0. Independent of the FPU mode.
    static float Round(float f);
    /// Round() as int. NaN gives 0; values beyond the int range saturate to INT_MIN / INT_MAX.
    static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }  ///< Saturates like RoundToInt.
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }    ///< Saturates like RoundToInt.

    /// a + (b - a) * t with t clamped to 0..1 (t = 1 returns b exactly).
    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static constexpr float LerpUnclamped(float a, float b, float t) {
        return t == 1.0f ? b : a + (b - a) * t;
    }
    /// Where value lies between a and b, clamped to 0..1; 0 when a == b (no division by zero).
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    /// Moves current toward target by at most maxDelta and never past it. A negative maxDelta
    /// moves away from target.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float d = target - current;
        if (Abs(d) <= maxDelta) return target;
        return current + Sign(d) * maxDelta;
    }

    /// x - length * floor(x / length), kept inside 0..length. length must be > 0.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// Bounces t between 0 and length (length must be > 0).
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    /// Shortest signed difference target - current in degrees, in -180..180.
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    /// Lerp on degrees along the shorter arc; t clamped. The result is not wrapped into 0..360.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    /// MoveTowards on degrees along the shorter arc; lands exactly on `target` when within reach.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    /// Hermite ease between from and to: t clamped to 0..1, then 3t^2 - 2t^3.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    /// Critically damped spring toward target. `currentVelocity` (units/s) is carried between
    /// calls by the caller; smoothTime (s) is roughly the time to reach the target (min 1e-4);
    /// maxSpeed (units/s) caps the approach speed (Infinity for none). Never overshoots the target.
    /// deltaTime <= 0 (a paused frame) returns current and leaves the velocity as it was.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    /// True when a and b are equal up to float precision:
    /// |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

private:
    static int ToIntSaturated(float f);
};

}  // namespace engine
