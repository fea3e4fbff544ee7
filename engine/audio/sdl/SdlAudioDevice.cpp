/*
 * Turns each frame's voice list into mixer voices and plays them through an SDL output. Update, on
 * the main thread, swaps a numbered post into a mailbox under the mutex; Render, on SDL's audio
 * thread, takes the newest one, syncs its playing list outside the lock and mixes. The number
 * Render publishes afterwards tells Update which clip references it may drop. With no device open,
 * Update does nothing.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr std::size_t kMaxHeldPosts = 256;
}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
    if (device_ != 0) return true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        // Doubling from 64 while the next step still fits gives the largest power of two within
        // the request: 1000 ends at 512, and anything below 128 at 64.
        int frames = 64;
        while (frames * 2 <= std::min(bufferFrames, 8192)) frames *= 2;
        SDL_AudioSpec want{};
        want.freq = std::clamp(requestedFrequency, 8000, 192000);
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(frames);
        want.callback = &SdlAudioDevice::AudioCallback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Any rate and buffer size the platform prefers; SDL converts if the format differs.
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
            nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (id == 0) {
            why = SDL_GetError();
            // Balances the init above; Close returns early while device_ is 0 and would never do
            // it.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            device_ = id;
            frequency_ = have.freq;
        }
    }
    if (device_ == 0) {
        if (!warned_)
            Debug::LogWarning("No audio output (" + (why.empty() ? std::string("unknown reason") : why) +
                              "): sound is off");
        warned_ = true;
        return false;
    }
    // Render reads resync_ without a lock, so it is set while the device is still paused, as SDL
    // opens it.
    resync_ = resyncSeconds;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback, then the audio thread is gone
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    frequency_ = 0;
    pending_.clear();
    playing_.clear();
    staging_.clear();
    scratch_.clear();
    held_.clear();
    // Zero means no post yet: Update increments before use, so the first post after a reopen is 1
    // and Render sees it as new.
    pendingGeneration_ = seenGeneration_ = generation_ = 0;
    activeGeneration_.store(0);
    paused_ = pendingPaused_ = false;
}

void SdlAudioDevice::Update(const std::vector<AudioVoice>& voices, float listenerVolume,
                            bool listenerPaused) {
    if (device_ == 0) return;
    std::vector<MixVoice> post;
    post.reserve(voices.size());
    Held held{++generation_, {}};
    held.clips.reserve(voices.size());
    const float master = std::clamp(listenerVolume, 0.0f, 1.0f);
    for (const AudioVoice& v : voices) {
        if (!v.clip) continue;
        MixVoice m;
        m.sourceId = v.sourceId;
        m.voiceId = v.voiceId;
        m.clip = v.clip;
        // Seconds to clip frames: 0.5 s into a 48000 Hz clip is position 24000.
        m.position = static_cast<double>(v.time) * v.clip->frequency();
        m.gain = m.targetGain = std::clamp(v.volume, 0.0f, 1.0f) * master;
        m.pitch = v.pitch;
        m.loop = v.loop;
        post.push_back(std::move(m));
        held.clips.push_back(v.clip);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.swap(post);  // `post` now holds a list the audio thread is done with
        pendingPaused_ = listenerPaused;
        pendingGeneration_ = generation_;
    }
    held_.push_back(std::move(held));
    // Only strictly older posts go: with 7 active, 5 and 6 are released but 7 stays, since the
    // playing list still reads its clips.
    const std::uint64_t active = activeGeneration_.load(std::memory_order_acquire);
    while (!held_.empty() && held_.front().generation < active) held_.pop_front();
    // Should the audio thread stall, hold a bounded number of posts: the playing list keeps its
    // own references, so letting go early only risks a free on the audio thread.
    while (held_.size() > kMaxHeldPosts) held_.pop_front();
}

void SdlAudioDevice::AudioCallback(void* self, std::uint8_t* stream, int bytes) {
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    static_cast<SdlAudioDevice*>(self)->Render(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Render(float* stereo, int frames) {
    bool fresh = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pendingGeneration_ != seenGeneration_) {
            staging_.swap(pending_);
            seenGeneration_ = pendingGeneration_;
            paused_ = pendingPaused_;
            fresh = true;
        }
    }
    if (fresh) {
        SyncVoices(playing_, staging_, resync_, scratch_);
        // Published only after SyncVoices has dropped the stopped voices, so held_ normally still
        // has their clips at that moment and the last reference goes on the main thread.
        activeGeneration_.store(seenGeneration_, std::memory_order_release);
    }
    MixVoices(playing_, std::span<float>(stereo, static_cast<std::size_t>(frames) * 2), frequency_, paused_);
}

}  // namespace engine
