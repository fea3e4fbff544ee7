/*
 * Drives audio sources through simulated frames and checks two things: the state the source
 * reports, and the voices the recording device received at the latest frame. The device learns of
 * a change when the audio system next updates, so tests call `Step` or `Simulate` before looking
 * at `device.voices`. Clips from `MakeSource` are silent and run at 1000 Hz, so a sample count
 * reads as milliseconds. Listener volume, listener pause and time scale are static state that
 * outlives a single source.
 */
#include <cmath>

#include "AudioTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
using audiotest::AudioFixture;

namespace {

class AudioSourceTest : public AudioFixture {};

TEST_F(AudioSourceTest, VolumesClampToZeroOneAndPitchToPlusMinusThree) {
    struct Case {
        float set, volume, pitch;
    };
    // One input goes to both volumes and to the pitch. NaN compares false with any bound, so a
    // plain clamp could let it through; it must become volume 0 and pitch 1. The infinity row
    // comes last and leaves the static listener volume at 1.
    const Case cases[] = {
        {-1, 0, -1}, {0, 0, 0},   {0.25f, 0.25f, 0.25f}, {1, 1, 1},        {1.5f, 1, 1.5f},
        {7, 1, 3},   {-7, 0, -3}, {NAN, 0, 1},           {INFINITY, 1, 3},
    };
    AudioSource* src = MakeSource("Src");
    for (const Case& c : cases) {
        src->setVolume(c.set);
        src->setPitch(c.set);
        AudioListener::setVolume(c.set);
        EXPECT_FLOAT_EQ(src->volume(), c.volume) << c.set;
        EXPECT_FLOAT_EQ(src->pitch(), c.pitch) << c.set;
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume) << c.set;
    }
}

TEST_F(AudioSourceTest, SceneValuesOutsideTheRangeReadClamped) {
    ASSERT_TRUE(LoadScene(R"({"objects": [{"name": "Siren", "components": [
        {"type": "AudioSource", "fields": {"volume": 3, "pitch": -9, "loop": true, "playOnAwake": false}}]}]})"))
        << lastLoadError->ToString();
    // Out-of-range scene values do not fail the load; the getters return them clamped, 3 as 1 and
    // -9 as -3.
    auto* src = Find("Siren")->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(src->volume(), 1);
    EXPECT_FLOAT_EQ(src->pitch(), -3);
    EXPECT_TRUE(src->loop);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, AssigningTheSameClipKeepsPlayingAnotherStops) {
    AudioSource* src = MakeSource("Src", 2.0f);
    std::shared_ptr<AudioClip> clip = src->clip();
    src->Play();
    Simulate(0.5f);
    // Assigning the clip already in place must not touch the playback position.
    src->setClip(clip);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);

    // A different clip stops playback and rewinds, so the old position is not carried into the new
    // clip.
    src->setClip(AudioClip::Create("Other", 100, 1, 1000));
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
    src->Play();
    src->setClip(nullptr);
    EXPECT_FALSE(src->isPlaying());
    src->Play();  // nothing to play
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    AudioSource* src = MakeSource("Src", 2.0f);
    src->Play();
    Simulate(0.6f);
    src->Pause();
    // `Play` on a paused source starts over at 0; continuing from 0.6 s is what `UnPause` is for.
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST_F(AudioSourceTest, TimeAdvancesByPitchAndStopsAtTheEndUnlessLooping) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        float seconds;
        bool playing;
        float time;
    };
    // Expected time is the start plus pitch times seconds, wrapped when looping: 2 x 1.2 = 2.4
    // leaves 0.4 in a 1 s clip. Negative pitch starts at the end, so 1 - 1.3 = -0.3 wraps to 0.7.
    // A source that runs out without looping reports 0, while pitch 0 never runs out and still
    // counts as playing.
    const Case cases[] = {
        {"halfway", 1, false, 0.5f, true, 0.5f},
        {"double speed", 2, false, 0.3f, true, 0.6f},
        {"past the end", 1, false, 1.2f, false, 0},
        {"past the end at double speed", 2, false, 0.6f, false, 0},
        {"looping wraps", 1, true, 1.5f, true, 0.5f},
        {"looping twice round", 2, true, 1.2f, true, 0.4f},
        {"backwards from the end", -1, false, 0.3f, true, 0.7f},
        {"backwards past the start", -1, false, 1.1f, false, 0},
        {"backwards looping", -1, true, 1.3f, true, 0.7f},
        {"pitch 0 holds", 0, false, 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* src = MakeSource("Src", 1.0f);
        src->setPitch(c.pitch);
        src->loop = c.loop;
        src->Play();
        Simulate(c.seconds);
        EXPECT_EQ(src->isPlaying(), c.playing);
        EXPECT_NEAR(src->time(), c.time, 1e-3f);
        // Removes the object at once, so sources do not pile up from case to case.
        Object::DestroyImmediate(src->gameObject());
    }
}

TEST_F(AudioSourceTest, TimeRunsOnRealTimeSoATimeScaleOfZeroDoesNotStopSound) {
    AudioSource* src = MakeSource("Music", 10.0f);
    src->Play();
    Time::SetTimeScale(0);
    Simulate(1.0f);
    EXPECT_NEAR(src->time(), 1.0f, 1e-3f);
    // The time scale is static, so it is put back for later tests. The check above is an EXPECT,
    // so this line runs even when it fails.
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, PausedListenerFreezesEverySourceWhichKeepsItsState) {
    AudioSource* a = MakeSource("A", 5.0f);
    AudioSource* b = MakeSource("B", 5.0f);
    a->Play();
    b->Play();
    // 3 s long, more than the 2.4 s simulated up to the checks: a one-shot that wrongly ran on
    // would show a wrong time and not just vanish.
    b->PlayOneShot(AudioClip::Create("Horn", 3000, 1, 1000));
    Simulate(0.4f);
    AudioListener::setPause(true);
    Simulate(2.0f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->time(), 0.4f, 1e-3f);
    ASSERT_EQ(b->oneShots().size(), 1u);
    EXPECT_NEAR(b->oneShots()[0].time, 0.4f, 1e-3f);
    EXPECT_TRUE(device.listenerPaused);
    // The clips of `a` and `b` plus the horn.
    EXPECT_EQ(device.voices.size(), 3u);  // held, not dropped

    AudioListener::setPause(false);
    Simulate(0.2f);
    // 0.4 + 0.2: the 2 s spent paused are not caught up.
    EXPECT_NEAR(a->time(), 0.6f, 1e-3f);
    EXPECT_FALSE(device.listenerPaused);
}

TEST_F(AudioSourceTest, SourceStopsWhenDestroyedDeactivatedOrDisabled) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*act)(AudioSource*);
    };
    const Case cases[] = {
        {"object destroyed", [](AudioSource* s) { Object::Destroy(s->gameObject()); }},
        {"component destroyed", [](AudioSource* s) { Object::Destroy(s); }},
        {"object deactivated", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"parent deactivated",
         [](AudioSource* s) {
             // The source's own object stays active here; it is silenced through its parent.
             auto* parent = new GameObject("Parent");
             s->transform()->SetParent(parent->transform());
             parent->SetActive(false);
         }},
        {"component disabled", [](AudioSource* s) { s->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* src = MakeSource("Src", 5.0f);
        // The first two cases destroy the source, after which `src` must not be used. The `Ref`
        // tells whether it is still there.
        Ref<AudioSource> ref(src);
        src->Play();
        Step();
        ASSERT_EQ(device.voices.size(), 1u);
        c.act(src);
        // Gives the device a fresh voice list; without this frame it would still hold the voice
        // from before the change.
        Step();
        EXPECT_TRUE(device.voices.empty());
        if (AudioSource* alive = ref.get()) {
            EXPECT_FALSE(alive->isPlaying());
        }
        // Holds for the disabled and deactivated cases too: a source that still exists but is not
        // active is not listed.
        EXPECT_TRUE(AudioSource::allSources().empty());
        // Drops the surviving objects, since the next case expects exactly one voice and an empty
        // source list.
        world->Clear();
    }
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableFromTheStart) {
    AudioSource* src = MakeSource("Src", 5.0f);  // made before its clip: nothing played yet
    EXPECT_FALSE(src->isPlaying());
    src->setEnabled(false);
    src->setEnabled(true);
    EXPECT_TRUE(src->isPlaying());
    Simulate(1.0f);
    // Toggling the object must behave like toggling the component: playback starts again at 0, not
    // at the 1 s reached before.
    src->gameObject()->SetActive(false);
    src->gameObject()->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);

    src->playOnAwake = false;
    // Disabling stops the sound, and with `playOnAwake` off, enabling again does not bring it
    // back.
    src->setEnabled(false);
    src->setEnabled(true);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceWarnsAndDoesNothing) {
    AudioSource* src = MakeSource("Src");
    src->playOnAwake = false;
    src->setEnabled(false);
    src->Play();
    src->PlayOneShot(src->clip());
    EXPECT_FALSE(src->isPlaying());
    // One warning for `Play` and one for `PlayOneShot`.
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    EXPECT_TRUE(HasLog("Can not play a disabled audio source", LogType::Warning));
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    AudioSource* src = MakeSource("Src", 5.0f);
    src->setVolume(0.5f);
    src->PlayOneShot(AudioClip::Create("Crash", 300, 1, 1000), 0.5f);
    EXPECT_TRUE(src->isPlaying());
    // `isPlaying` covers one-shots, while `clipPlaying` and `time` speak for the source's own clip
    // alone.
    EXPECT_FALSE(src->clipPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
    Step();
    ASSERT_EQ(device.voices.size(), 1u);
    EXPECT_NE(device.voices[0].voiceId, 0);
    // Source volume times the one-shot's own scale: 0.5 x 0.5.
    EXPECT_FLOAT_EQ(device.voices[0].volume, 0.25f);
    Simulate(0.3f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(device.voices.empty());

    src->Play();
    // 3 s long, so it is still sounding when `Stop` is called and cannot have ended by itself.
    src->PlayOneShot(AudioClip::Create("Crash", 3000, 1, 1000));
    Step();
    EXPECT_EQ(device.voices.size(), 2u);
    src->Stop();  // takes the one-shots too
    Step();
    EXPECT_TRUE(device.voices.empty());
}

TEST_F(AudioSourceTest, PauseHoldsAndMuteSilencesWhileTimeRuns) {
    AudioSource* src = MakeSource("Src", 5.0f);
    src->Play();
    Simulate(0.5f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Simulate(1.0f);
    EXPECT_NEAR(src->time(), 0.5f, 1e-3f);
    // A paused source sends no voice at all, whereas a paused listener keeps the voices on the
    // device.
    EXPECT_TRUE(device.voices.empty());
    src->UnPause();
    src->mute = true;
    Simulate(0.5f);
    EXPECT_NEAR(src->time(), 1.0f, 1e-3f);
    // A muted source still sends its voice, at volume 0 and with the position moving on, so
    // unmuting picks up at the right place.
    ASSERT_EQ(device.voices.size(), 1u);
    EXPECT_FLOAT_EQ(device.voices[0].volume, 0);
    EXPECT_NEAR(device.voices[0].time, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(device.listenerVolume, 1);
}

TEST_F(AudioSourceTest, AnEmptyClipEndsAtOnceEvenWhenLooping) {
    // Built by hand because `MakeSource` gets its clip from `Create`, which refuses a length of
    // zero; a WAV file with an empty data chunk does decode.
    AudioSource* src = (new GameObject("Src"))->AddComponent<AudioSource>();
    std::string error;
    auto empty = AudioClip::DecodeWav(audiotest::WavBuilder::Make(1, 1, 8000, 16, {}), "Empty", error);
    ASSERT_NE(empty, nullptr) << error;
    EXPECT_FLOAT_EQ(empty->length(), 0);
    src->setClip(empty);
    // With a length of 0 there is no position to wrap to, so looping must not keep the source
    // alive.
    src->loop = true;
    src->Play();
    Step();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_FLOAT_EQ(src->time(), 0);
}

}  // namespace
