#pragma once
// A headless world with the audio system over a recording device, and WAV file images made
// byte by byte for the loader tests.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "tests/support/HeadlessFixture.h"

namespace audiotest {

/// Keeps what the device was handed at the latest frame.
class RecordingDevice : public engine::AudioDevice {
public:
    std::vector<engine::AudioVoice> voices;
    float listenerVolume = -1;
    bool listenerPaused = false;
    int updates = 0;
    void Update(const std::vector<engine::AudioVoice>& v, float volume, bool paused) override {
        voices = v;
        listenerVolume = volume;
        listenerPaused = paused;
        ++updates;
    }
};

class AudioFixture : public testsupport::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        engine::RegisterAudioTypes();
        audio.setDevice(&device);
        world->AddSystem(&audio);
    }

    /// A source on a new object, not playing, with a silent clip of `seconds` at 1000 Hz.
    engine::AudioSource* MakeSource(const std::string& name, float seconds = 1.0f) {
        auto* src = (new engine::GameObject(name))->AddComponent<engine::AudioSource>();
        src->setClip(engine::AudioClip::Create(name + "Clip", static_cast<int>(seconds * 1000.0f), 1, 1000));
        return src;
    }

    RecordingDevice device;
    engine::AudioSystem audio;
};

/// Little-endian writer of RIFF/WAVE images.
struct WavBuilder {
    std::vector<std::uint8_t> bytes;

    void U16(int v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
    void Tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    void Raw(const std::vector<std::uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }

    /// A whole file: "fmt " with the given fields (extensible when `extensibleFormat` >= 0, with
    /// that sub-format code), then "data" holding `data` (declared as `declaredDataSize` when
    /// that is >= 0).
    static std::vector<std::uint8_t> Make(int format, int channels, std::uint32_t rate, int bits,
                                          const std::vector<std::uint8_t>& data, int extensibleFormat = -1,
                                          long declaredDataSize = -1) {
        WavBuilder w;
        const bool ext = extensibleFormat >= 0;
        w.Tag("RIFF");
        w.U32(0);  // patched below
        w.Tag("WAVE");
        w.Tag("LIST");  // a chunk to skip, of odd size with its pad byte
        w.U32(3);
        w.Raw({'a', 'b', 'c', 0});
        w.Tag("fmt ");
        w.U32(ext ? 40 : 16);
        w.U16(ext ? 0xFFFE : format);
        w.U16(channels);
        w.U32(rate);
        w.U32(rate * static_cast<std::uint32_t>(channels * bits / 8));
        w.U16(channels * bits / 8);
        w.U16(bits);
        if (ext) {
            w.U16(22);
            w.U16(bits);
            w.U32(0);
            w.U16(extensibleFormat);
            w.Raw({0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71});
        }
        w.Tag("data");
        w.U32(static_cast<std::uint32_t>(declaredDataSize >= 0 ? declaredDataSize
                                                               : static_cast<long>(data.size())));
        w.Raw(data);
        const std::uint32_t riffSize = static_cast<std::uint32_t>(w.bytes.size() - 8);
        std::memcpy(w.bytes.data() + 4, &riffSize, 4);
        return w.bytes;
    }
};

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace audiotest
