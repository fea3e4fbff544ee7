#include "engine/audio/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Wraps a looping position into 0..n.
double Wrap(double pos, double n) {
    if (pos >= 0.0 && pos < n) return pos;
    pos = std::fmod(pos, n);
    if (pos < 0.0) pos += n;
    return pos < n ? pos : 0.0;  // a tiny negative can round up to n
}

// A non-looping voice is off its clip past the end, or before the start; it may stand on the
// end itself only when it moves backwards (where a backwards Play starts it).
bool OffTheClip(double pos, double n, double step) {
    return pos < 0.0 || pos > n || (pos == n && step > 0.0);
}

void MixOne(MixVoice& v, std::span<float> out, int frames, int outputFrequency) {
    const AudioClip& clip = *v.clip;
    const int n = clip.samples();
    const int channels = clip.channels();
    const double length = n;
    const double step = static_cast<double>(v.pitch) * clip.frequency() / outputFrequency;
    const float startGain = v.gain;
    const float gainStep = (v.targetGain - v.gain) / static_cast<float>(frames);
    v.gain = v.targetGain;
    if (step == 0.0) return;

    // Silent: only the position moves.
    if (startGain == 0.0f && v.targetGain == 0.0f) {
        v.position += step * frames;
        if (v.loop) v.position = Wrap(v.position, length);
        else if (OffTheClip(v.position, length, step)) v.ended = true;
        return;
    }

    const float* data = clip.data().data();
    const int right = channels > 1 ? 1 : 0;
    // Channel c of frame i; silence outside the clip (a looping position is always inside, and
    // its next frame wraps to the first).
    auto at = [&](long i, int c) -> float {
        if (i >= n) {
            if (!v.loop) return 0.0f;
            i -= n;
        }
        return data[i * channels + c];
    };
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
        if (v.loop) {
            pos = Wrap(pos, length);
        } else if (OffTheClip(pos, length, step)) {
            v.ended = true;
            break;
        }
        const long i0 = static_cast<long>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        const float l0 = at(i0, 0), l1 = at(i0 + 1, 0);
        const float r0 = at(i0, right), r1 = at(i0 + 1, right);
        const float g = startGain + gainStep * static_cast<float>(f + 1);
        out[2 * f] += g * (l0 + (l1 - l0) * frac);
        out[2 * f + 1] += g * (r0 + (r1 - r0) * frac);
        pos += step;
    }
    v.position = v.loop ? Wrap(pos, length) : pos;
}

}  // namespace

void MixVoices(std::span<MixVoice> voices, std::span<float> stereoOut, int outputFrequency, bool paused) {
    std::fill(stereoOut.begin(), stereoOut.end(), 0.0f);
    const int frames = static_cast<int>(stereoOut.size() / 2);
    if (paused || frames == 0 || outputFrequency <= 0) {
        for (MixVoice& v : voices) v.gain = v.targetGain;
        return;
    }
    for (MixVoice& v : voices) {
        if (v.ended || !v.clip) continue;
        MixOne(v, stereoOut, frames, outputFrequency);
    }
    for (float& s : stereoOut) s = std::clamp(s, -1.0f, 1.0f);
}

void SyncVoices(std::vector<MixVoice>& playing, std::vector<MixVoice>& posted, float resyncSeconds,
                std::vector<MixVoice>& scratch) {
    scratch.clear();
    for (MixVoice& p : posted) {
        if (!p.clip) continue;
        // A continued voice is moved out, so a duplicate in `posted` cannot continue it twice.
        auto it = std::find_if(playing.begin(), playing.end(), [&](const MixVoice& v) {
            return v.sourceId == p.sourceId && v.voiceId == p.voiceId && v.clip == p.clip;
        });
        if (it == playing.end()) {
            p.gain = p.targetGain;
            p.ended = false;
            scratch.push_back(std::move(p));
            continue;
        }
        MixVoice v = std::move(*it);
        v.targetGain = p.targetGain;
        v.pitch = p.pitch;
        v.loop = p.loop;
        const double length = v.clip->samples();
        double distance = std::abs(v.position - p.position);
        if (v.loop) {
            distance = std::fmod(distance, length);
            distance = std::min(distance, length - distance);
        }
        const double threshold = static_cast<double>(resyncSeconds) *
                                 std::max(1.0, std::abs(static_cast<double>(p.pitch))) * v.clip->frequency();
        if (distance > threshold) {
            v.position = p.position;
            v.ended = false;
        }
        scratch.push_back(std::move(v));
    }
    playing.swap(scratch);
    scratch.clear();
}

}  // namespace engine
