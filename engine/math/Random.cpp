#include "engine/math/Random.h"

#include <cmath>

namespace engine {

void Random::Generator::InitState(int seed) {
    // Knuth's multiplicative spread of the seed over the four state words. Two consecutive words
    // can never both be 0, so the xorshift state is never all-zero.
    x_ = static_cast<std::uint32_t>(seed);
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

std::uint32_t Random::Generator::NextUInt() {
    const std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

float Random::Generator::value() {
    // 23 bits divided by 2^23 - 1: exact in float and reaches both 0 and 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::Generator::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Reject the top partial block so every value is equally likely.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1u) % span;
    std::uint32_t r;
    do {
        r = NextUInt();
    } while (r > limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::Generator::Range(float min, float max) {
    const float t = value();
    // Weighted form hits min at t = 0 and max at t = 1 exactly; the clamp absorbs rounding.
    const float r = min * (1.0f - t) + max * t;
    return Mathf::Clamp(r, Mathf::Min(min, max), Mathf::Max(min, max));
}

Vector3 Random::Generator::onUnitSphere() {
    // Archimedes: z uniform in -1..1 and a uniform azimuth give a uniform point on the sphere.
    const float z = Range(-1.0f, 1.0f);
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vector3 Random::Generator::insideUnitSphere() {
    const Vector3 dir = onUnitSphere();
    return dir * std::cbrt(value());  // cube root: uniform by volume, not bunched at the centre
}

Vector2 Random::Generator::insideUnitCircle() {
    const float phi = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(value());  // square root: uniform by area
    return {r * std::cos(phi), r * std::sin(phi)};
}

Quaternion Random::Generator::rotation() {
    // Shoemake's uniform random unit quaternion.
    const float u1 = value();
    const float u2 = 2.0f * Mathf::PI * value();
    const float u3 = 2.0f * Mathf::PI * value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine
