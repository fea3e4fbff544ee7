#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/ProceduralClips.h"
#include "engine/audio/sdl/SdlAudioDevice.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Sets an environment variable for the scope of a test and puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

AudioVoice Voice(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = true) {
    AudioVoice v;
    v.sourceId = 7;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    return v;
}

class SdlAudioDeviceTest : public testsupport::HeadlessFixture {};

TEST_F(SdlAudioDeviceTest, OpensUnderTheDummyDriverAndTakesVoices) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioDevice device;
    EXPECT_FALSE(device.isOpen());
    device.Update({Voice(ProceduralClips::Generate("Siren"))}, 1, false);  // before Open: nothing
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.isOpen());
    EXPECT_GT(device.frequency(), 0);
    EXPECT_TRUE(device.Open());  // already open

    auto siren = ProceduralClips::Generate("Siren");
    for (int frame = 0; frame < 20; ++frame) {
        device.Update({Voice(siren, 0.5f)}, 0.8f, frame % 5 == 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    device.Update({}, 1, false);
    device.Close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.frequency(), 0);
    EXPECT_TRUE(device.Open());  // opens again after a close
    EXPECT_EQ(CountLogs(LogType::Warning), 0);
}

TEST_F(SdlAudioDeviceTest, NoAudioOutputFallsBackToSilenceWithOneWarning) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioDevice device;
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.Open());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.frequency(), 0);
    device.Update({Voice(ProceduralClips::Generate("EngineHum"))}, 1, false);
    device.Close();
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_TRUE(HasLog("No audio output (", LogType::Warning));
    EXPECT_TRUE(HasLog("): sound is off", LogType::Warning));
}

// The disk driver writes the mix to a file as a sound card would play it, at its own pace.
class SdlAudioDiskTest : public testsupport::HeadlessFixture {
protected:
    std::string path() const { return dataDir + "/mix.raw"; }

    // Waits (a few seconds at most) until the file holds `frames` more stereo frames than now.
    bool WaitForFrames(std::uintmax_t frames) {
        std::error_code ec;
        const std::uintmax_t start = std::filesystem::file_size(path(), ec);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::filesystem::file_size(path(), ec) >= start + frames * 2 * sizeof(float)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::vector<float> ReadMix() {
        std::ifstream in(path(), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out(bytes.size() / sizeof(float));
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
        return out;
    }
};

TEST_F(SdlAudioDiskTest, PlaysThePostedVoicesAtTheirVolumeAndAPausedListenerSilencesThem) {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path());
    SdlAudioDevice device;
    device.bufferFrames = 256;
    ASSERT_TRUE(device.Open());

    // A steady 0.5 at volume 0.5 under a listener at 0.8 is 0.2 on both sides, at any rate.
    auto level = AudioClip::Create("Level", 1000, 1, 1000);
    level->SetData(std::vector<float>(1000, 0.5f), 0);
    device.Update({Voice(level, 0.5f)}, 0.8f, false);
    ASSERT_TRUE(WaitForFrames(static_cast<std::uintmax_t>(device.frequency()) / 10));
    device.Update({Voice(level, 0.5f)}, 0.8f, true);
    ASSERT_TRUE(WaitForFrames(static_cast<std::uintmax_t>(device.frequency()) / 10));
    device.Close();

    // Silence until the first post is taken, the level, then silence from the pause on; nothing else.
    const std::vector<float> mix = ReadMix();
    ASSERT_FALSE(mix.empty());
    std::size_t i = 0, heard = 0, silentAfter = 0;
    while (i < mix.size() && mix[i] == 0.0f) ++i;
    for (; i < mix.size() && std::abs(mix[i] - 0.2f) < 1e-5f; ++i) ++heard;
    for (; i < mix.size() && mix[i] == 0.0f; ++i) ++silentAfter;
    EXPECT_EQ(i, mix.size()) << "unexpected value " << mix[i] << " at " << i;
    EXPECT_GT(heard, 2u * static_cast<std::size_t>(device.bufferFrames));
    EXPECT_GT(silentAfter, 0u);
}

}  // namespace
