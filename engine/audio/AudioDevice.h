#pragma once
// What the audio system hands to whatever makes the sound: the window layer implements it on
// the platform's audio output; NullAudioDevice is silent (headless runs and tests).
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

/// One sound to be heard now: a source's clip or one of its one-shots.
struct AudioVoice {
    int sourceId = 0;  ///< instance id of the AudioSource
    int voiceId = 0;   ///< 0: the source's clip; otherwise its one-shot's id (unique per source)
    std::shared_ptr<AudioClip> clip;  ///< never null
    float time = 0;                   ///< position in the clip, s (the device follows it, resyncing on jumps)
    float volume = 1;                 ///< 0..1: the source volume times the one-shot scale; 0 when muted
    float pitch = 1;                  ///< -3..3
    bool loop = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Once per frame, after the frame's changes: every voice that should sound. A voice missing
    /// from the list has stopped. `listenerVolume` scales everything; while `listenerPaused`
    /// nothing is heard and the positions hold.
    virtual void Update(const std::vector<AudioVoice>& voices, float listenerVolume, bool listenerPaused) = 0;
};

class NullAudioDevice final : public AudioDevice {
public:
    void Update(const std::vector<AudioVoice>&, float, bool) override {}
};

}  // namespace engine
