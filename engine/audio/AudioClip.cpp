/*
 * Turns audio names, WAV bytes and generator functions into clips of interleaved float samples.
 * Load checks the name, then tries the cache, the file on disk and the generated clips;
 * LoadWavFile reads the bytes and DecodeWav walks the chunks and converts every sample. Failures
 * on that path come back as null plus an error text, while Create and SetData log theirs. Deferred
 * clips start as zeros and are filled once, by whichever of data() or SetData comes first. The
 * JSON codec at the end goes through Load too, so equal names in scene files share one clip while
 * it is held.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unordered_map>

#include "engine/audio/ProceduralClips.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;
constexpr std::uintmax_t kMaxFileBytes = 512u * 1024u * 1024u;

// Builds the value from single bytes, so the result is little-endian on any host and p needs no
// alignment. The casts come before the shifts because a byte promoted to int would overflow when
// shifted by 24.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// One sample of the given layout at p, as -1..1.
float DecodeSample(const std::uint8_t* p, int bits, bool isFloat) {
    // The caller must have checked the layout: any float size but 32 is read as 64 bits, and any
    // integer size not listed below as 32 bits. DecodeWav ensures this before its first call.
    if (isFloat) {
        if (bits == 32) {
            float f;
            std::uint32_t u = U32(p);
            // Copying the bits reinterprets them as a float without breaking the aliasing rules.
            std::memcpy(&f, &u, 4);
            return f;
        }
        std::uint64_t u = static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, 8);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
        // The cast to int16_t restores the sign: 0x8000 becomes -32768 and gives -1, while the
        // highest value, 32767, gives just under 1.
        case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that the shift back by 8 extends the
            // sign. Bytes 00 00 80 make 0x80000000, which shifts to -8388608 and gives -1.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >>
                             8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

// Keeps a name inside the audio folder, since Load pastes it into a path. "Police/Siren" is
// checked as "Police" and "Siren"; "a//b" fails on its empty part and "../x" on its first. Dots
// within a part are fine, so "a..b" passes. Backslashes and colons are not in the allowed set.
bool ValidAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == ' ' || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

// Writes into the shared instance, so every holder of the clip gets the new samples, including
// later Load calls that find it in the cache.
bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= samples_) {
        Debug::LogError("AudioClip '" + name + "': SetData offset " + std::to_string(offsetSamples) +
                        " is outside 0.." + std::to_string(samples_ - 1));
        return false;
    }
    // The generator has to run before the copy; otherwise the first data() call afterwards would
    // overwrite the samples written here.
    if (make_) MakeDeferred();
    const std::size_t at = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    // The offset check keeps `at` below data_.size(), so the subtraction cannot wrap. With 10
    // stereo frames and offset 8, `at` is 16 and 4 values fit, so 6 given values are cut to 4.
    const std::size_t n = std::min(interleaved.size(), data_.size() - at);
    std::copy_n(interleaved.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void AudioClip::MakeDeferred() const {
    // make_ stays set afterwards, so each later data() call comes through here and call_once
    // returns without running it again. If make_ throws, the flag stays open and the next call
    // retries.
    std::call_once(made_, [this] {
        std::vector<float> made = make_();
        ENGINE_ASSERT(made.size() == data_.size(),
                      "a deferred clip made another length than it was created with");
        // Fills the existing buffer rather than replacing it, so data_ keeps the size that
        // samples() and channels() promise.
        std::copy_n(made.begin(), std::min(made.size(), data_.size()), data_.begin());
    });
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(const std::string& name, int lengthSamples,
                                                     int frequency,
                                                     std::function<std::vector<float>()> make) {
    std::shared_ptr<AudioClip> clip = Create(name, lengthSamples, 1, frequency);
    // make_ is set before anyone else can hold the clip, which lets data() test it without a lock.
    if (clip) clip->make_ = std::move(make);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels,
                                             int frequency) {
    // These limits are checked before the allocation, and they keep frequency_ nonzero for the
    // division in length().
    if (lengthSamples < 1 || channels < 1 || channels > kMaxChannels || frequency < 1 ||
        frequency > kMaxFrequency) {
        Debug::LogError("AudioClip.Create '" + name + "': needs lengthSamples >= 1, channels 1.." +
                        std::to_string(kMaxChannels) + " and frequency 1.." + std::to_string(kMaxFrequency) +
                        " (got " + std::to_string(lengthSamples) + ", " + std::to_string(channels) + ", " +
                        std::to_string(frequency) + ")");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name;
    clip->samples_ = lengthSamples;
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Widening before the multiplication matters: 300,000,000 frames of 8 channels are 2.4 billion
    // values, more than a 32-bit int holds.
    clip->data_.assign(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::DecodeWav(const std::vector<std::uint8_t>& bytes,
                                                const std::string& name, std::string& error) {
    const std::uint8_t* b = bytes.data();
    const std::size_t size = bytes.size();
    // The size test comes first so that the comparisons stay inside the buffer. The length field
    // in bytes 4 to 7 is not consulted; the real buffer size bounds all reads.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }

    // Find the format and data chunks; other chunks (lists, cues, facts) are skipped.
    const std::uint8_t* fmt = nullptr;
    std::size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    // A chunk header takes 8 bytes, four of id and four of size. Fewer than 8 bytes left at the
    // end are ignored.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* id = b + at;
        const std::size_t chunkSize = U32(b + at + 4);
        const std::size_t body = at + 8;
        // Comparing with the bytes that remain, instead of adding chunkSize to body, avoids
        // overflow; body is at most size here.
        if (chunkSize > size - body) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(id), 4) + "' is truncated (" +
                    std::to_string(chunkSize) + " bytes declared, " + std::to_string(size - body) +
                    " present)";
            return nullptr;
        }
        // The first chunk of each kind wins and later duplicates are skipped. The two may come in
        // either order, since decoding waits until the walk is done.
        if (std::memcmp(id, "fmt ", 4) == 0 && !fmt) {
            fmt = b + body;
            fmtSize = chunkSize;
        } else if (std::memcmp(id, "data", 4) == 0 && !data) {
            data = b + body;
            dataSize = chunkSize;
        }
        // A 3-byte chunk whose body starts at 20 puts the next header at 24, not 23. The pad byte
        // may lie past the end of the buffer; the loop condition then stops the walk.
        at = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even size
    }
    if (!fmt) {
        error = "no 'fmt ' chunk";
        return nullptr;
    }
    if (!data) {
        error = "no 'data' chunk";
        return nullptr;
    }
    // The 16 bytes cover every field read below up to the sample size at offset 14. The byte rate
    // at offset 8 is not read.
    if (fmtSize < 16) {
        error = "'fmt ' chunk is too short (" + std::to_string(fmtSize) + " bytes)";
        return nullptr;
    }

    int format = U16(fmt);
    const int channels = U16(fmt + 2);
    const std::uint32_t frequency = U32(fmt + 4);
    const int blockAlign = U16(fmt + 12);
    const int bits = U16(fmt + 14);
    if (format == 0xFFFE) {  // WAVE_FORMAT_EXTENSIBLE: the real code opens the sub-format GUID
        if (fmtSize < 40) {
            error = "extensible 'fmt ' chunk is too short (" + std::to_string(fmtSize) + " bytes)";
            return nullptr;
        }
        // The first two bytes of the sub-format GUID hold the ordinary format code, so the checks
        // below serve both header kinds.
        format = U16(fmt + 24);
    }
    const bool isFloat = format == 3;
    if (format != 1 && format != 3) {
        error = "unsupported WAV format code " + std::to_string(format) + " (only PCM 1 and float 3)";
        return nullptr;
    }
    if (channels < 1 || channels > kMaxChannels) {
        error = "unsupported channel count " + std::to_string(channels) + " (1.." +
                std::to_string(kMaxChannels) + ")";
        return nullptr;
    }
    // Compared as unsigned, so a huge rate is refused here instead of turning negative in the cast
    // to int further down.
    if (frequency < 1 || frequency > static_cast<std::uint32_t>(kMaxFrequency)) {
        error = "unsupported sample rate " + std::to_string(frequency);
        return nullptr;
    }
    const bool bitsOk =
        isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported " + std::string(isFloat ? "float" : "PCM") + " sample size " +
                std::to_string(bits) + " bits";
        return nullptr;
    }
    const int bytesPerSample = bits / 8;
    // Samples must be tightly packed, as the decode loop steps by bytesPerSample alone: 16-bit
    // stereo needs 2 * 2 = 4. Passing this also means blockAlign is not zero for the division
    // below.
    if (blockAlign != channels * bytesPerSample) {
        error = "block align " + std::to_string(blockAlign) + " does not match " + std::to_string(channels) +
                " channels of " + std::to_string(bits) + " bits";
        return nullptr;
    }
    // An incomplete last frame is dropped: 10 data bytes with a block align of 4 give 2 frames. An
    // empty data chunk gives a clip of 0 frames, not an error.
    const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
    if (frames > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "too many sample frames";
        return nullptr;
    }

    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = name;
    clip->samples_ = static_cast<int>(frames);
    clip->channels_ = channels;
    clip->frequency_ = static_cast<int>(frequency);
    clip->data_.resize(frames * static_cast<std::size_t>(channels));
    // Reads at most frames * blockAlign bytes, which stays within the data chunk. Float samples
    // are taken as they are, without clamping to -1..1.
    for (std::size_t i = 0; i < clip->data_.size(); ++i)
        clip->data_[i] = DecodeSample(data + i * static_cast<std::size_t>(bytesPerSample), bits, isFloat);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read '" + path + "': " + ec.message();
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (fileSize > kMaxFileBytes) {
        error = "'" + path + "' is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fileSize));
    // A file that yields fewer bytes than file_size reported sets the stream's fail state and ends
    // up here too.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read '" + path + "'";
        return nullptr;
    }
    // DecodeWav reports into its own string so that the path can be put in front; `error` is left
    // alone on success.
    std::string why;
    auto clip = DecodeWav(bytes, std::filesystem::path(path).stem().string(), why);
    if (!clip) error = "'" + path + "': " + why;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetName, std::string& error) {
    if (!ValidAssetName(assetName)) {
        error = "bad audio clip name '" + assetName +
                "' (letters, digits, ' ', '_', '-', '.' in parts joined by '/')";
        return nullptr;
    }
    const std::string path = SceneManager::assetRoot() + "/audio/" + assetName + ".wav";
    // Weak entries: the cache never keeps a clip alive, and never outlives one.
    static auto* cache = new std::unordered_map<std::string, std::weak_ptr<AudioClip>>();
    // An entry whose clip has died fails to lock and falls through; the fresh clip then replaces
    // it under the same key.
    if (auto it = cache->find(path); it != cache->end())
        if (auto hit = it->second.lock()) return hit;
    // A recording in the assets overrides the generated clip of its name.
    std::error_code ec;
    // With neither a file nor a generated clip, control goes on to LoadWavFile, which reports the
    // unreadable path.
    if (!std::filesystem::exists(path, ec))
        if (auto generated = ProceduralClips::Generate(assetName)) {
            (*cache)[path] = generated;
            return generated;
        }
    auto clip = LoadWavFile(path, error);
    // Failures are not cached, so a later call tries the file again.
    if (clip) (*cache)[path] = clip;
    return clip;
}

// `out` changes only on success, null included; after an error the field keeps its earlier clip.
bool FieldCodec<std::shared_ptr<AudioClip>>::Read(const nlohmann::json& v, std::shared_ptr<AudioClip>& out,
                                                  LinkResolver&, std::string& err) {
    if (v.is_null()) {
        out = nullptr;
        return true;
    }
    if (!v.is_string()) {
        err = "expected an audio clip name or null";
        return false;
    }
    auto clip = AudioClip::Load(v.get<std::string>(), err);
    if (!clip) return false;
    out = std::move(clip);
    return true;
}

}  // namespace engine
