/*
 * Builds WAV images in memory or on disk, hands them to the decoder, the named loader and the
 * scene loader, and checks the resulting samples or error text. The fixture points the asset root
 * at a folder of its own, so a clip has to be written there before a load names it. Failures come
 * back as a null clip plus a message in an `error` string, or as `lastLoadError` when a scene was
 * being loaded. The last two tests skip files and cover clips made in code, filled through
 * `SetData` or by a callback that runs on first use.
 */
#include <filesystem>

#include "AudioTestSupport.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using audiotest::AudioFixture;
using audiotest::WavBuilder;

namespace {

class AudioClipTest : public AudioFixture {
protected:
    void SetUp() override {
        // The base has to run too: it registers the audio types and attaches the audio system to
        // the world, which the scene test relies on.
        AudioFixture::SetUp();
        // This test's own asset root, with an audio folder to write clips into.
        SceneManager::SetAssetRoot(dataDir + "/assets");
        // Creates the whole chain down to `Police`. `WriteClip` opens an `ofstream`, which does
        // not create folders, so a clip in a folder missing here would not be written.
        std::filesystem::create_directories(dataDir + "/assets/audio/Police");
    }
    // `name` may hold a subfolder and goes without the extension, in the form `AudioClip::Load`
    // takes. A failed write is not reported here and shows up as a failed load.
    void WriteClip(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        audiotest::WriteFile(dataDir + "/assets/audio/" + name + ".wav", bytes);
    }
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST_F(AudioClipTest, DecodesEverySupportedSampleLayout) {
    struct Case {
        const char* what;
        // With `extensible` at 0 or more, `Make` writes 0xFFFE as the format and puts this code in
        // the sub-format field, so `format` is ignored in that row.
        int format, bits, extensible;
        std::vector<std::uint8_t> data;  // stereo: left -1 then 0, right 0.5 then -0.5 (or nearest)
        // Zero for the float rows: -1, 0.5, 0 and -0.5 are exact in both float and double, so
        // decoding must not change them.
        float tolerance;
    };
    // Serves twice, as the input of the 32-bit float row and as the expected samples of each row,
    // interleaved left, right, left, right.
    const float minusHalfFloat[] = {-1.0f, 0.5f, 0.0f, -0.5f};
    std::vector<std::uint8_t> float32(sizeof(minusHalfFloat));
    std::memcpy(float32.data(), minusHalfFloat, sizeof(minusHalfFloat));
    const double minusHalfDouble[] = {-1.0, 0.5, 0.0, -0.5};
    std::vector<std::uint8_t> float64(sizeof(minusHalfDouble));
    std::memcpy(float64.data(), minusHalfDouble, sizeof(minusHalfDouble));
    // Integer samples are little-endian and scaled by half their range: for 16 bits, 00 80 is
    // -32768, giving -1, and 00 40 is 16384, giving 0.5. Eight-bit PCM is unsigned around 128, so
    // 192 gives (192 - 128) / 128 = 0.5.
    const Case cases[] = {
        {"PCM 8 (unsigned)", 1, 8, -1, Bytes({0, 192, 128, 64}), 1e-6f},
        {"PCM 16", 1, 16, -1, Bytes({0x00, 0x80, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}), 1e-6f},
        {"PCM 24", 1, 24, -1, Bytes({0, 0, 0x80, 0, 0, 0x40, 0, 0, 0, 0, 0, 0xC0}), 1e-6f},
        {"PCM 32", 1, 32, -1, Bytes({0, 0, 0, 0x80, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0xC0}), 1e-6f},
        {"float 32", 3, 32, -1, float32, 0},
        {"float 64", 3, 64, -1, float64, 0},
        {"extensible PCM 16", 0, 16, 1, Bytes({0x00, 0x80, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}), 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::DecodeWav(WavBuilder::Make(c.format, 2, 22050, c.bits, c.data, c.extensible),
                                         "Beep", error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->name, "Beep");
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), 22050);
        // `samples()` counts per channel: four decoded values over two channels make 2, and the
        // length follows from that count, not from 4.
        EXPECT_EQ(clip->samples(), 2);
        EXPECT_FLOAT_EQ(clip->length(), 2.0f / 22050.0f);
        ASSERT_EQ(clip->data().size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(clip->data()[i], minusHalfFloat[i], c.tolerance) << i;
    }
}

TEST_F(AudioClipTest, BadFilesSayWhatIsWrong) {
    const auto pcm = Bytes({0, 0, 0, 0});
    // The header declares 400 data bytes while 4 follow.
    auto truncated = WavBuilder::Make(1, 1, 8000, 16, pcm, -1, 400);
    auto noData = WavBuilder::Make(1, 1, 8000, 16, pcm);
    // The file ends with tag, size and 4 data bytes, 12 in total, so this offset hits the tag. The
    // chunk size stays valid, so the chunk can still be stepped over.
    std::memcpy(noData.data() + noData.size() - 12, "junk", 4);  // the data chunk renamed
    auto noFmt = WavBuilder::Make(1, 1, 8000, 16, pcm);
    // The fmt tag sits at 24: 12 bytes of RIFF header, 8 of LIST header and 4 of LIST body with
    // its pad byte. A change to the leading chunks in `Make` moves this offset.
    std::memcpy(noFmt.data() + 24, "fmtX", 4);
    auto badAlign = WavBuilder::Make(1, 2, 8000, 16, pcm);
    // Past the 8-byte chunk header, the block align follows format (2), channels (2), rate (4) and
    // byte rate (4), hence 12. The right value would be 4.
    badAlign[24 + 8 + 12] = 3;  // block align 3 for 2 x 16 bits

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", Bytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}),
         "not a RIFF/WAVE file"},
        {"truncated data", truncated, "chunk 'data' is truncated"},
        {"no data chunk", noData, "no 'data' chunk"},
        {"no fmt chunk", noFmt, "no 'fmt ' chunk"},
        {"ADPCM", WavBuilder::Make(2, 1, 8000, 4, pcm), "unsupported WAV format code 2"},
        {"extensible ADPCM", WavBuilder::Make(0, 1, 8000, 16, pcm, 2), "unsupported WAV format code 2"},
        {"12-bit PCM", WavBuilder::Make(1, 1, 8000, 12, pcm), "unsupported PCM sample size 12 bits"},
        {"16-bit float", WavBuilder::Make(3, 1, 8000, 16, pcm), "unsupported float sample size 16 bits"},
        {"no channels", WavBuilder::Make(1, 0, 8000, 16, pcm), "unsupported channel count 0"},
        {"zero sample rate", WavBuilder::Make(1, 1, 0, 16, pcm), "unsupported sample rate 0"},
        {"bad block align", badAlign, "block align 3"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AudioClip::DecodeWav(c.bytes, "Bad", error), nullptr) << c.what;
        // Matches a fragment, so the text around it may change freely.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST_F(AudioClipTest, AssetsLoadByNameOnceWhileHeld) {
    WriteClip("Police/Siren", WavBuilder::Make(1, 1, 8000, 16, Bytes({0, 0, 0, 0x40})));
    std::string error;
    auto siren = AudioClip::Load("Police/Siren", error);
    ASSERT_NE(siren, nullptr) << error;
    // The clip is named after the last part of the path, without folder or extension.
    EXPECT_EQ(siren->name, "Siren");
    EXPECT_EQ(siren->samples(), 2);
    // Compares pointers: while `siren` is held, a second load must return the same object.
    EXPECT_EQ(AudioClip::Load("Police/Siren", error), siren);

    // Names are looked up inside the audio folder, never used as paths.
    for (const char* bad : {"", "/etc/passwd", "../Siren", "Police/../Siren", "Police//Siren", "Police/",
                            "a\\b", "Siren\n", "Police/./Siren"}) {
        // Cleared so that a message left by the previous name cannot satisfy the check below.
        error.clear();
        EXPECT_EQ(AudioClip::Load(bad, error), nullptr) << bad;
        EXPECT_NE(error.find("bad audio clip name"), std::string::npos) << bad << ": " << error;
    }
    error.clear();
    // A well-formed name without a file is a different failure: the message gives the file looked
    // for, not a bad name.
    EXPECT_EQ(AudioClip::Load("Police/Horn", error), nullptr);
    EXPECT_NE(error.find("Police/Horn.wav"), std::string::npos) << error;
}

TEST_F(AudioClipTest, SceneFilesNameClipsAndABadOneFailsTheLoad) {
    WriteClip("Music", WavBuilder::Make(1, 1, 1000, 16, std::vector<std::uint8_t>(4000)));  // 2 s
    // Just the 12-byte RIFF/WAVE header: it passes the signature check and then has no chunks, so
    // the missing fmt chunk is what gets reported.
    WriteClip("Broken", Bytes({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}));
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "MainSound", "components": [{"type": "AudioSource", "fields": {"clip": "Music", "loop": true}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"clip": "Music", "playOnAwake": false}}]},
        {"name": "Ears", "components": [{"type": "AudioListener"}]}]})"))
        << lastLoadError->ToString();
    auto* music = Find("MainSound")->GetComponent<AudioSource>();
    auto* quiet = Find("Quiet")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    // Both sources name "Music" and must share one clip object.
    EXPECT_EQ(music->clip(), quiet->clip());
    EXPECT_FLOAT_EQ(music->clip()->length(), 2.0f);
    // A looping 2 s clip wraps once in 2.5 s and stands at 0.5 s.
    Simulate(2.5f);
    EXPECT_NEAR(music->time(), 0.5f, 1e-3f);

    struct Case {
        const char* clip;
        const char* message;
    };
    // `clip` is pasted into the JSON as it stands, so strings bring their own quotes and the bare
    // 3 tests a value of the wrong type.
    for (Case c : {Case{"\"Broken\"", "no 'fmt ' chunk"}, Case{"\"Missing\"", "Missing.wav"},
                   Case{"3", "expected an audio clip name"}, Case{"\"../Music\"", "bad audio clip name"}}) {
        EXPECT_FALSE(LoadScene(
            std::string(
                R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": )") +
            c.clip + "}}]}]}"))
            << c.clip;
        ASSERT_TRUE(lastLoadError.has_value());
        EXPECT_EQ(lastLoadError->field, "AudioSource.clip");
        EXPECT_NE(lastLoadError->message.find(c.message), std::string::npos) << lastLoadError->ToString();
    }
}

TEST_F(AudioClipTest, ProceduralClipsAreSilentUntilFilled) {
    auto clip = AudioClip::Create("Tone", 4, 2, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->data(), std::vector<float>(8, 0.0f));
    // The offset counts sample frames, not floats: 2 frames of 2 channels start at index 4,
    // leaving room for four of the six values.
    EXPECT_TRUE(clip->SetData({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 2));  // the overflow is dropped
    EXPECT_EQ(clip->data(), (std::vector<float>{0, 0, 0, 0, 0.1f, 0.2f, 0.3f, 0.4f}));
    // An offset equal to the length is refused, unlike a write that starts inside and runs over.
    EXPECT_FALSE(clip->SetData({1}, 4));
    EXPECT_FALSE(clip->SetData({1}, -1));

    struct Bad {
        int lengthSamples, channels, frequency;
    };
    for (Bad b : {Bad{0, 1, 8000}, Bad{10, 0, 8000}, Bad{10, 9, 8000}, Bad{10, 1, 0}, Bad{10, 1, 400000}})
        EXPECT_EQ(AudioClip::Create("Bad", b.lengthSamples, b.channels, b.frequency), nullptr);
    // Two refused `SetData` calls and five refused `Create` calls. The dropped overflow must not
    // log an error.
    EXPECT_EQ(CountLogs(LogType::Error), 7);
}

TEST_F(AudioClipTest, DeferredSamplesAreMadeOnceWhenFirstReadAndWritesLandOnThem) {
    int made = 0;
    // The callback returns as many samples as the length declared up front, which is what lets
    // `samples()` and `length()` answer without running it.
    auto clip = AudioClip::CreateDeferred("Ramp", 4, 8000, [&made] {
        ++made;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
    });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 4);  // known before anything is made
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(clip->SetData({0.9f}, 3));  // makes them first, then writes over the last one
    EXPECT_EQ(clip->data(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));
    // Still 1 after a write and a read: making the samples again would have lost the 0.9.
    EXPECT_EQ(made, 1);
}

}  // namespace
