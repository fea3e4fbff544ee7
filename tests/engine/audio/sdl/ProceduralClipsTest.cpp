/*
 * Checks the generated audio clips sample by sample, then through the asset loader. One table
 * holds the expected length, looping and pitch band of each clip, and the first two tests walk it
 * to measure level, zero crossings and the seam of the loops. The last test goes through
 * AudioClip::Load with an asset folder of its own, where a file of the same name takes precedence
 * over generation.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/ProceduralClips.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/audio/AudioTestSupport.h"

using namespace engine;

namespace {

struct Expected {
    const char* name;
    float seconds;
    bool loops;
    int minCrossings, maxCrossings;  // zero crossings per second: how low or high it sounds
};
// A clip added to the generator needs a row here, or the size check in the first test fails. The
// crossing bounds are twice a pitch: a plain 100 Hz tone crosses zero 200 times a second, so 50 to
// 400 spans tones of 25 to 200 Hz.
const Expected kClips[] = {
    {"EngineHum", 1.0f, true, 50, 400},   {"Siren", 3.0f, true, 1500, 3500},
    {"Skid", 1.0f, true, 1200, 4000},     {"Splash", 1.2f, false, 100, 4000},
    {"MenuMusic", 8.0f, true, 150, 2000},
};

TEST(ProceduralClipsTest, EveryClipIsAudibleOfItsLengthInRangeAndTheSameEveryRun) {
    ASSERT_EQ(ProceduralClips::Names().size(), std::size(kClips));
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        EXPECT_NE(std::find(ProceduralClips::Names().begin(), ProceduralClips::Names().end(), e.name),
                  ProceduralClips::Names().end());
        auto clip = ProceduralClips::Generate(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, e.name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), ProceduralClips::kFrequency);
        // The product need not be a whole number in float, so it is rounded; plain truncation
        // could expect one sample too few.
        EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(e.seconds * ProceduralClips::kFrequency)));

        const std::vector<float>& s = clip->data();
        double energy = 0;
        float peak = 0;
        int crossings = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A NaN has to stop the test here, because std::max would skip over it and leave the
            // peak looking normal.
            ASSERT_TRUE(std::isfinite(s[i])) << i;
            energy += static_cast<double>(s[i]) * s[i];
            peak = std::max(peak, std::abs(s[i]));
            // Zero counts as positive, so -0.1, 0, 0.1 is one crossing and not two, and touching
            // zero from above is none.
            if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.0f);
        // The root mean square guards against a clip that is silent but for one click, which would
        // pass the peak check alone.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())), 0.05);
        const float perSecond = static_cast<float>(crossings) / clip->length();
        EXPECT_GE(perSecond, e.minCrossings);
        EXPECT_LE(perSecond, e.maxCrossings);

        // Samples are compared exactly, so any noise in a clip has to come out identical on each
        // call.
        EXPECT_EQ(ProceduralClips::Generate(e.name)->data(), s);
    }
}

TEST(ProceduralClipsTest, LoopsWrapWithoutAClickAndTheOneShotStartsAndEndsSilent) {
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const std::vector<float> s = ProceduralClips::Generate(e.name)->data();
        if (!e.loops) {
            EXPECT_NEAR(s.front(), 0.0f, 1e-3f);
            EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
            continue;
        }
        // Across the seam neither the step nor its change is bigger than anywhere inside the clip.
        const std::size_t n = s.size();
        // The bend is the second difference and catches a kink that the step misses: in 0.1, 0.2,
        // 0.1 both steps are only 0.1 in size, but the bend is 0.1 - 0.4 + 0.1 = -0.2.
        float largestStep = 0, largestBend = 0;
        for (std::size_t i = 2; i < n; ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            largestBend = std::max(largestBend, std::abs(s[i] - 2 * s[i - 1] + s[i - 2]));
        }
        EXPECT_LE(std::abs(s[0] - s[n - 1]), largestStep);
        // Two bends reach across the seam, one centred on the last sample and one on the first, so
        // both are checked.
        EXPECT_LE(std::abs(s[0] - 2 * s[n - 1] + s[n - 2]), largestBend);
        EXPECT_LE(std::abs(s[1] - 2 * s[0] + s[n - 1]), largestBend);
    }
}

TEST(ProceduralClipsTest, OnlyTheExactNamesAreGenerated) {
    for (const char* name : {"", "siren", "Siren ", "Police/Siren", "Horn"})
        EXPECT_EQ(ProceduralClips::Generate(name), nullptr) << name;
}

class ProceduralClipLoadTest : public audiotest::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        SceneManager::SetAssetRoot(dataDir + "/assets");
        std::filesystem::create_directories(dataDir + "/assets/audio");
    }
};

TEST_F(ProceduralClipLoadTest, LoadFindsGeneratedClipsUnlessTheAssetsHoldAFile) {
    std::string error;
    auto siren = AudioClip::Load("Siren", error);
    ASSERT_NE(siren, nullptr) << error;
    EXPECT_EQ(siren->name, "Siren");
    EXPECT_FLOAT_EQ(siren->length(), 3.0f);
    EXPECT_EQ(AudioClip::Load("Siren", error), siren);  // shared while held

    // A recording of the name wins; a broken one is an error, not a reason to generate.
    audiotest::WriteFile(dataDir + "/assets/audio/EngineHum.wav",
                         audiotest::WavBuilder::Make(1, 1, 8000, 16, {0, 0, 0, 0x40}));
    audiotest::WriteFile(dataDir + "/assets/audio/Skid.wav", {'R', 'I', 'F', 'F'});
    auto hum = AudioClip::Load("EngineHum", error);
    ASSERT_NE(hum, nullptr) << error;
    // Four data bytes of 16-bit mono are two samples, far fewer than the generated hum has, so
    // this tells which source was used.
    EXPECT_EQ(hum->samples(), 2);
    EXPECT_EQ(AudioClip::Load("Skid", error), nullptr);
    EXPECT_NE(error.find("not a RIFF/WAVE file"), std::string::npos) << error;
    // Emptied so that the next search can only match text from the load that follows.
    error.clear();
    EXPECT_EQ(AudioClip::Load("Police/Siren", error), nullptr);
    EXPECT_NE(error.find("Police/Siren.wav"), std::string::npos) << error;

    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "MainSound", "components": [
        {"type": "AudioSource", "fields": {"clip": "MenuMusic", "loop": true}}]}]})"))
        << lastLoadError->ToString();
    auto* music = Find("MainSound")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->clip()->length(), 8.0f);
}

}  // namespace
