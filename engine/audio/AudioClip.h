#pragma once
// Sound data: float PCM in -1..1, channels interleaved, at a sample rate. A clip is known by its
// instance: sources share one through std::shared_ptr, and "the same clip" means the same
// pointer. Clips loaded from the assets by name are cached while anyone holds them, so loading
// a name twice gives the same clip; the cache is process-wide, as it holds only loaded content.
//
// Scene files name a clip of the assets: "clip": "Police/Siren" is assets/audio/Police/Siren.wav
// (null for none). The name is looked up, never used as a path: letters, digits, ' ', '_', '-',
// '.' and '/' between non-empty parts, no "..". A missing or bad file is a load error, except
// that a name with no file that names a generated clip of ProceduralClips.h ("Siren", ...)
// gives that clip; a file of the name always wins.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class AudioClip {
public:
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;

    int samples() const { return samples_; }      ///< sample frames (per channel)
    int channels() const { return channels_; }    ///< >= 1
    int frequency() const { return frequency_; }  ///< frames per second, >= 1
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }  ///< s
    /// samples() * channels() values, interleaved. A clip made with CreateDeferred makes them on
    /// the first call (from any thread; callers wait for the one that makes them).
    const std::vector<float>& data() const {
        if (make_) MakeDeferred();
        return data_;
    }
    /// Copies `interleaved` in from frame `offsetSamples` on; values past the end are dropped.
    /// False (with an error log) for an offset outside 0..samples()-1.
    bool SetData(const std::vector<float>& interleaved, int offsetSamples);

    /// A silent clip to fill with SetData. Null (with an error log) unless lengthSamples >= 1,
    /// channels 1..8 and frequency 1..384000.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels,
                                             int frequency);

    /// A mono clip whose `lengthSamples` values `make` returns when they are first read (data() or
    /// SetData), so a scene that names a generated clip pays for it only once it plays. Values past
    /// `make`'s result stay 0; extra ones are dropped. Null (with an error log) as for Create.
    static std::shared_ptr<AudioClip> CreateDeferred(const std::string& name, int lengthSamples,
                                                     int frequency, std::function<std::vector<float>()> make);

    /// Decodes a RIFF/WAVE file image: PCM 8, 16, 24 or 32 bit, or float 32/64 bit, 1..8
    /// channels (WAVE_FORMAT_EXTENSIBLE too). Null with `error` saying what is wrong.
    static std::shared_ptr<AudioClip> DecodeWav(const std::vector<std::uint8_t>& bytes,
                                                const std::string& name, std::string& error);
    /// Reads and decodes a WAV file; the clip is named after the file (no folder, no extension).
    static std::shared_ptr<AudioClip> LoadWavFile(const std::string& path, std::string& error);
    /// The clip `assetName` of the assets (see the file comment), from the cache, the file or
    /// the generated clips.
    static std::shared_ptr<AudioClip> Load(const std::string& assetName, std::string& error);

private:
    AudioClip() = default;
    void MakeDeferred() const;
    mutable std::vector<float> data_;
    std::function<std::vector<float>()> make_;  ///< set only by CreateDeferred
    mutable std::once_flag made_;
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static std::string Name() { return "audio clip (asset name or null)"; }
    static bool Read(const nlohmann::json& v, std::shared_ptr<AudioClip>& out, LinkResolver& links,
                     std::string& err);
    static void Remap(std::shared_ptr<AudioClip>&, const RemapFn&) {}  // copies share the clip
};

}  // namespace engine
