// Music and the sound button as the player meets them: the "SelectionMenu" scene's "MainSound"
// and sound button from the build list, the button clicked through the UI layer, the listener's
// pause and the stored "Mute" read back.
#include <optional>

#include "FrontendTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/common/ProgressKeys.h"
#include "game/frontend/Music.h"
#include "game/frontend/Mute.h"

using namespace frontendtest;

namespace {

constexpr const char* kMute = "Canvas/Mute";

class MusicAndMute : public FrontendTest {
protected:
    /// Muted as the player sees it: the listener, the two captions and the component agree.
    std::optional<bool> MutedState() {
        const bool paused = AudioListener::pause();
        const bool on = Shown(std::string(kMute) + "/On"), off = Shown(std::string(kMute) + "/Off");
        const int canMute = Get<game::Mute>(kMute)->CanMute;
        if (on == off || on != paused || canMute != (paused ? 1 : 0)) return std::nullopt;
        return paused;
    }
    std::vector<game::Music*> Musics() { return FindObjectsOfType<game::Music>(); }
};

TEST_F(MusicAndMute, TheStoredSettingIsAppliedAndTheButtonTogglesAndStoresIt) {
    struct Case {
        std::optional<int> stored;  // none: never written
        bool muted;
    };
    const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "never written");
        if (c.stored) game::Progress::SetMute(*c.stored);
        else PlayerPrefs::DeleteKey("Mute");
        AudioListener::setPause(!c.muted);  // whatever the last scene left
        LoadGameScene("SelectionMenu");
        Step();
        EXPECT_EQ(MutedState(), c.muted);
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetInt("Mute", -99), *c.stored) << "opening writes nothing";
        }

        ASSERT_TRUE(ClickAndStep(std::string(kMute)));
        EXPECT_EQ(MutedState(), !c.muted);
        EXPECT_EQ(PlayerPrefs::GetInt("Mute", -99), c.muted ? 0 : 1);
        ASSERT_TRUE(ClickAndStep(std::string(kMute)));
        EXPECT_EQ(MutedState(), c.muted);
        EXPECT_EQ(PlayerPrefs::GetInt("Mute", -99), c.muted ? 1 : 0);
    }
}

TEST_F(MusicAndMute, MutingHoldsTheMusicWithoutStoppingItAndLaterScenesKeepIt) {
    LoadGameScene("SelectionMenu");
    Step();
    AudioSource* music = Get<AudioSource>("MainSound");
    ASSERT_TRUE(music->isPlaying());
    const float volume = music->volume();
    ASSERT_TRUE(ClickAndStep(std::string(kMute)));
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(music->isPlaying()) << "the source keeps its playing state";
    EXPECT_EQ(music->volume(), volume) << "and its volume";
    const float heldAt = music->time();
    Step(10);
    EXPECT_EQ(music->time(), heldAt) << "held where it is while muted";

    // A later scene without a sound button leaves the listener as it is; one with a button reads
    // the stored 1 at its creation.
    ASSERT_TRUE(LoadScene(R"({"objects": []})", "Plain"));
    Step();
    EXPECT_TRUE(AudioListener::pause());
    AudioListener::setPause(false);
    LoadGameScene("SelectionMenu");
    EXPECT_EQ(MutedState(), true) << "applied at creation, before the first frame";
}

TEST_F(MusicAndMute, TheFirstMusicObjectLivesOnAndLaterCopiesRemoveThemselves) {
    LoadGameScene("SelectionMenu");
    Step();
    ASSERT_EQ(Musics().size(), 1u);
    game::Music* first = Musics()[0];
    AudioSource* source = first->gameObject()->GetComponent<AudioSource>();
    Step(25);
    const float playedFor = source->time();
    ASSERT_GT(playedFor, 0.0f);

    // Back into the same scene and through one without music: one object, the first one,
    // playing on rather than starting over.
    for (int visit = 0; visit < 3; ++visit) {
        if (visit == 1) ASSERT_TRUE(LoadScene(R"({"objects": []})", "Plain"));
        else LoadGameScene("SelectionMenu");
        Step();
        ASSERT_EQ(Musics().size(), 1u) << "visit " << visit;
        EXPECT_EQ(Musics()[0], first);
        EXPECT_TRUE(source->isPlaying());
        int named = 0;
        for (GameObject* go : world->objects())
            if (go && go->name() == "MainSound") ++named;
        EXPECT_EQ(named, 1);
    }
    EXPECT_GT(source->time(), playedFor);
}

TEST_F(MusicAndMute, TwoMusicObjectsInOneSceneLeaveOne) {
    ASSERT_TRUE(LoadScene(R"({"objects": [
        {"name": "MainSound", "components": [{"type": "Music"}]},
        {"name": "MainSound", "components": [{"type": "Music"}]}]})"));
    Step();
    EXPECT_EQ(Musics().size(), 1u) << "never none";
}

}  // namespace
