#pragma once
// A float curve over time: keys joined by cubic Hermite segments. Keys are kept sorted by time.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  ///< Slope (value per unit time) arriving at the key.
    float outTangent =
        0.0f;  ///< Slope leaving the key. An infinite out/in tangent holds the value (stepped).

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time (stable, so equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Inserts a key with flat (zero) tangents at its sorted place. Returns its index, or -1 and
    /// changes nothing when a key already sits at exactly that time.
    int AddKey(float time, float value);

    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Number of keys (not the time span).
    int length() const { return static_cast<int>(keys_.size()); }

    /// Value at time t. No keys -> 0; one key -> its value; before the first key / after the
    /// last -> the end key's value (clamped, no extrapolation). NaN t gives the first value.
    float Evaluate(float t) const;

    /// Straight line from (t0, v0) to (t1, v1); a single key at (t0, v0) when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Ease in and out (flat tangents at both ends); a single key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// Flat curve of `value` from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
