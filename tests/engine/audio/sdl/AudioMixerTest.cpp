/*
 * Checks the two steps of audio output as plain functions, without a device or a world.
 * `MixVoices` renders voices into an interleaved stereo buffer and moves their position, gain and
 * ended flag on in place. `SyncVoices` merges the list posted by the game into the list being
 * played, deciding for each voice whether to keep the mixer's position or take the posted one.
 * Positions are in clip frames, and most clips run at 1000 Hz, so at pitch 1 and a 1000 Hz output
 * one output frame uses one clip frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/sdl/AudioMixer.h"

using namespace engine;

namespace {

// `interleaved` should hold a whole number of frames: its size is divided by `channels` to get the
// length, and a remainder would be dropped.
std::shared_ptr<AudioClip> Clip(const std::vector<float>& interleaved, int channels = 1,
                                int frequency = 1000) {
    auto clip =
        AudioClip::Create("Test", static_cast<int>(interleaved.size()) / channels, channels, frequency);
    clip->SetData(interleaved, 0);
    return clip;
}

// `position` counts clip frames and may be fractional.
MixVoice Voice(std::shared_ptr<AudioClip> clip, double position = 0, float gain = 1, float pitch = 1,
               bool loop = false) {
    MixVoice v;
    // Voices made here share one source id and differ just where a test changes an id, so by
    // default `SyncVoices` takes them for the same voice.
    v.sourceId = 1;
    v.clip = std::move(clip);
    v.position = position;
    // Equal gains mean no ramp; tests that want a fade change `targetGain` afterwards.
    v.gain = v.targetGain = gain;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

// Takes the voices by reference because mixing updates them, which lets a test mix again and
// continue where the last buffer ended.
std::vector<float> Mix(std::vector<MixVoice>& voices, int frames, int frequency = 1000, bool paused = false) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);  // the mixer must overwrite
    MixVoices(voices, out, frequency, paused);
    return out;
}

// Picks one side out of interleaved stereo: `c` is 0 for left and 1 for right.
std::vector<float> Channel(const std::vector<float>& stereo, int c) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(c); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    // Guards the indexing below. A fatal failure in a helper leaves just the helper, so the
    // calling test carries on.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " frame " << i;
}

TEST(AudioMixerTest, GainScalesAndChannelsMapToLeftAndRight) {
    struct Case {
        const char* what;
        std::vector<float> data;
        int channels;
        std::vector<float> left, right;  // at gain 0.5
    };
    // Mono goes to both sides at full gain, not split between them. With three channels the third
    // is ignored: its 1.0 samples show up on neither side.
    const Case cases[] = {
        {"mono on both sides", {0.2f, -0.4f, 0.6f}, 1, {0.1f, -0.2f, 0.3f}, {0.1f, -0.2f, 0.3f}},
        {"stereo", {0.2f, 0.8f, 0.4f, -0.8f}, 2, {0.1f, 0.2f}, {0.4f, -0.4f}},
        {"first two of three", {0.2f, 0.4f, 1.0f, 0.6f, 0.8f, 1.0f}, 3, {0.1f, 0.3f}, {0.2f, 0.4f}},
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices{Voice(Clip(c.data, c.channels), 0, 0.5f)};
        const auto out = Mix(voices, static_cast<int>(c.left.size()));
        ExpectNear(Channel(out, 0), c.left, c.what);
        ExpectNear(Channel(out, 1), c.right, c.what);
    }
}

TEST(AudioMixerTest, PitchAndRatesResampleWithLinearInterpolation) {
    const std::vector<float> ramp{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    struct Case {
        const char* what;
        float pitch;
        int clipFrequency, outputFrequency;
        double start;
        std::vector<float> left;
        double end;
    };
    // Each output frame advances by pitch x clip rate / output rate. For 1.5 x 1000 / 2000 = 0.75
    // from position 1, the reads are at 1, 1.75, 2.5 and 3.25, giving 0.1, 0.175, 0.25 and 0.325,
    // and the position ends at 4. Playing backwards from 8, one past the last sample, yields one
    // silent frame before sample 7.
    const Case cases[] = {
        {"half speed", 0.5f, 1000, 1000, 0, {0, 0.05f, 0.1f, 0.15f}, 2},
        {"double speed", 2, 1000, 1000, 0, {0, 0.2f, 0.4f, 0.6f}, 8},
        {"clip at half the output rate", 1, 500, 1000, 0, {0, 0.05f, 0.1f, 0.15f}, 2},
        {"pitch on top of the rates", 1.5f, 1000, 2000, 1, {0.1f, 0.175f, 0.25f, 0.325f}, 4},
        {"backwards from the end", -1, 1000, 1000, 8, {0, 0.7f, 0.6f, 0.5f}, 4},
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices{Voice(Clip(ramp, 1, c.clipFrequency), c.start, 1, c.pitch)};
        ExpectNear(Channel(Mix(voices, 4, c.outputFrequency), 0), c.left, c.what);
        EXPECT_NEAR(voices[0].position, c.end, 1e-9) << c.what;
        // The double speed row stops at position 8, exactly the clip's length, and has not ended
        // yet: the end counts once a further frame is asked for.
        EXPECT_FALSE(voices[0].ended) << c.what;
    }
}

TEST(AudioMixerTest, LoopsWrapAndInterpolateAcrossTheSeam) {
    const auto clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    struct Case {
        const char* what;
        double start;
        float pitch;
        int frames;
        std::vector<float> left;
        double end;
    };
    // At position 3.5 the neighbours are the last sample and the first: halfway between 0.4 and
    // 0.1 is 0.25. A start of 9 in a 4-frame clip wraps to 1 before anything is read.
    const Case cases[] = {
        {"twice round and a half", 0, 1, 10, {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f}, 2},
        {"between the last and the first", 3, 0.5f, 4, {0.4f, 0.25f, 0.1f, 0.15f}, 1},
        {"backwards", 1, -1, 4, {0.2f, 0.1f, 0.4f, 0.3f}, 1},
        {"a position past the end is wrapped first", 9, 1, 2, {0.2f, 0.3f}, 3},
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices{Voice(clip, c.start, 1, c.pitch, true)};
        ExpectNear(Channel(Mix(voices, c.frames), 0), c.left, c.what);
        EXPECT_NEAR(voices[0].position, c.end, 1e-9) << c.what;
        EXPECT_FALSE(voices[0].ended) << c.what;
    }
}

TEST(AudioMixerTest, AOneTimeVoiceStopsAtItsEndAndStaysSilent) {
    const auto clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    struct Case {
        const char* what;
        double start;
        float gain, pitch;
        std::vector<float> left;
    };
    // Six frames are asked of a 4-frame clip, so each row runs past an end. The row with gain 0
    // guards against skipping inaudible voices, which would then never finish.
    const Case cases[] = {
        {"forwards", 0, 1, 1, {0.1f, 0.2f, 0.3f, 0.4f, 0, 0}},
        {"backwards past the start", 2, 1, -1, {0.3f, 0.2f, 0.1f, 0, 0, 0}},
        {"silent voices end too", 0, 0, 1, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<MixVoice> voices{Voice(clip, c.start, c.gain, c.pitch)};
        ExpectNear(Channel(Mix(voices, 6), 0), c.left, c.what);
        EXPECT_TRUE(voices[0].ended) << c.what;
        // Raises the gain so that silence in the next buffer can come from the ended flag alone.
        voices[0].gain = voices[0].targetGain = 1;
        ExpectNear(Channel(Mix(voices, 2), 0), {0, 0}, c.what);
    }
}

TEST(AudioMixerTest, MuteSilencesWhileThePositionRunsAndPauseHoldsEverything) {
    const auto clip = Clip({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f});
    // The first voice is muted at position 1, the second audible at 2 and about to fade to 0.2.
    std::vector<MixVoice> voices{Voice(clip, 1, 0), Voice(clip, 2, 1)};
    voices[1].targetGain = 0.2f;

    // Three stereo frames make six samples, each overwritten with silence even though no voice is
    // read.
    ExpectNear(Mix(voices, 3, 1000, true), std::vector<float>(6, 0.0f), "paused");
    EXPECT_EQ(voices[0].position, 1);
    EXPECT_EQ(voices[1].position, 2);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.2f);  // no ramp waits for the end of a pause

    // The muted voice adds nothing and the other gives 0.5 x 0.2 = 0.1, flat from the first frame
    // because the gain already settled during the pause. Both positions advance by 3.
    ExpectNear(Channel(Mix(voices, 3), 0), {0.1f, 0.1f, 0.1f}, "muted plus 0.2");
    EXPECT_EQ(voices[0].position, 4);
    EXPECT_EQ(voices[1].position, 5);

    voices[0].pitch = 0;  // holds the position, silent
    // Silences the second voice, so any sound in this buffer would have to come from the voice
    // held at pitch 0.
    voices[1].gain = voices[1].targetGain = 0;
    voices[0].gain = voices[0].targetGain = 1;
    ExpectNear(Channel(Mix(voices, 2), 0), {0, 0}, "pitch 0");
    EXPECT_EQ(voices[0].position, 4);
}

TEST(AudioMixerTest, VoicesSumClampedAndGainRampsOverOneBuffer) {
    const auto loud = Clip({0.7f, 0.7f, -0.7f, -0.7f});
    std::vector<MixVoice> voices{Voice(loud), Voice(loud), Voice(Clip({-0.9f, 0.2f, 0.2f, 0.2f}))};
    // Clamping comes after the whole sum: 0.7 + 0.7 - 0.9 = 0.5, where clamping the first two to 1
    // beforehand would give 0.1. The next frames are 1.6 and -1.2, cut to 1 and -1.
    ExpectNear(Channel(Mix(voices, 4), 0), {0.5f, 1, -1, -1}, "sum");

    std::vector<MixVoice> fade{Voice(Clip({1, 1, 1, 1, 1, 1, 1, 1}), 0, 0)};
    fade[0].targetGain = 1;
    // The ramp spans the buffer and reaches its target on the last frame: from 0 to 1 over 4
    // frames is 0.25 a frame. The following buffer therefore starts at full gain.
    ExpectNear(Channel(Mix(fade, 4), 0), {0.25f, 0.5f, 0.75f, 1}, "ramp up");
    EXPECT_FLOAT_EQ(fade[0].gain, 1);
    ExpectNear(Channel(Mix(fade, 2), 0), {1, 1}, "held");
}

class SyncVoicesTest : public ::testing::Test {
protected:
    // At 1000 Hz the default resync limit of 0.1 s is 100 frames at pitch 1.
    std::shared_ptr<AudioClip> clip = AudioClip::Create("Second", 1000, 1, 1000);  // 1 s
    std::vector<MixVoice> playing, scratch;

    // `playing` is changed in place and kept, so a second call in the same test continues from the
    // first one's result; the return value is a copy.
    std::vector<MixVoice> Sync(std::vector<MixVoice> posted, float resyncSeconds = 0.1f) {
        SyncVoices(playing, posted, resyncSeconds, scratch);
        return playing;
    }
};

TEST_F(SyncVoicesTest, ContinuedVoicesKeepTheirOwnPositionUnlessThePostedOneJumped) {
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        double mixer, posted, expected;
    };
    // The allowed drift grows with pitch: 100 frames at pitch 1, 300 at pitch 3. So 500 against
    // 250 keeps the mixer's position, while 500 against 150 is 350 apart and jumps. When looping,
    // 10 and 980 are 30 frames apart across the seam; without looping they are 970 apart.
    const Case cases[] = {
        {"the game a little behind", false, 1, 500, 450, 500},
        {"the game a little ahead", false, 1, 500, 560, 500},
        {"restarted", false, 1, 500, 0, 0},
        {"moved on by setTime", false, 1, 100, 700, 700},
        {"near across the loop seam", true, 1, 10, 980, 10},
        {"far without looping", false, 1, 10, 980, 980},
        {"fast pitch allows more drift", false, 3, 500, 250, 500},
        {"fast pitch, a real jump", false, 3, 500, 150, 150},
    };
    for (const Case& c : cases) {
        playing = {Voice(clip, c.mixer, 0.5f, c.pitch, c.loop)};
        auto posted = Voice(clip, c.posted, 0.8f, c.pitch, c.loop);
        const auto result = Sync({posted});
        ASSERT_EQ(result.size(), 1u) << c.what;
        EXPECT_EQ(result[0].position, c.expected) << c.what;
        // Holds for the rows that jump as well: a new position does not reset the gain.
        EXPECT_FLOAT_EQ(result[0].gain, 0.5f) << c.what;  // ramps from where it was
        EXPECT_FLOAT_EQ(result[0].targetGain, 0.8f) << c.what;
    }
}

TEST_F(SyncVoicesTest, ContinuedVoiceTakesThePostedSettings) {
    // Same position on both sides, so nothing but the settings can differ.
    playing = {Voice(clip, 300, 1, 1, false)};
    const auto result = Sync({Voice(clip, 300, 0.3f, -2, true)});
    ASSERT_EQ(result.size(), 1u);
    EXPECT_FLOAT_EQ(result[0].pitch, -2);
    EXPECT_TRUE(result[0].loop);
    EXPECT_FLOAT_EQ(result[0].targetGain, 0.3f);
}

TEST_F(SyncVoicesTest, NewVoicesStartAsPostedAndMissingOnesAreDropped) {
    auto other = AudioClip::Create("Other", 1000, 1, 1000);
    MixVoice a = Voice(clip, 100), shot = Voice(clip, 200), replaced = Voice(clip, 300);
    // Shares source and clip with `a`; the voice id alone tells them apart.
    shot.voiceId = 4;
    replaced.sourceId = 2;
    playing = {a, shot, replaced};

    MixVoice newShot = Voice(clip, 20, 0.4f), newClip = Voice(other, 50, 0.6f);
    newShot.voiceId = 5;
    newClip.sourceId = 2;  // same ids as `replaced`, another clip: a new voice
    newClip.gain = 0;      // a new voice starts at its target gain
    // Leaves out `shot`, which must disappear. The result follows the order posted here, not the
    // order in `playing`.
    const auto result = Sync({newClip, a, newShot});

    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].clip, other);
    EXPECT_EQ(result[0].position, 50);
    EXPECT_FLOAT_EQ(result[0].gain, 0.6f);
    EXPECT_EQ(result[1].sourceId, 1);
    // Voice id 0 survived and id 4 did not, so `a` was matched by its own id and not by source
    // alone.
    EXPECT_EQ(result[1].voiceId, 0);
    EXPECT_EQ(result[2].voiceId, 5);
    EXPECT_EQ(result[2].position, 20);
}

TEST_F(SyncVoicesTest, AnEndedVoiceStaysEndedUntilTheGameRestartsIt) {
    MixVoice ended = Voice(clip, 1000);
    ended.ended = true;
    playing = {ended};
    // 985 is within 100 frames of the mixer's 1000, so this is ordinary lag. Taking the posted
    // position would play the last 15 frames a second time.
    auto result = Sync({Voice(clip, 985)});  // the game has not reached the end yet
    ASSERT_EQ(result.size(), 1u);
    EXPECT_TRUE(result[0].ended);

    // 0 is 1000 frames away, far over the limit, so it counts as a restart and clears the ended
    // flag.
    result = Sync({Voice(clip, 0)});  // ended and played again in the same game frame
    ASSERT_EQ(result.size(), 1u);
    EXPECT_FALSE(result[0].ended);
    EXPECT_EQ(result[0].position, 0);
}

}  // namespace
