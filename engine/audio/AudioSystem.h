#pragma once
// Runs the audio sources: at the start of every frame it moves each enabled source on by the
// frame's real seconds (nothing while the listener is paused); at the end of the frame it hands
// the device the voices that sound. Add it to the world and keep it alive while the world runs:
//
//   engine::AudioSystem audio;            // or AudioSystem audio(&sdlDevice);
//   world.AddSystem(&audio);
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSystem : public WorldSystem {
public:
    /// `device` is not owned and must outlive the system; null is silent.
    explicit AudioSystem(AudioDevice* device = nullptr) { setDevice(device); }

    AudioDevice* device() const { return device_; }
    void setDevice(AudioDevice* device) { device_ = device ? device : &null_; }

    void OnFrameStart() override;
    void OnFrameEnd() override;

    /// The voices handed to the device at the latest frame end.
    const std::vector<AudioVoice>& voices() const { return voices_; }

private:
    NullAudioDevice null_;
    AudioDevice* device_ = &null_;
    std::vector<AudioVoice> voices_;
};

}  // namespace engine
