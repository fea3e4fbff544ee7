/*
 * Evaluates a curve through keyframes sorted by time, with cubic Hermite interpolation between
 * neighbours and the end values held outside them. The constructor and AddKey keep the keys
 * sorted, which the binary searches in AddKey and Evaluate depend on.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order; unlike AddKey, this does not reject
    // them.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

int AnimationCurve::AddKey(float time, float value) {
    const Keyframe key(time, value);
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // lower_bound finds the first key that is not earlier, so an equal time can only be here. The
    // curve is then left unchanged.
    if (at != keys_.end() && at->time == time) return -1;
    const auto index = at - keys_.begin();  // before insert: it may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (!(t > first.time)) return first.value;  // also NaN
    if (t >= last.time) return last.value;

    // first.time < t < last.time, so the segment k0.time <= t < k1.time exists and has dt > 0.
    const auto upper = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k1 = *upper;
    const Keyframe& k0 = *(upper - 1);
    const float dt = k1.time - k0.time;
    // Tangents are slopes over time, while s runs from 0 to 1, so they are scaled by the segment
    // length: slope 3 over dt = 2 gives 6.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;  // stepped key

    const float s = (t - k0.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Weights of the two values and two tangents. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // From (0, 1) to (2, 5) the slope is 2; with it on both inner sides the cubic becomes a
    // straight line, giving 3 at t = 1.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0.0f, slope), Keyframe(t1, v1, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    // Equal times need no special case: Evaluate then returns an end value before it would divide
    // by dt.
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

}  // namespace engine
