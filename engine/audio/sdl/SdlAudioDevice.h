#pragma once
// The sound card: SDL2's default audio output, mixed by AudioMixer on SDL's audio thread.
//
//   engine::SdlAudioDevice sound;
//   sound.Open();                         // silent, with one warning, when there is no output
//   engine::AudioSystem audio(&sound);
//   world.AddSystem(&audio);
//
// Each frame Update posts the voices to the audio thread through a short mutex (a swap of two
// lists); the audio thread picks up the newest post at its next buffer, mixes on from its own
// positions and takes a posted position only on a jump (see SyncVoices). A paused listener
// silences everything and holds every position.
//
// Threads: Open, Close, Update and the destructor belong to the main thread. Clips stay alive
// while the audio thread may read them and are released on the main thread. A clip's data
// must not change (AudioClip::SetData) while it plays.
//
// Tests and CI: SDL_AUDIODRIVER=dummy opens a device that plays nowhere; SDL_AUDIODRIVER=disk
// writes the mix to the file named by SDL_DISKAUDIOFILE (raw float32 stereo).
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/sdl/AudioMixer.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // Read by Open: set them before. The platform may give another rate, see frequency().
    int requestedFrequency = 48000;  ///< Hz asked of the platform, clamped to 8000..192000
    int bufferFrames = 1024;     ///< per mixed buffer (the latency), 64..8192, rounded down to a power of 2
    float resyncSeconds = 0.1f;  ///< s of clip time between posted and mixed position that is a jump

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;  ///< closes
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// Opens the default output as float32 stereo and starts it. True when open (also when it
    /// already was). False when SDL has no audio or no device opens: the device stays silent and
    /// logs one warning, "No audio output (<SDL's reason>): sound is off", the first time only.
    bool Open();
    /// Stops the audio thread and closes the output; Update is silent until the next Open.
    void Close();
    bool isOpen() const { return device_ != 0; }
    /// Hz of the open output; 0 when closed.
    int frequency() const { return frequency_; }

    void Update(const std::vector<AudioVoice>& voices, float listenerVolume, bool listenerPaused) override;

private:
    static void AudioCallback(void* self, std::uint8_t* stream, int bytes);  // SDL's audio thread
    void Render(float* stereo, int frames);

    std::uint32_t device_ = 0;  // SDL_AudioDeviceID
    int frequency_ = 0;
    float resync_ = 0.1f;  // resyncSeconds as opened
    bool warned_ = false;

    // Handed from the main thread to the audio thread under mutex_.
    std::mutex mutex_;
    std::vector<MixVoice> pending_;
    bool pendingPaused_ = false;
    std::uint64_t pendingGeneration_ = 0;

    // The audio thread's own.
    std::vector<MixVoice> playing_, staging_, scratch_;
    std::uint64_t seenGeneration_ = 0;
    bool paused_ = false;
    /// The post the playing list was last synced to; clips of older posts are no longer read.
    std::atomic<std::uint64_t> activeGeneration_{0};

    // The main thread's own: the clips of every post the audio thread may still hold, so the
    // last reference never drops (and frees) on the audio thread.
    struct Held {
        std::uint64_t generation;
        std::vector<std::shared_ptr<AudioClip>> clips;
    };
    std::deque<Held> held_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
