#pragma once
// The mixer behind SdlAudioDevice, as plain functions over a voice list so it can be driven
// without a sound card. The device's audio thread owns the playing list: it calls SyncVoices
// with each frame's posted voices, then MixVoices for every buffer the platform asks for.
//
// Positions are the mixer's own: between frames it advances them by the frames it renders, so
// playback is smooth at any frame rate; a posted position only wins when it is far from the
// mixer's (a Play, a setTime, another clip), see SyncVoices.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// One sound as the mixer plays it.
struct MixVoice {
    int sourceId = 0;                 ///< AudioVoice::sourceId
    int voiceId = 0;                  ///< AudioVoice::voiceId
    std::shared_ptr<AudioClip> clip;  ///< never null; its data must not change while it plays
    double position = 0;   ///< clip frames from the start, fractional; between samples is interpolated
    float gain = 1;        ///< 0..1, source volume times listener volume, as heard now
    float targetGain = 1;  ///< gain moves here linearly over the next mixed buffer (no clicks)
    float pitch = 1;       ///< -3..3; 0 holds the position, silent
    bool loop = false;
    /// A non-looping voice that ran off its end (or its start, backwards): silent, position held,
    /// until SyncVoices restarts it or drops it.
    bool ended = false;
};

/// Fills `stereoOut` (interleaved left, right; out.size() / 2 frames) with the sum of the
/// voices at `outputFrequency` Hz, each resampled by pitch x clip frequency / output frequency
/// with linear interpolation, and advances their positions: a looping voice wraps, another
/// ends at the clip's end. Mono clips play on both sides; clips of more channels play their
/// first two. The sum is clamped to -1..1. While `paused` the output is silence and nothing
/// moves (gains jump to their targets).
void MixVoices(std::span<MixVoice> voices, std::span<float> stereoOut, int outputFrequency, bool paused);

/// Brings `playing` in line with a frame's `posted` voices (positions, pitch, loop and
/// targetGain as the game has them; `posted` is consumed). The result is in posted order:
/// - a posted voice with the sourceId, voiceId and clip of a playing one continues it: it takes
///   the posted pitch, loop and target gain, and keeps the mixer's position unless the posted one
///   is more than `resyncSeconds` x max(1, |pitch|) of clip time away (round the loop for a
///   looping voice), which counts as a jump: the position is taken and the voice plays again;
/// - any other posted voice starts at its posted position and gain;
/// - a playing voice that is not posted has stopped and is dropped.
/// `scratch` is working space (kept to spare allocations on the audio thread).
void SyncVoices(std::vector<MixVoice>& playing, std::vector<MixVoice>& posted, float resyncSeconds,
                std::vector<MixVoice>& scratch);

}  // namespace engine
